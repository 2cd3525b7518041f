// A run of the tree page export: options, the core, and the page around it (the template, an
// existing page or a skeleton), with its exchange blocks refreshed in core-only production.
#include <algorithm>
#include <unordered_set>

#include "html/text_conversions.h"
#include "html/text_lines.h"
#include "page/export/page_core.h"
#include "page/export/page_export.h"
#include "page/xcg.h"
#include "store/store.h"
#include "util/desktop_language.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// These are the item types that the child searches below test for.
constexpr int kTxFile = 83;
constexpr int kTxSum = 112;

// Each found double blank loses one character, and the search resumes at the same place, so a run
// of any length shrinks to one. For example, "a····b" becomes "a b".
std::string reduceBlankRuns(std::string text) {
    for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at))
        text.erase(at, 1);
    return text;
}

// A line of only blanks and tabs becomes empty.
std::string trimRight(const std::string& line) {
    const size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The index of the first line from `from` on that reads `marker` (trailing blanks aside).
size_t findLine(const std::vector<std::string>& page, const std::string& marker, size_t from) {
    // Only the page line is trimmed; `marker` must match it exactly.
    for (size_t i = from; i < page.size(); ++i)
        if (trimRight(page[i]) == marker) return i;
    return std::string::npos;
}

// File children of `top` whose text contains `mark`, in order; txSum children are searched
// through, a link by its origin, each origin once.
std::vector<std::string> findFileChildren(PageItems& items, const PageItem& top, const char* mark,
                                          bool firstOnly, Ui& ui) {
    // The walk is depth-first, with an explicit stack of (children, next index) pairs, so results
    // keep tree order. `visited` holds link texts only: a second link with the same text is
    // skipped, which also breaks link cycles.
    std::vector<std::string> found;
    std::unordered_set<std::string> visited;
    std::vector<std::pair<std::vector<PageItem>, size_t>> stack;
    stack.emplace_back(items.children(top), 0);
    while (!stack.empty()) {
        // `kid` is copied out before the push below. That push may move the stack's elements and
        // invalidate `kids` and `next`.
        auto& [kids, next] = stack.back();
        if (next >= kids.size()) {
            stack.pop_back();
            continue;
        }
        PageItem kid = kids[next++];
        // A matching file is collected and not descended into. With firstOnly the search ends at
        // the first match.
        if (kid.type() == kTxFile && containsText(kid.text, mark)) {
            found.push_back(kid.text);
            if (firstOnly) return found;
            continue;
        }
        if (kid.type() != kTxSum) continue;
        if (kid.isLink()) {
            if (!visited.insert(kid.text).second) continue;
            PageItem origin;
            // A link without an origin is reported and skipped, and the search goes on.
            if (!items.originOf(kid, origin)) {
                ui.message("Origin not found for link = " + kid.text);
                continue;
            }
            kid = origin;
        }
        // Levels deeper than 64 are not searched.
        if (stack.size() < 64) stack.emplace_back(items.children(kid), 0);
    }
    return found;
}

// A file larger than kMaxWholeTextFile counts as unreadable. On false, `lines` keeps its old
// content.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    if (fileSizeOf(path) > kMaxWholeTextFile || !readWholeFile(path, text)) return false;
    lines = splitPageLines(text);
    return true;
}

void dressCompletePage(std::vector<std::string>& page, const t2hOptions& o,
                       const std::string& title, Ui& ui) {
    const size_t style = findLine(page, "<style type=\"text/css\">", 0);
    if (style != std::string::npos) {
        // The body rule depends on two options. With XOff on and YOff off it reads "body {
        // margin-left: 40px; }". The four rules go directly after the style line, ahead of the
        // template's own.
        std::string body = std::string("body { ") +
                           (o.on(kOptXOff) ? "margin-left: 40px; " : "margin-left: 5px; ") +
                           (o.on(kOptYOff) ? "margin-top: 40px;" : "") + "}";
        page.insert(page.begin() + static_cast<long>(style) + 1,
                    {body, "a:link { color: #0A5192; }", "a:visited {color: #006A00 }",
                     "a:hover {  color: #336633;  text-decoration: underline;}"});
        if (!o.on(kOptFont08)) {
            // Only the 26 lines from the style line on are scanned. In each line that starts with
            // "table {", the first "font-size: 8pt" becomes 9pt.
            for (size_t i = style; i < std::min(page.size(), style + 26); ++i) {
                if (page[i].rfind("table {", 0) != 0) continue;
                const size_t at = page[i].find("font-size: 8pt");
                if (at != std::string::npos) page[i].replace(at, 14, "font-size: 9pt");
            }
        }
    }
    // The page speaks the language the program speaks.
    const size_t html = findLine(page, "<html lang=\"de\">", 0);
    if (html != std::string::npos) page[html] = "<html lang=\"" + desktopLanguageCode() + "\">";
    const size_t titleLine = findLine(page, "<title>x000</title>", 0);
    if (titleLine == std::string::npos)
        ui.message("NOT found title tag");
    else
        page[titleLine] = "<title>" + encodeEntities(reduceBlankRuns(title)) + "</title>";
    if (!o.on(kOptDotLines)) changeDotCSS(page, false, ui);
}

