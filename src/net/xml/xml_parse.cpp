#include "net/xml/xml_parse.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "net/xml/xml_tokenizer.h"
#include "util/charset.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr size_t kMaxListingTabs = 16;
constexpr size_t kMaxJoinedLine = 255;  // a closing tag joins its start line below this length
constexpr size_t kMaxFeedAddress = 200;
constexpr const char* kAtomNamespace = "www.w3.org/2005/Atom";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string listingLine(const TxmlObject& e, size_t depth) {
    std::string line(std::min(depth, kMaxListingTabs), '\t');
    line += ". ";
    const std::string& attributes = e.attributes();
    std::string tag = attributes.empty() ? e.name() : e.name() + " " + attributes;
    switch (e.kind()) {
        case XmlTagKind::Declaration:
            line += "<?" + tag + "?>";
            break;
        case XmlTagKind::Comment: {
            // The comment text alone: "<!-- text -->", not its name and closing dashes again.
            std::string text = attributes;
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "--") == 0)
                text.resize(text.size() - 2);
            text = trimmed(text);
            line += text.empty() ? "<!-- -->" : "<!-- " + text + " -->";
            break;
        }
        case XmlTagKind::Empty:
            line += "<" + tag + " />";
            break;
        default:
            line += "<" + tag + ">";
            break;
    }
    return line + e.content();
}

bool declaresUtf8(const std::string& attributes) {
    const std::string lower = lowerAscii(attributes);
    return lower.find("encoding=") == std::string::npos || lower.find("utf-8") != std::string::npos;
}

// The encoding the XML declaration names, or empty.
std::string declaredEncoding(std::string_view text) {
    const std::string_view declaration = text.substr(0, text.find("?>", 0));
    const size_t at = declaration.find("encoding=");
    if (at == std::string_view::npos || at + 10 >= declaration.size()) return {};
    const char quote = declaration[at + 9];
    const size_t end = declaration.find(quote, at + 10);
    if ((quote != '"' && quote != '\'') || end == std::string_view::npos) return {};
    return std::string(declaration.substr(at + 10, end - at - 10));
}

// A feed in UTF-16 (by its byte order mark) or in a charset other than UTF-8 and the code
// page is read through its UTF-8 form; false when it is in neither.
bool convertToUtf8(std::string_view text, std::string& out) {
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")
        return charsetToUtf8(text, "UTF-16", out);
    const std::string charset = declaredEncoding(text.substr(0, 200));
    return !charset.empty() && !isUtf8OrCodePageCharset(charset) &&
           charsetToUtf8(text, charset, out);
}

int refuse(Ui& ui, TxmlObjectMaster& master, const std::string& text) {
    master.clear();
    ui.beep();
    ui.message(text);
    return 0;
}

bool isSelfLink(const std::string& attributes) {
    return attributes.find("rel=\"self\"") != std::string::npos;
}

// Atom: the namespace and the self link's address; RSS: the channel's link and date.
int checkFeed(TxmlObjectMaster& master, int count) {
    Ui& ui = master.ui();
    if (master.selectFirstQuiet("feed")) {
        if (master.attributes().find(kAtomNamespace) == std::string::npos) {
            ui.message("Feed TAG declaration error");
            return 0;
        }
        master.setAtom(true);
        const bool self = master.selectFirstQuiet("link") &&
                          (isSelfLink(master.attributes()) ||
                           (master.selectNextSibling() && isSelfLink(master.attributes())));
        const std::string attributes = master.attributes();
        const size_t begin = attributes.find("//");
        if (!self || begin == std::string::npos) {
            ui.message("Missing link error");
            return 0;
        }
        const size_t end = attributes.find('"', begin + 2);
        master.setFeedAddress(attributes.substr(
            begin + 2, end == std::string::npos ? std::string::npos : end - begin - 2));
        return count;
    }
    if (!master.selectFirstQuiet("link")) return 0;
    const std::string link = master.content();
    const size_t scheme = std::min(link.find("http://"), link.find("https://"));
    master.setFeedAddress(scheme == std::string::npos
                              ? "no link"
                              : link.substr(link.find("//", scheme) + 2, kMaxFeedAddress));
    if (!master.selectFirstQuiet("channel")) return 0;
    const std::string date = master.date(false);
    if (!date.empty()) master.setFeedDateText(date + " [xml]");
    return count;
}

}  // namespace

