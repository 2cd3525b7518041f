/*
 * Builds the HTML core of an exported page from an item tree: a title row for the top item, then
 * one table row per visible descendant, each parent's children in a nested table. The rows are
 * collected as string entries in m_lines. emitRows walks the tree with an explicit stack of
 * Frames; emitChild writes one child's row and may push a frame for that child's children, and
 * closeFrame pops a frame and closes its table. Across all rows the builder shares the stems
 * handed out for element ids, a per-page cache of row patterns, and the pictures to be copied.
 * With internal links on, it also keeps maps from text to ix and from stem to line, which
 * internalLinks reads after every row is written.
 */
#include "page/export/page_core.h"

#include <algorithm>
#include <filesystem>

#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "page/xcg.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// How deep link-to-origin substitutions may nest before an origin's children are left out; see
// emitChild.
constexpr int kMaxOriginNesting = 3;
// The largest int32_t value. stemUsed rejects larger numbers before the cast, so they cannot wrap
// onto a real ix.
constexpr long long kMaxStemIx = 2147483647;

// The next search starts after the inserted text, so a replacement that contains `from` is not
// replaced again: "a" to "aa" in "a" gives "aa".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Replaces every "x000" placeholder with the stem: with stem "x42", "id=\"x000btn\"" becomes
// "id=\"x42btn\"".
std::string withStem(const std::string& pattern, const std::string& stem) {
    std::string out;
    out.reserve(pattern.size() + 4 * stem.size());
    size_t from = 0;
    for (size_t at = pattern.find("x000"); at != std::string::npos;
         at = pattern.find("x000", from)) {
        out.append(pattern, from, at - from);
        out += stem;
        from = at + 4;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

}  // namespace

// Caches the option flags that every row reads.
CoreBuilder::CoreBuilder(PageItems& items, Ui& ui, const CoreContext& context)
    : m_items(items),
      m_ui(ui),
      m_context(context),
      m_o(context.options),
      m_icons(context.options.on(kOptIcons)),
      m_dotted(context.options.on(kOptDotLines)),
      m_flat(context.options.on(kOptFlat)),
      m_internalLinks(context.options.on(kOptQuibLinksInternal)) {}

// Keeps the first type recorded for a name. Link icons are recorded with a negated type.
void CoreBuilder::recordPicture(const std::string& name, int type) {
    if (m_pictures.find(name) == m_pictures.end()) m_pictures.emplace(name, type);
}

// Trace: "x123" has a nonzero first digit and at most ten digits, so it is parsed to 123 and
// checked against the plain stems. "x0123" can never be a plain stem, because to_string writes no
// leading zero.
bool CoreBuilder::stemUsed(const std::string& stem) const {
    if (!m_countedStems.empty() && m_countedStems.count(stem)) return true;
    // "x" + digits: a plain stem when the digits name an ix without leading zero.
    if (stem.size() < 2 || stem[1] == '0' || stem.size() > 11) return false;
    const long long ix = std::stoll(stem.substr(1));
    return ix <= kMaxStemIx && m_plainStems.count(static_cast<int32_t>(ix));
}

// Trace: ix 12 first gets "x12". A second row for it tries "x121", which is skipped if item 121
// holds that plain stem, and then takes "x122".
std::string CoreBuilder::stemFor(int ix) {
    // Most items appear once: their stem is their ix, looked up as a number. Only items
    // shown again get a counted stem, which may read like another item's plain stem.
    std::string base = std::string("x").append(std::to_string(ix));
    // The check on counted stems means that if a repeat of item 12 already took "x121", item 121
    // itself gets a counted stem such as "x1211".
    if (!m_plainStems.count(ix) && (m_countedStems.empty() || !m_countedStems.count(base))) {
        m_plainStems.insert(ix);
        return base;
    }
    // The loop ends, because only finitely many stems are in use.
    for (int counter = 1;; ++counter) {
        std::string stem = base + std::to_string(counter);
        if (stemUsed(stem)) continue;
        m_countedStems.insert(stem);
        return stem;
    }
}

// With the shading option on, odd levels get "text1" and even levels "text2".
std::string CoreBuilder::textClass(int level) const {
    if (!m_o.on(kOptBiBkg)) return "text";
    return level % 2 == 1 ? "text1" : "text2";
}

std::string CoreBuilder::rowStart(const std::string& stem, int n, bool last, bool open, int level) {
    // Eight forms, and two level shades: each pattern is made once per page.
    const size_t key = (n > 0 ? 8u : 0u) + (last ? 4u : 0u) + (open ? 2u : 0u) + (level % 2);
    std::string& pattern = m_rowPatterns[key];
    // An empty slot means not yet built; every pattern rowPattern builds is non-empty.
    if (pattern.empty()) pattern = rowPattern(n, last, open, level);
    return withStem(pattern, stem);
}

// Builds one of four forms: flat with children (no toggle), collapsible with children (a
// plus/minus button calling nodeView), a last childless row, and any other childless row. Ids and
// arguments hold the "x000" placeholder for withStem.
std::string CoreBuilder::rowPattern(int n, bool last, bool open, int level) const {
    const std::string cellAfterIcons = "</td>\r\n<td id=\"x000bk\" class=\"";
    const std::string textCellCr = "</td>\r<td class=\"text\">";
    const std::string textCellCrLf = "</td>\r\n<td class=\"text\">";
    const std::string endRow = m_dotted ? "<tr>\r\n<td class=\"item00\"><img id=\"x000btn\" "
                                          "style=\"width: 24px; height: 20px;\" alt=\"\" "
                                          "src=\"_node00.png\">"
                                        : "<tr>\r\n<td class=\"item00\"><img id=\"x000btn\" "
                                          "style=\"width: 24px; height: 12px;\" alt=\"\" "
                                          "src=\"_line0.png\">";
    std::string row;
    if (n > 0 && m_flat) {
        if (!m_dotted) {
            row =
                "<tr>\r\n<td class=\"item\"><img id=\"x000btn\" style=\"width: 24px; height: "
                "12px;\" alt=\"\" src=\"_line0.png\">" +
                (m_icons ? cellAfterIcons + "icon\">" : textCellCrLf);
        } else if (!last) {
            row =
                "<tr>\r\n<td class=\"item\"><img id=\"x000btn\" style=\"width: 24px; height: "
                "20px;\" alt=\"\" src=\"_node0.png\">" +
                (m_icons ? cellAfterIcons + "iconflt\">" : textCellCrLf);
        } else {
            row = endRow + (m_icons ? cellAfterIcons + "icon\">" : textCellCr);
        }
    } else if (n > 0) {
        // An open row shows the minus picture and a closed row the plus picture, with separate
        // pictures for dotted and plain lines.
        const std::string picture = open ? (m_dotted ? "_bminus.png" : "_bminus0.png")
                                         : (m_dotted ? "_bplus.png" : "_bplus0.png");
        const std::string function = m_icons ? "nodeView" : "nodeView0i";
        row = std::string("<tr>\r\n<td class=\"") + (last ? "foot" : "item") +
              "\"><img id=\"x000btn\" style=\"width: 24px; height: 14px;\" alt=\"\" src=\"" +
              picture + "\" onclick=\"" + function + "('x000')\">";
        row += m_icons ? cellAfterIcons + (open && !last ? "iconflt\">" : "icon\">") : textCellCr;
    } else if (last) {
        row = endRow + (m_icons    ? cellAfterIcons + "icon\">"
                        : m_dotted ? textCellCr
                                   : textCellCrLf);
    } else {
        row = "<tr>\r\n<td class=\"item\"></td>\r\n<td id=\"x000bk\" class=\"icon\">";
    }
    // Without icons the "x000bk" cell holds the text, so its icon classes become the text class.
    // With shading on, plain "text" becomes the level's shade as well.
    if (!m_icons) {
        const std::string cls = m_o.on(kOptBiBkg) ? textClass(level) : "text";
        row = replaceAll(row, "class=\"iconflt\"", "class=\"" + cls + "\"");
        row = replaceAll(row, "class=\"icon\"", "class=\"" + cls + "\"");
        if (m_o.on(kOptBiBkg)) row = replaceAll(row, "class=\"text\"", "class=\"" + cls + "\"");
    }
    return row;
}

// A ranking picture is 74px wide. Without icons it floats left inside the text cell and opens no
// new cell. Every other form closes the icon cell and opens a text cell.
std::string CoreBuilder::iconLine(const std::string& picture, bool ranking, int level) {
    if (ranking) {
        if (!m_icons)
            return "<img style=\"width: 74px; height: 16px; float: left;\" alt=\"\" src=\"" +
                   picture + "\">";
        return "<img style=\"width: 74px; height: 16px;\" alt=\"\" src=\"" + picture +
               "\"></td>\r\n<td class=\"" + textClass(level) + "\">";
    }
    return "<img style=\"width: 16px; height: 16px;\" alt=\"\" src=\"" + picture +
           "\"></td>\r\n<td class=\"" + textClass(level) + "\">";
}

std::string CoreBuilder::itemHtml(const PageItem& item, const std::vector<PageItem>& kids,
                                  const std::string& label, int* inlineLinks) {
    std::string text = item.text;
    // Cuts at the earliest key selector marker: "Song //# k //= x" becomes "Song". A marker that
    // is not found gives npos, which min ignores.
    if (!m_o.on(kOptKeySelectors)) {
        size_t cut = std::string::npos;
        for (const char* key : {" //= ", " //# ", " //+ ", " //* "})
            cut = std::min(cut, text.find(key));
        if (cut != std::string::npos) text.resize(cut);
    }
    if (!label.empty()) text = cutLabel(text, label);
    ItemMarkupContext context;
    context.isLink = item.isLink();
    // Only the "!1".."!9" markers read the children.
    if (text.find('!') != std::string::npos) {
        context.children.reserve(kids.size());
        for (const PageItem& kid : kids) context.children.push_back({kid.tx, kid.text});
    }
    ItemHtml html = ixText2html(text, context, m_o.on(kOptLabel2Font));
    // A conversion problem is reported, but the converted html is still used.
    if (!html.problem.empty()) {
        m_ui.beep();
        m_ui.message(html.problem);
    }
    if (inlineLinks) *inlineLinks = html.linksUsed;
    std::string out = html.html;
    if (item.isLink() && !m_icons && !m_o.on(kOptLink2Org) && !m_o.on(kOptNoteLineNoLink))
        out = "\xB0&nbsp; " + out;
    if (m_o.on(kOptCitateItalic) && item.type() == txCitation)
        out = "<span style=\"letter-spacing:1pt; font-size: .8em; font-style: italic;\">" + out +
              "</span>";
    return out;
}

// Hides, at the top level, xcg-marked file items, the options file and the file this export
// writes. At any level it hides "ixi-#" items unless ids are shown, and the child the frame picked
// as leading image or leading web address.
bool CoreBuilder::hiddenChild(const Frame& frame, const PageItem& child, size_t index) {
    if (frame.level == 1 && isFileItem(child)) {
        if (containsText(child.text, kXcgFileMark) || isOptionsFileItem(child)) return true;
        if (m_context.toFile && !m_context.target.empty() && child.text == m_context.target)
            return true;
    }
    if (!m_o.on(kOptQuibId) && startsWithText(child.text, "ixi-#")) return true;
    if (index == frame.imageFirst || index == frame.internetFirst) return true;
    return false;
}

// Trace: a sum "Beatles" with a later non-sum sibling "Beatles - Help" becomes the frame's label.
// Sums whose text starts with txBold=" never do.
bool becomesLabel(const std::vector<PageItem>& kids, size_t index) {
    const PageItem& sum = kids[index];
    if (sum.type() != txSum || sum.text.empty() || startsWithText(sum.text, "txBold=\""))
        return false;
    for (size_t i = index + 1; i < kids.size(); ++i) {
        if (kids[i].type() == txSum) continue;
        if (startsWithText(kids[i].text, sum.text) || endsWithText(kids[i].text, sum.text))
            return true;
    }
    return false;
}

// Trace: "Beatles - Help" with label "Beatles" gives "- Help" after trimming spaces. A label at
// the end is cut the same way. Text after a leading label is capped at 255 characters.
std::string cutLabel(const std::string& text, const std::string& label) {
    auto trim = [](std::string s) {
        const size_t first = s.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    };
    if (label.empty()) return text;
    if (startsWithText(text, label)) return trim(text.substr(label.size(), 255));
    if (endsWithText(text, label)) return trim(text.substr(0, text.size() - label.size()));
    return text;
}

// Counts the children that will get rows: it skips blank lines, links when links are off, the
// first web child when web-first is on, and hidden file items. It then subtracts the web children
// the parent's text uses. Example: [web, note, blank] with web-first on gives 1. A lone leading
// image gives 0.
int CoreBuilder::visibleCount(const std::vector<PageItem>& kids, int inlineLinks) const {
    int n = 0;
    bool firstWeb = true;
    for (const PageItem& kid : kids) {
        if (kid.type() == txBlankLine) continue;
        if (kid.isLink() && !m_o.on(kOptQuibLinks)) continue;
        if (kid.type() == kTxInternet && firstWeb && m_o.on(kOptInternetFirst)) {
            firstWeb = false;
            continue;
        }
        if (isFileItem(kid) && !m_o.on(kOptTxFiles) &&
            !(m_o.on(kOptImages) && isImagePath(kid.text)))
            continue;
        ++n;
    }
    n -= inlineLinks;
    if (m_o.on(kOptImages) && m_o.on(kOptImagesFirst) && kids.size() == 1 && isFileItem(kids[0]) &&
        isImagePath(kids[0].text))
        n = 0;
    return std::max(n, 0);
}

// Scans from the end. Unlike visibleCount, it counts blank lines and particle file items. It
// returns kNoChild when nothing is visible.
size_t CoreBuilder::lastVisible(const std::vector<PageItem>& kids) const {
    for (size_t i = kids.size(); i-- > 0;) {
        const PageItem& kid = kids[i];
        if (kid.isLink() && !m_o.on(kOptQuibLinks)) continue;
        if (isFileItem(kid) && !m_o.on(kOptTxFiles) && !isParticleItem(kid) &&
            !(m_o.on(kOptImages) && isImagePath(kid.text)))
            continue;
        return i;
    }
    return kNoChild;
}

bool CoreBuilder::startsOpen(const Frame& frame, const PageItem& child, size_t index) const {
    // With an options file used, the second top-level child starts open.
    if (m_context.usedOptionsFile && frame.level == 1 && index == 1) return true;
    if (frame.level == 1 && m_o.on(kOptOpen1All)) return true;
    if (frame.level == 2 && m_o.on(kOptOpen2All)) return true;
    return m_o.on(kOptCapitalOpen) && (child.type() == 30 || child.type() == 39);
}

void CoreBuilder::prepareFrame(Frame& frame) {
    frame.last = lastVisible(frame.kids);
    // A record's tracks share their "artist:    - " lead, which the rows leave out.
    const bool anyTrack = m_o.on(kOptMp3LinkAsCall);
    if (frame.parent.type() == txNoteMusikMedium ||
        (anyTrack && frame.parent.type() == txMusicBlue)) {
        for (const PageItem& kid : frame.kids) {
            if (kid.type() != txNoteMusikMedium || (kid.isLink() && !anyTrack)) continue;
            const size_t colon = kid.text.find(":    -");
            if (colon == std::string::npos) continue;
            frame.label = kid.text.substr(0, colon + 2);
            break;
        }
    }
    if (m_o.on(kOptImages) && m_o.on(kOptImagesFirst)) {
        const size_t file = firstFileChild(frame.kids);
        // Only an image as the first file child is pulled forward; any other first file stays in
        // its place.
        if (file != kNoChild && isImagePath(frame.kids[file].text)) frame.imageFirst = file;
    }
    if (m_o.on(kOptInternetFirst)) {
        // Only a web address in the first or second place counts as the leading one.
        if (!frame.kids.empty() && frame.kids[0].type() == kTxInternet)
            frame.internetFirst = 0;
        else if (frame.kids.size() > 1 && frame.kids[1].type() == kTxInternet)
            frame.internetFirst = 1;
    }
}

void CoreBuilder::emitChild(std::vector<Frame>& stack) {
    Frame& frame = stack.back();
    // The index advances before any check, so each early return below skips just this child.
    const size_t index = frame.next++;
    const PageItem& child = frame.kids[index];
    const int level = frame.level;
    if (child.type() == txSum && containsText(lowerAscii(child.text), "xcglist=\"")) return;
    // Recorded before any skip, so items that get no row still map their text to an ix.
    if (m_internalLinks && !child.isLink() && !child.text.empty())
        m_originRow.emplace(child.text, child.ix);
    if (child.type() == txSum && becomesLabel(frame.kids, index)) {
        frame.label = child.text;
        return;
    }
    // The first inlineLinks web children were used by the parent's text and get no row.
    if (child.type() == kTxInternet && frame.internetSeen < frame.inlineLinks) {
        ++frame.internetSeen;
        return;
    }
    if (hiddenChild(frame, child, index)) return;
    const std::string stem = stemFor(child.ix);

    Shown shown;
    shown.item = child;
    bool stopNesting = false;
    int originDepth = frame.originDepth;
    // A link is shown as its origin unless the origin is a sibling. Nesting stops past
    // kMaxOriginNesting or when the origin is already on the path, which breaks a cycle of links.
    if (child.isLink() && m_o.on(kOptLinkUseOrgList)) {
        PageItem origin;
        if (m_items.originOf(child, origin)) {
            const bool sibling = std::any_of(frame.kids.begin(), frame.kids.end(),
                                             [&](const PageItem& k) { return k.ix == origin.ix; });
            if (!sibling) {
                shown.item = origin;
                shown.asOrigin = true;
                originDepth = frame.originDepth + 1;
                stopNesting = originDepth > kMaxOriginNesting ||
                              std::find(frame.originPath.begin(), frame.originPath.end(),
                                        origin.ix) != frame.originPath.end();
            }
        }
    }
    shown.isLink = shown.item.isLink();
    shown.kids = m_items.children(shown.item);
    shown.html = itemHtml(shown.item, shown.kids, frame.label, &shown.inlineLinks);
    if (m_o.on(kOptImages) && m_o.on(kOptImagesFirst)) {
        const size_t file = firstFileChild(shown.kids);
        if (file != kNoChild && isImagePath(shown.kids[file].text)) shown.imageFirst = file;
    }
    int n = visibleCount(shown.kids, shown.inlineLinks);
    const bool hadChildren = n > 0;
    // Forcing n to 0 gives the row no toggle. hadChildren still decides the placeholder row below.
    if (stopNesting) n = 0;

    bool noRow = false;
    std::string content;
    std::string icon;
    bool ranking = false;
    const PageItem& item = shown.item;
    if (item.type() == txBlankLine) {
        content =
            m_icons ? "</td>\r\n<td class=\"" + textClass(level) + "\"></td></tr>" : "</td></tr>";
    } else {
        content = contentOf(shown, &noRow);
        // contentOf can drop the row entirely.
        if (noRow) return;
        if (m_o.on(kOptMp3RankIcons) && item.type() == txNoteMusikMedium)
            icon = rankingPicture(item.text);
        ranking = !icon.empty();
        if (ranking) {
            recordPicture(icon, 0);
        } else if (m_icons) {
            // Icon names are built from the type, e.g. a link of type 7 gives "_icx7L.png",
            // recorded as -7.
            int type = item.type();
            // A file item of a folder shows the folder icon, as in the tree.
            if (type == txFile && folderExists(item.text)) type = txUnknownIntFileDir;
            if (m_o.on(kOptHtmlParticle) && isParticleItem(item))
                type = txBlankLine;
            else if (shown.imageFirst != kNoChild && m_o.on(kOptImagePure))
                type = txBlankLine;
            const bool linkForm = shown.isLink && !m_o.on(kOptLink2Org) &&
                                  !(m_o.on(kOptNoteLineNoLink) && type == txNote);
            icon = std::string("_icx")
                       .append(std::to_string(type))
                       .append(linkForm ? "L.png" : ".png");
            recordPicture(icon, linkForm ? -type : type);
        }
    }
    // Notes and separators swap the level's text class for "text" on a gray background.
    if (m_o.on(kOptNoteLineGray) && (item.type() == txNote || item.type() == txSeperator)) {
        const std::string gray = "\"text\" style=\"background-color: rgb(224, 224, 224);\"";
        content = replaceAll(content, "\"" + textClass(level) + "\"", gray);
    }

    // "Last" is the last visible child, as found by prepareFrame, not the last by position.
    const bool last = index == frame.last;
    // Flat pages never start a row open.
    const bool open = !m_flat && startsOpen(frame, item, index);
    // Stores the index the row's start is about to take in m_lines.
    if (m_internalLinks) m_rowAt.emplace(stem, m_lines.size());
    std::string start = rowStart(stem, n, last, open, level);
    std::string line;
    if (!icon.empty() && (m_icons || ranking)) {
        line = iconLine(icon, ranking, level);
        if (m_o.on(kOptNoteLineGray) && (item.type() == txNote || item.type() == txSeperator))
            line = replaceAll(line, "\"" + textClass(level) + "\"",
                              "\"text\" style=\"background-color: rgb(224, 224, 224);\"");
    }
    if (m_internalLinks) {
        // The internal links find a row's lines by their place after its start.
        m_lines.push_back(std::move(start));
        if (!line.empty()) m_lines.push_back(std::move(line));
        m_lines.push_back(std::move(content));
    } else {
        // One entry for the row: the page text is the same, with a third of the strings.
        start.reserve(start.size() + line.size() + content.size() + 4);
        if (!line.empty()) start.append("\r\n").append(line);
        start.append("\r\n").append(content);
        m_lines.push_back(std::move(start));
    }
    ++m_rows;
    if (m_internalLinks && child.isLink()) m_links.push_back({stem, child.text});

    // A placeholder row stands where the children would have been nested.
    if (stopNesting && hadChildren) {
        m_lines.push_back("<tr><td></td><td></td></tr>");
        return;
    }
    if (n <= 0) return;
    // Uses position, not visibility: only under the final child is the vertical line cell left
    // out.
    const bool lastByPosition = index + 1 == frame.kids.size();
    std::string container =
        m_icons ? (lastByPosition ? "<tr>\r\n<td></td>\r\n<td colspan=\"2\" rowspan=\"1\">"
                                  : "<tr>\r\n<td class=\"line\"></td>\r\n<td colspan=\"2\" "
                                    "rowspan=\"1\">")
                : (lastByPosition ? "<tr>\r\n<td></td>\r\n<td>"
                                  : "<tr>\r\n<td class=\"line\"></td>\r\n<td>");
    std::string table;
    // Flat tables are always shown, open ones get display: block, and others use the "inlay"
    // class.
    if (m_flat)
        table = "\r\n<table id=\"x000chlds\" class=\"norm\"><tbody>\r\n";
    else if (open)
        table = "\r\n<table id=\"x000chlds\" class=\"norm\" style=\"display: block;\"><tbody>\r\n";
    else
        table = "\r\n<table id=\"x000chlds\" class=\"inlay\"><tbody>\r\n";
    m_lines.push_back(container + withStem(table, stem));

    Frame next;
    next.parent = std::move(shown.item);
    next.kids = std::move(shown.kids);
    next.level = level + 1;
    next.inlineLinks = shown.inlineLinks;
    next.originDepth = originDepth;
    next.originPath = frame.originPath;
    // Only a shown origin extends the path that cycle checks read.
    if (shown.asOrigin) next.originPath.push_back(next.parent.ix);
    prepareFrame(next);
    stack.push_back(std::move(next));  // `frame` is not used after this
}

// Closes the child table and the container row that emitChild opened.
void CoreBuilder::closeFrame(std::vector<Frame>& stack) {
    stack.pop_back();
    m_lines.push_back("</tbody></table>\r\n</td></tr>\r\n");
}

void CoreBuilder::emitRows(const PageItem& top, std::vector<PageItem> kids, int topLinks) {
    std::vector<Frame> stack;
    Frame first;
    first.parent = top;
    first.kids = std::move(kids);
    first.level = 1;
    // The title row's links use the top item's leading web address children.
    first.inlineLinks = topLinks;
    prepareFrame(first);
    // The title row shows no picture: an image first child keeps its own row.
    first.imageFirst = kNoChild;
    stack.push_back(std::move(first));
    while (!stack.empty()) {
        // A finished frame is closed, except the first one, whose table build closes itself.
        if (stack.back().next >= stack.back().kids.size()) {
            if (stack.size() == 1) break;
            closeFrame(stack);
            continue;
        }
        emitChild(stack);
        // Lets the interface handle events about once every 1024 rows.
        if ((m_rows & 1023) == 0) m_ui.processEvents();
    }
}

// Assembles the page core in order: the start text, the outer table, the title row, the children's
// table, the optional generation note, and the end text. internalLinks runs last because it needs
// every row's position and link.
void CoreBuilder::build(const PageItem& top, PageBuild& out) {
    const std::string stem = std::string("x").append(std::to_string(top.ix));
    // The title's child table carries this stem too: a later row of the same item must not
    // repeat its ids.
    m_plainStems.insert(top.ix);
    std::vector<PageItem> kids = m_items.children(top);
    int topLinks = 0;
    const std::string title = itemHtml(top, kids, {}, &topLinks);

    m_lines.push_back(kCoreStart);
    m_lines.push_back(m_o.on(kOpt600px) ? "\r\n<table id=\"wdef\" class=\"norm\"><tbody>\r\n"
                                        : "\r\n<table class=\"norm\"><tbody>\r\n");
    if (m_icons) {
        const std::string icon =
            std::string("_icx").append(std::to_string(top.type())).append(".png");
        recordPicture(icon, top.type());
        m_lines.push_back(
            "<tr>\r\n<td class=\"icon\" style=\"vertical-align: middle;\">"
            "<img style=\"width: 16px; height: 16px;\" alt=\"\" src=\"" +
            icon + "\"></td>\r\n<td class=\"text\">");
    } else {
        m_lines.push_back("<tr>\r\n<td class=\"text\">");
    }
    m_lines.push_back("<h1><b>" + title + "</b></h1></td></tr>\r\n");
    m_lines.push_back(
        (m_icons ? std::string("<tr>\r\n<td colspan=\"2\" rowspan=\"1\">") : "<tr>\r\n<td>") +
        withStem(m_flat ? "\r\n<table id=\"x000chlds\" class=\"norm\"><tbody>\r\n"
                        : "\r\n<table id=\"x000chlds\" class=\"norm\" style=\"display: "
                          "block;\"><tbody>\r\n",
                 stem));
    emitRows(top, std::move(kids), topLinks);
    m_lines.push_back("</tbody></table>\r\n</td></tr>\r\n");
    if (m_o.on(kOptGenInfo)) {
        const int h = m_context.utcOffsetHours;
        std::string line = m_icons ? "<tr><td></td><td><br><br><span style=\"color: rgb(153, "
                                     "153, 153);\">"
                                   : "<tr><td><br><br><span style=\"color: rgb(153, 153, 153);\">";
        line += "generated by zedo2veza (1.03.1) " + dateStamp(m_context.now, true, false, true) +
                (h < 0 ? " UTC " + std::to_string(h) : " UTC +" + std::to_string(h));
        m_lines.push_back(line);
        m_lines.push_back("<br>- - - - " + encodeEntities(m_context.programName) +
                          " - - - -<br></span></td></tr>");
    }
    m_lines.push_back("</tbody></table>\r\n");
    m_lines.push_back(kCoreEnd);
    if (m_internalLinks) internalLinks();
    out.core = std::move(m_lines);
    out.pictures = std::move(m_pictures);
    out.rows = m_rows;
}

}  // namespace quib