// The meta line goes after the first line that starts with "<title>". Run after dressCompletePage,
// this is the title line it set.
void setRobots(std::vector<std::string>& page, const t2hOptions& o, Ui& ui) {
    const auto title = std::find_if(page.begin(), page.end(), [](const std::string& line) {
        return line.rfind("<title>", 0) == 0;
    });
    if (title == page.end()) {
        ui.beep();
        ui.message("setRobots fail");
        return;
    }
    // Follow only matters when Index is on: no Index gives "NOINDEX, NOFOLLOW" whatever Follow
    // says.
    const char* content = !o.on(kOptIndex)   ? "NOINDEX, NOFOLLOW"
                          : o.on(kOptFollow) ? "ALL"
                                             : "INDEX, NOFOLLOW";
    page.insert(title + 1, std::string("<meta name=\"robots\" content=\"") + content + "\">");
}

void scriptBlock(std::vector<std::string>& page, const t2hOptions& o, Ui& ui) {
    // The end marker is searched from the start marker when there is one, so an end marker above
    // the start is not taken.
    const size_t start = findLine(page, kScriptStart, 0);
    const size_t end = start == std::string::npos ? findLine(page, kScriptEnd, 0)
                                                  : findLine(page, kScriptEnd, start);
    // A flat page loses the whole script block, both marker lines included.
    if (o.on(kOptFlat)) {
        if (start == std::string::npos) {
            ui.message(std::string("NOT FOUND: t2h marker = ") + kScriptStart);
        } else if (end == std::string::npos) {
            // A second search from the top tells a missing end marker apart from one that stands
            // before the start marker.
            ui.message(std::string(findLine(page, kScriptEnd, 0) == std::string::npos
                                       ? "NOT FOUND: end marker = "
                                       : "wrong position of end marker = ") +
                       kScriptEnd);
        } else {
            page.erase(page.begin() + static_cast<long>(start),
                       page.begin() + static_cast<long>(end) + 1);
        }
        return;
    }
    // A start marker on the page's first line is refused as well.
    if (start == std::string::npos || end == std::string::npos || start < 1) {
        ui.message(std::string("not found: java-scritpt ") + kScriptStart);
        return;
    }
    const bool dotted = o.on(kOptDotLines);
    const char* wanted = dotted ? "_bplus.png" : "_bplus0.png";
    // The block already names the wanted button image, so the page already has the wanted line
    // style and nothing is changed.
    for (size_t i = start + 1; i < end; ++i)
        if (page[i].find(wanted) != std::string::npos) return;
    changeDotCSS(page, dotted, ui);
}

// Replaces the lines from the CORE marker to its end marker by the core; false (the page as
// it was) when the markers are missing or out of order.
// The core is moved into the page; it stays in `core` when it was not inserted.
bool insertCore(std::vector<std::string>& page, std::vector<std::string>& core, Ui& ui) {
    const size_t start = findLine(page, kCoreStart, 0);
    if (start == std::string::npos) {
        ui.message(std::string("NOT FOUND: start marker = ") + kCoreStart);
        return false;
    }
    // The end marker is searched from the start marker on, so an end marker above it is never
    // paired with it.
    const size_t end = findLine(page, kCoreEnd, start);
    if (end == std::string::npos) {
        ui.message(std::string(findLine(page, kCoreEnd, 0) == std::string::npos
                                   ? "NOT FOUND: end marker = "
                                   : "wrong position of end marker = ") +
                   kCoreEnd);
        return false;
    }
    // Both marker lines go too; the core takes the place of the whole span.
    page.erase(page.begin() + static_cast<long>(start), page.begin() + static_cast<long>(end) + 1);
    // The moved-from strings are cleared below. On any earlier return, `core` is left whole.
    page.insert(page.begin() + static_cast<long>(start), std::make_move_iterator(core.begin()),
                std::make_move_iterator(core.end()));
    core.clear();
    return true;
}

}  // namespace

