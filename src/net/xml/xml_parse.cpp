#include "net/xml/xml_parse.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "net/xml/feed_links.h"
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
constexpr const char* kAtom03Namespace = "purl.org/atom/ns#";
constexpr const char* kRss1Namespace = "http://purl.org/rss/1.0/";  // exactly: modules add paths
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

bool isLinkName(const std::string& name) {
    return name == "link" || (name.size() > 5 && name.compare(name.size() - 5, 5, ":link") == 0);
}

// The href of the feed's self link, wherever it stands: Blogger and FeedBurner write it as
// "atom10:link" after the other links. Empty when there is none.
std::string selfLink(const TxmlObject& feed) {
    std::vector<const TxmlObject*> stack{&feed};
    while (!stack.empty()) {
        const TxmlObject* e = stack.back();
        stack.pop_back();
        if (isLinkName(e->name()) && attributeValue(e->attributes(), "rel") == "self") {
            const std::string href = attributeValue(e->attributes(), "href");
            if (isAbsoluteAddress(href)) return href;
        }
        if (e->name() == "entry") continue;  // an entry's self link is the entry's own
        const auto& children = e->children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
    }
    return {};
}

std::string withoutScheme(const std::string& address, size_t limit = std::string::npos) {
    const size_t slashes = address.find("//");
    return slashes == std::string::npos ? std::string() : address.substr(slashes + 2, limit);
}

bool isAtomNamespace(const std::string& attributes) {
    return attributes.find(kAtomNamespace) != std::string::npos ||
           attributes.find(kAtom03Namespace) != std::string::npos;
}

// Atom: the namespace and the feed's address (its self link, else its site link); RSS: the
// channel's link and date.
int checkFeed(TxmlObjectMaster& master, int count) {
    Ui& ui = master.ui();
    if (master.selectFirstQuiet("feed")) {
        if (!isAtomNamespace(master.attributes())) {
            ui.message("Feed TAG declaration error");
            return 0;
        }
        master.setAtom(true);
        std::string address = selfLink(*master.current());
        if (address.empty()) {
            const TxmlObject* link = TxmlObjectMaster::linkChild(*master.current());
            if (link) address = master.linkAddress(*link);
        }
        address = withoutScheme(address);
        if (!address.empty()) master.setFeedAddress(address);
        return count;
    }
    // A channel without a link is still a feed; the channel's own link comes first.
    const bool channel = master.selectFirstQuiet("channel");
    if ((channel && master.selectChild("link")) || master.selectFirstQuiet("link")) {
        const std::string link = master.content();
        const size_t scheme = std::min(link.find("http://"), link.find("https://"));
        if (scheme != std::string::npos)
            master.setFeedAddress(withoutScheme(link.substr(scheme), kMaxFeedAddress));
    }
    if (!channel || !master.selectFirstQuiet("channel")) return 0;
    const std::string date = master.date(false);
    if (!date.empty()) master.setFeedDateText(date + " [xml]");
    return count;
}

// The element names of a feed written with a prefix ("<a:feed xmlns:a=...>", RSS 1.0's
// "<rss:item>") lose it, so that the feed reads like any other. The Atom prefix only when the
// feed element itself carries it: RSS 2.0 feeds declare one for their "atom:link" beside
// their own "link".
class FeedPrefixes {
public:
    std::string_view name(std::string_view written) const {
        for (const std::string* prefix : {&m_atom, &m_rss1})
            if (!prefix->empty() && written.substr(0, prefix->size()) == *prefix)
                return written.substr(prefix->size());
        return written;
    }
    void learn(const XmlTag& tag) {
        if (tag.kind != XmlTagKind::Start && tag.kind != XmlTagKind::Empty) return;
        if (tag.attributes.find("xmlns:") == std::string_view::npos) return;
        const std::string attributes(tag.attributes);
        for (size_t at = attributes.find("xmlns:"); at != std::string::npos;
             at = attributes.find("xmlns:", at + 6)) {
            const size_t end = attributes.find_first_of("= \t\r\n", at + 6);
            if (end == std::string::npos) break;
            const std::string prefix = attributes.substr(at + 6, end - at - 6);
            const std::string declared = attributeValue(attributes, "xmlns:" + prefix);
            if (m_atom.empty() && tag.name == prefix + ":feed" &&
                declared.find(kAtomNamespace) != std::string::npos)
                m_atom = prefix + ":";
            if (m_rss1.empty() && declared == kRss1Namespace) m_rss1 = prefix + ":";
        }
    }

private:
    std::string m_atom, m_rss1;
};

// Where the text starts: after a byte order mark and blank lines. False when what follows
// is no markup at all.
bool skipToMarkup(std::string_view& text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    text = trimView(text);
    return !text.empty() && text.front() == '<';
}

bool startsWithDeclaration(std::string_view text) {
    return text.size() > 5 && text.substr(0, 5) == "<?xml" &&
           (text[5] == ' ' || text[5] == '\t' || text[5] == '\r' || text[5] == '\n' ||
            text[5] == '?');
}

// Closes the elements a closing tag ends: up to the open element of its name, as lenient
// readers do, so that an unclosed <b> in a description cannot swallow the items after it.
// A name that is not open closes the current element. The root stays open. Returns the
// number of levels closed.
size_t closeElements(TxmlObjectMaster& om, std::string_view name) {
    size_t levels = 1;
    for (const TxmlObject* e = om.current(); e && e->parent(); e = e->parent(), ++levels) {
        if (e->name() == name) {
            for (size_t i = 0; i < levels; ++i) om.selectUp();
            return levels;
        }
    }
    return om.selectUp() ? 1 : 0;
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
    // Feeds carry a byte order mark or blank lines before their first tag, and the XML
    // declaration is optional: without one an empty root stands in for it, unlisted.
    if (!skipToMarkup(text)) {
        ui.beep();
        ui.message("missing \"<?xml\" in \r\r" + path);
        return 0;
    }
    const bool declared = startsWithDeclaration(text);
    if (!declared) {
        om.add8select("xml", "");
        om.setCurrentTag(XmlTagKind::Declaration, "");
        om.setUtf8(toUtf8 || declaresUtf8(""));
        om.setFileDate(fileDate);
    }

    XmlTokenizer tokens(text);
    XmlTag tag;
    FeedPrefixes prefixes;
    int count = 0;
    const int maxElements = xmlMaxElements();
    size_t depth = declared ? 0 : 1;        // of the current element; the root is at 1
    const TxmlObject* openStart = nullptr;  // the start tag just listed, while still open
    while (tokens.next(tag)) {
        prefixes.learn(tag);
        tag.name = prefixes.name(tag.name);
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
            depth -= closeElements(om, tag.name);
            openStart = nullptr;
            continue;
        }
        if (count == maxElements)
            return refuse(ui, om,
                          "too many elements (more than " + std::to_string(maxElements) +
                              ") in \r\r" + path + "\r\r" + feedCapHint());
        if (depth == static_cast<size_t>(kXmlMaxDepth))
            return refuse(ui, om,
                          "nested too deep (more than " + std::to_string(kXmlMaxDepth) +
                              " levels) in \r\r" + path);
        const bool first = declared && count == 0;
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
    if (st.st_size > feedMaxBytes()) {
        ui.beep();
        ui.message("file too large (more than " + std::to_string(feedMaxBytes() >> 20) +
                   " MB) in \r\r" + path + "\r\r" + feedCapHint());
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
