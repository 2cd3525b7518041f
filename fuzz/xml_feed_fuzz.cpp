// The XML and feed reader on arbitrary bytes: parse (with the listing and with the feed
// check), the item list, the item text of the first item and writing must neither crash nor
// hang. Where libxml2 reads the same bytes as a well-formed document without a DTD, the
// element names and their nesting must be the same as ours.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"

namespace {

// Answers nothing, shows nothing.
class SilentUi : public quib::Ui {
public:
    using Ui::message;
    void message(const std::string&, const std::string&) override {}
    quib::Answer ask(const std::string&, const std::string&, quib::Buttons,
                     quib::Answer defaultAnswer) override {
        return defaultAnswer;
    }
    void sound(quib::Sound) override {}
    void setBusy(bool) override {}
    void progressStart(const std::string&, int) override {}
    void progressSet(int, const std::string&) override {}
    bool progressCancelled() override { return false; }
    void progressEnd() override {}
    void processEvents() override {}
};

void ignoreError(void*, const char*, ...) {}

bool hasAngle(const xmlChar* text) {
    if (!text) return false;
    for (const xmlChar* c = text; *c; ++c)
        if (*c == '<' || *c == '>') return true;
    return false;
}

bool isAscii(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string qualifiedName(const xmlNode* node) {
    std::string name = reinterpret_cast<const char*>(node->name);
    if (node->ns && node->ns->prefix)
        name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name;
    return name;
}

// Our model reads a tag up to the first '>': comments, processing instructions, CDATA
// sections and attribute values holding '<' or '>' are where it differs from XML by design.
bool withinOurModel(const xmlDoc* doc) {
    if (doc->intSubset || doc->extSubset) return false;
    std::vector<const xmlNode*> stack;
    for (const xmlNode* n = doc->children; n; n = n->next) stack.push_back(n);
    while (!stack.empty()) {
        const xmlNode* node = stack.back();
        stack.pop_back();
        switch (node->type) {
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
            case XML_CDATA_SECTION_NODE:
                if (hasAngle(node->content)) return false;
                break;
            case XML_ELEMENT_NODE: {
                if (!isAscii(qualifiedName(node))) return false;
                for (const xmlAttr* a = node->properties; a; a = a->next)
                    for (const xmlNode* v = a->children; v; v = v->next)
                        if (hasAngle(v->content)) return false;
                for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
                    if (hasAngle(ns->href)) return false;
                    // Prefixed Atom and RSS 1.0 elements lose their prefix in our tree.
                    const std::string href =
                        ns->href ? reinterpret_cast<const char*>(ns->href) : "";
                    if (ns->prefix && (href.find("www.w3.org/2005/Atom") != std::string::npos ||
                                       href == "http://purl.org/rss/1.0/"))
                        return false;
                }
                for (const xmlNode* c = node->children; c; c = c->next) stack.push_back(c);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

// The elements below `node` as "name(children)" text, in document order.
std::string ours(const quib::TxmlObject* root) {
    std::string out;
    std::vector<std::pair<const quib::TxmlObject*, size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children().size()) {
            stack.pop_back();
            if (!stack.empty()) out += ")";
            continue;
        }
        const quib::TxmlObject* child = node->children()[next++];
        const quib::XmlTagKind kind = child->kind();
        if (kind == quib::XmlTagKind::Comment || kind == quib::XmlTagKind::Markup ||
            kind == quib::XmlTagKind::Declaration)
            continue;
        out += child->name() + "(";
        stack.emplace_back(child, 0);
    }
    return out;
}

std::string theirs(const xmlDoc* doc) {
    std::string out;
    std::vector<const xmlNode*> stack;  // the open elements
    const xmlNode* node = doc->children;
    for (;;) {
        while (node && node->type != XML_ELEMENT_NODE) node = node->next;
        if (node) {
            out += qualifiedName(node) + "(";
            stack.push_back(node);
            node = node->children;
            continue;
        }
        if (stack.empty()) return out;
        out += ")";
        node = stack.back()->next;
        stack.pop_back();
    }
}

void compareWithLibxml2(const std::string& text, const quib::TxmlObjectMaster& master) {
    // libxml2 takes a NUL byte after the root element for the end of the input.
    if (!master.root() || text.find('\0') != std::string::npos) return;
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return;
    if (withinOurModel(doc)) quib::fuzz::check(ours(master.root()) == theirs(doc));
    xmlFreeDoc(doc);
}

// Mutated bytes are rarely well-formed, so inputs with the first byte odd are taken as a
// recipe for a document that mostly is: start and end tags (blanks, tabs and line breaks
// inside them), empty elements, prefixed names, attributes, text, comments, CDATA and
// processing instructions, some of them with the angle brackets our model reads differently.
std::string buildDocument(quib::fuzz::FuzzInput& input) {
    static const char* const kNames[] = {"rss", "channel",    "item",      "title", "link",
                                         "a",   "dc:creator", "atom:link", "entry", "feed"};
    static const char* const kGaps[] = {"", " ", "\t", "\r\n", "\n  "};
    static const char* const kTexts[] = {"x", " a b ", "&amp;", "1 > 0", "\n\t", "&lt;b&gt;"};
    // One in eight inner texts holds what our model reads differently.
    static const char* const kInner[] = {"c", "", " note ", "x y", "&", "-x", "a\nb", "1 < 2 > 0"};
    const uint8_t start = input.take();
    std::string doc = start & 2 ? "\xEF\xBB\xBF" : "";
    doc += start & 4 ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>" : "<?xml version=\"1.0\"?>";
    doc += start & 8 ? "<!-- top -->\n<rss>" : "<rss>";  // one root: all else goes inside
    std::vector<std::string> open{"rss"};
    for (int step = 0; step < 200; ++step) {
        const uint8_t op = input.take();
        if (op == 0) break;
        const uint8_t arg = input.take();
        const std::string name = kNames[arg % 10];
        const std::string gap = kGaps[(arg >> 4) % 5];
        switch (op % 8) {
            case 0:
            case 1: {
                std::string tag = "<" + name;
                if (op & 0x10) tag += " " + gap + "href=\"http://a.org/" + name + "\"";
                if (op & 0x20) tag += gap + " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
                if (op & 0x40) {
                    doc += tag + gap + "/>";
                } else {
                    doc += tag + gap + ">";
                    open.push_back(name);
                }
                break;
            }
            case 2:
                if (open.size() > 1) {
                    doc += "</" + open.back() + gap + ">";
                    open.pop_back();
                }
                break;
            case 3:
                doc += kTexts[arg % 6];
                break;
            case 4:
                doc += "<!--" + std::string(kInner[arg % 8]) + "-->";
                break;
            case 5:
                doc += "<![CDATA[" + std::string(kInner[arg % 8]) + "]]>";
                break;
            case 6:
                doc += "<?pi " + std::string(kInner[arg % 8]) + "?>";
                break;
            default:
                doc += gap;
                break;
        }
    }
    while (!open.empty()) {
        doc += "</" + open.back() + ">";
        open.pop_back();
    }
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, ignoreError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const std::string text = size && (data[0] & 1)
                                 ? (input.take(), buildDocument(input))
                                 : std::string(reinterpret_cast<const char*>(data), size);
    SilentUi ui;

    std::vector<std::string> listing;
    const int count = quib::xmlParseText(ui, text, "fuzz.xml", 0, &listing, nullptr);
    quib::fuzz::check(count >= 0 && listing.size() >= static_cast<size_t>(count));

    quib::TxmlObjectMaster master(ui);
    quib::xmlParseText(ui, text, "fuzz.xml", 0, nullptr, &master);
    compareWithLibxml2(text, master);

    std::vector<std::string> items;
    master.itemList(items);
    quib::fuzz::check(items.size() % 6 == 0);
    std::vector<std::string> lines;
    if (!items.empty()) {
        // The first item must be found again from its own date, title and link.
        const bool found = master.itemText(items[0] + " " + items[2], items[3], lines);
        quib::fuzz::check(found && lines.size() >= 10);
    }
    master.writeXml(lines);
    quib::fuzz::check(master.root() ? !lines.empty() : lines.empty());
    master.clear();
    return 0;
}