// Empty text gives no lines, not one empty line.
std::vector<std::string> splitPageLines(const std::string& text) {
    if (text.empty()) return {};
    return splitLines(text).lines;
}

// Every line ends with CRLF, the last one included. The reserve counts two extra bytes per line.
std::string pageText(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The path is `programData` with the file name appended directly, so `programData` must end in a
// separator. An empty template counts as not found.
bool readPageTemplate(const std::string& programData, std::vector<std::string>& lines, Ui& ui) {
    const std::string path = programData + kPageTemplateFile;
    if (!readLines(path, lines) || lines.empty()) {
        ui.message("Page template not found:\r\r" + path);
        return false;
    }
    return true;
}

std::string optionsFileChild(Store& store, int ix) {
    PageItems items(store);
    PageItem top;
    if (!items.item(ix, top)) return {};
    std::vector<PageItem> kids = items.children(top);
    // Only the first child can be the options file, which matches what buildTreePage reads.
    if (kids.empty() || kids[0].type() != kTxFile || !containsText(kids[0].text, kOptionsFileMark))
        return {};
    return kids[0].text;
}

std::string targetFileChild(Store& store, int ix) {
    PageItems items(store);
    PageItem top;
    if (!items.item(ix, top)) return {};
    for (const PageItem& kid : items.children(top)) {
        if (kid.type() != kTxFile) continue;
        const std::string lower = lowerAscii(kid.text);
        // The first file child ending in ".htm" or ".html" in any letter case is returned; later
        // ones are ignored.
        if (endsWithText(lower, ".htm") || endsWithText(lower, ".html")) return kid.text;
    }
    return {};
}

// For example, "My  file: a/b." reduces to "My file: a/b.", maps to "My_file-_a-b.", and after the
// trailing dot is removed gives "My_file-_a-b.html". Control characters are dropped, and the
// 80-character cap counts output characters.
std::string suggestedPageName(const std::string& itemText) {
    std::string name = reduceBlankRuns(itemText);
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) continue;
        if (c == ' ')
            out += '_';
        else if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            out += '-';
        else
            out += c;
        if (out.size() >= 80) break;
    }
    while (!out.empty() && (out.back() == '.' || out.back() == '_')) out.pop_back();
    // A text of only blanks, dots or control characters ends up empty and gives "noName.html".
    if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "noName";
    return out + ".html";
}

PageBuild buildTreePage(Store& store, Ui& ui, const PageJob& job) {
    PageBuild build;
    PageItems items(store);
    PageItem top;
    std::vector<PageItem> kids;
    if (items.item(job.ix, top)) kids = items.children(top);
    if (kids.empty()) {
        ui.beep();
        ui.message("Item has no childs");
        return build;
    }
    build.options = job.options;
    // An options file as the first child replaces the job's options. If it is missing or
    // unreadable, the run stops with `ok` false and `stopAtIx` pointing at that child.
    if (kids[0].type() == kTxFile && containsText(kids[0].text, kOptionsFileMark)) {
        const std::string& path = kids[0].text;
        if (!fileExists(path) || !readExportOptions(path, job.options, build.options)) {
            ui.beep();
            ui.message("optionen file not exists:\r\r" + path);
            build.stopAtIx = kids[0].ix;
            return build;
        }
        build.usedOptionsFile = true;
    }
    const t2hOptions& o = build.options;
    const bool toFile = !job.target.empty();
    std::vector<std::string> ixDoc = findFileChildren(items, top, kIxDocMark, true, ui);

    CoreContext context;
    context.options = o;
    context.toFile = toFile;
    context.target = job.target;
    context.usedOptionsFile = build.usedOptionsFile;
    context.now = job.now;
    context.utcOffsetHours = job.utcOffsetHours;
    context.programName = job.programName;
    CoreBuilder core(items, ui, context);
    // The whole core is built inside one read snapshot of the store.
    store.inOneReadSnapshot([&] { core.build(top, build); });
    build.copies = core.copies();

    bool complete = o.on(kOptComplete);
    std::vector<std::string>& page = build.page;
    // An existing page is refreshed rather than remade. The source is the first ixDoc file child
    // if there is one, otherwise the target file. A read failure ends the run with `ok` false.
    if (!complete && toFile) {
        if (!ixDoc.empty()) {
            if (!readLines(ixDoc[0], page)) {
                ui.message("ixDoc-File not found = " + ixDoc[0]);
                ui.message("Error create ixDoc content, canceled");
                return build;
            }
        } else if (fileExists(job.target)) {
            if (!readLines(job.target, page)) {
                ui.message("File could not be read:\r\r" + job.target);
                return build;
            }
        } else {
            // A page that does not exist yet is made whole; the next run refreshes its core.
            complete = true;
        }
    }
    if (complete) {
        // A complete page starts as a copy of the job's template lines.
        page = job.templateLines;
        dressCompletePage(page, o, top.text, ui);
    }
    // A failed core insert only shows a message: the page keeps its markers, and `ok` is still set
    // true below.
    if (complete || toFile) {
        if (o.on(kOptSetRobots) && complete) setRobots(page, o, ui);
        if (complete) scriptBlock(page, o, ui);
        insertCore(page, build.core, ui);
    }
    // Exchange blocks are refreshed only on an existing page written to a file. All xcg-marked
    // file children of the top item are registered as key files.
    if (!complete && toFile) {
        TXCGMaster master(ui);
        for (const std::string& keyFile : findFileChildren(items, top, kXcgFileMark, false, ui))
            master.registerKeyFile(keyFile);
        // A failed refresh keeps the page with its new core and nothing else changed.
        XcgPageResult refreshed = master.refreshPage(page);
        if (refreshed.ok && refreshed.changed) page = std::move(refreshed.lines);
    }
    // Without a file or a complete page, the result is the bare core lines.
    if (!complete && !toFile) page = std::move(build.core);
    build.ok = true;
    return build;
}