int xmlParseText(Ui& ui, std::string_view text, const std::string& path, std::time_t fileDate,
                 std::vector<std::string>* listing, TxmlObjectMaster* master) {
    std::unique_ptr<TxmlObjectMaster> own;
    if (!master) own = std::make_unique<TxmlObjectMaster>(ui);
    TxmlObjectMaster& om = master ? *master : *own;
    om.clear();
    if (listing) listing->clear();

    std::string converted;
    const bool toUtf8 = convertToUtf8(text, converted);
    if (toUtf8) text = converted;
    // Feeds saved by many editors carry a byte order mark; a blank before "<?xml" is refused.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    if (text.substr(0, 5) != "<?xml") {
        ui.beep();
        ui.message("missing \"<?xml\" in \r\r" + path);
        return 0;
    }

    XmlTokenizer tokens(text);
    XmlTag tag;
    int count = 0;
    size_t depth = 0;                       // of the current element; the root is at 1
    const TxmlObject* openStart = nullptr;  // the start tag just listed, while still open
    while (tokens.next(tag)) {
        if (tag.kind == XmlTagKind::Close) {
            if (listing) {
                std::string& last = listing->empty() ? listing->emplace_back() : listing->back();
                if (openStart && openStart->name() == tag.name &&
                    last.size() + tag.name.size() + 3 < kMaxJoinedLine) {
                    last += "</" + std::string(tag.name) + ">";
                } else {
                    listing->push_back(std::string(std::min(depth, kMaxListingTabs), '\t') +
                                       ". </" + std::string(tag.name) + ">");
                }
            }
            if (om.selectUp()) --depth;
            openStart = nullptr;
            continue;
        }
        if (count == kXmlMaxElements)
            return refuse(ui, om,
                          "too many elements (more than " + std::to_string(kXmlMaxElements) +
                              ") in \r\r" + path);
        if (depth == static_cast<size_t>(kXmlMaxDepth))
            return refuse(ui, om,
                          "nested too deep (more than " + std::to_string(kXmlMaxDepth) +
                              " levels) in \r\r" + path);
        const bool first = count == 0;
        ++count;
        TxmlObject* element = om.add8select(tag.name, tag.content);
        om.setCurrentTag(tag.kind, tag.attributes);
        ++depth;
        if (first) {
            om.setUtf8(toUtf8 || declaresUtf8(element->attributes()));
            om.setFileDate(fileDate);
        }
        if (listing) listing->push_back(listingLine(*element, depth));
        openStart = nullptr;
        if (first) continue;  // the declaration stays open: the whole document is below it
        if (tag.kind == XmlTagKind::Start) {
            openStart = element;
        } else if (om.selectUp()) {
            --depth;
        }
    }
    return master ? checkFeed(om, count) : count;
}

int xmlParse(Ui& ui, const std::string& path, std::vector<std::string>* listing,
             TxmlObjectMaster* master) {
    const std::string osPath = toOsPath(path);
    struct stat st {};
    if (::stat(osPath.c_str(), &st) != 0) return -1;
    if (master) master->clear();
    if (listing) listing->clear();
    if (st.st_size > kXmlMaxFileBytes) {
        ui.beep();
        ui.message("file too large (more than " + std::to_string(kXmlMaxFileBytes >> 20) +
                   " MB) in \r\r" + path);
        return 0;
    }
    std::string text;
    bool read = S_ISREG(st.st_mode);
    if (read) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(osPath.c_str(), "rb"),
                                                             &std::fclose);
        read = file != nullptr;
        if (file) {
            text.resize(static_cast<size_t>(st.st_size));
            text.resize(std::fread(text.data(), 1, text.size(), file.get()));
            read = !std::ferror(file.get());
        }
    }
    if (!read) {
        ui.beep();
        ui.message("file cannot be read: \r\r" + path);
        return 0;
    }
    return xmlParseText(ui, text, path, st.st_mtime, listing, master);
}

}  // namespace quib