void changeDotCSS(std::vector<std::string>& page, bool dotted, Ui& ui) {
    struct Rule {
        const char* dotted;
        const char* plain;
        const char* missing;
    };
    static const Rule kRules[] = {
        {"td.item { height: 20px; vertical-align: top;  background-image: url(_line.png);  "
         "background-repeat: repeat-y; }",
         "td.item { height: 20px; vertical-align: top; }", "NOT found td.item"},
        {"td.foot { height: 20px; vertical-align: top;  background-image: url(_xfoot.png);  "
         "background-repeat: no-repeat; }",
         "td.foot { height: 20px; vertical-align: top; }", "NOT found td.foot"},
        {"td.iconflt { padding-top: 1px; vertical-align: top; background-image: url(_line.png);  "
         "background-repeat: repeat-y; }",
         "td.iconflt { padding-top: 1px; vertical-align: top; }", "NOT found td.iconflt"},
        {"td.line { background-repeat: repeat-y;  background-image: url(_line.png); }",
         "td.line { }", "NOT found td.line"},
    };
    auto replaceLine = [&](const std::string& from, const std::string& to, size_t start,
                           const char* missing) -> size_t {
        const size_t at = findLine(page, trimRight(from), start);
        if (at == std::string::npos || at == 0) {
            ui.message(missing);
            return std::string::npos;
        }
        page[at] = to;
        return at;
    };
    for (const Rule& rule : kRules)
        replaceLine(dotted ? rule.plain : rule.dotted, dotted ? rule.dotted : rule.plain, 1,
                    rule.missing);
    const std::string bkNone = "     getElement(xnode+'bk').style.backgroundImage = 'none'; ";
    const std::string bkFile = "     getElement(xnode+'bk').style.backgroundImage = bkFile;";
    auto wrapped = [](const std::string& line) { return "/*" + line + "*/"; };
    replaceLine(dotted ? wrapped(bkNone) : bkNone, dotted ? bkNone : wrapped(bkNone), 1,
                "NOT found getElement(xnode+'bk')");
    replaceLine(dotted ? wrapped(bkFile) : bkFile, dotted ? bkFile : wrapped(bkFile), 1,
                "NOT found 2. getElement(xnode+'bk')");
    const std::string plus = "     getElement(xnode+'btn').src = '_bplus.png';";
    const std::string minus = "     getElement(xnode+'btn').src = '_bminus.png';";
    const std::string plus0 = "     getElement(xnode+'btn').src = '_bplus0.png';";
    const std::string minus0 = "     getElement(xnode+'btn').src = '_bminus0.png';";
    const std::string& fromPlus = dotted ? plus0 : plus;
    const std::string& toPlus = dotted ? plus : plus0;
    const std::string& fromMinus = dotted ? minus0 : minus;
    const std::string& toMinus = dotted ? minus : minus0;
    // The first function, then the second: each replacement moves past the one before.
    replaceLine(fromPlus, toPlus, 1, "NOT found getElement(xnode+'btn')");
    replaceLine(fromMinus, toMinus, 1, "NOT found 2. getElement(xnode+'btn')");
    replaceLine(fromPlus, toPlus, 1, "NOT found 3.) getElement(xnode+'btn')");
    replaceLine(fromMinus, toMinus, 1, "NOT found 4.) getElement(xnode+'btn')");
}

}  // namespace quib
