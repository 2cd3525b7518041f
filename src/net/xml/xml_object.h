#pragma once
// The tree of one parsed XML file and the feed operations on it. A TxmlObjectMaster owns
// every element of its tree; all lookups go through its current element, so callers select
// before they read. The program keeps one master for its whole run and every parse replaces
// its tree (xml_parse.h).
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/xml/xml_tokenizer.h"
#include "platform/ui.h"

namespace quib {

// What a read operation gives when there is no current element.
inline constexpr const char* kXmlEmptySelection = "FAIL: Empty Selected";

// One element. Elements live in their master's pool and are freed with its tree; the
// pointers stay valid until the master is cleared.
class TxmlObject {
public:
    TxmlObject() = default;
    TxmlObject(const TxmlObject&) = delete;
    TxmlObject& operator=(const TxmlObject&) = delete;

    // In document order; empty until the first child is added.
    const std::vector<TxmlObject*>& children() const { return m_children; }
    // None for the root.
    TxmlObject* parent() const { return m_parent; }
    // As written: "title", "dc:creator", "!--" for a comment, "xml" for the declaration.
    const std::string& name() const { return m_name; }
    // The trimmed text after the start tag up to the next '<'; a CDATA section raw, with its
    // wrapper and the text that follows it.
    const std::string& content() const { return m_content; }
    // The rest of the start tag after the name, trimmed and unparsed.
    const std::string& attributes() const { return m_attributes; }
    XmlTagKind kind() const { return m_kind; }

    // The first direct child with exactly this name, or none.
    TxmlObject* child(const std::string& name) const;

private:
    friend class TxmlObjectMaster;

    std::vector<TxmlObject*> m_children;
    TxmlObject* m_parent = nullptr;
    std::string m_name;
    std::string m_content;
    std::string m_attributes;
    XmlTagKind m_kind = XmlTagKind::Start;
    size_t m_index = 0;  // position among the parent's children: sibling steps cost no search
};

class TxmlObjectMaster {
public:
    // `ui` shows the lookup and date messages and must outlive the master.
    explicit TxmlObjectMaster(Ui& ui) : m_ui(ui) {}
    TxmlObjectMaster(const TxmlObjectMaster&) = delete;
    TxmlObjectMaster& operator=(const TxmlObjectMaster&) = delete;

    Ui& ui() const { return m_ui; }

    // --- The tree and the selection ---------------------------------------------------------

    // Frees the tree (in one pass, whatever its depth); current = none; the feed facts reset.
    void clear();
    const TxmlObject* root() const { return m_root; }
    TxmlObject* current() const { return m_current; }

    // Adds a child under current (the root when the tree is empty) and selects it. A name
    // starting "!--" makes a comment, any other "!" name other markup.
    TxmlObject* add8select(std::string_view name, std::string_view content);
    // current = its parent; false (current unchanged) when there is none.
    bool selectUp();
    // current = its first direct child with that name; false (unchanged) when none.
    bool selectChild(const std::string& name);
    // current = its next later sibling with the same name; false (unchanged) when none.
    bool selectNextSibling();
    // current = the first element with that name in depth-first order: the root, then each
    // child's subtree in order, a node's direct children checked before descending. On
    // failure current stays and the loud form shows "xmlOM: not found: " + name.
    bool selectFirst(const std::string& name);
    bool selectFirstQuiet(const std::string& name);
    // current = the first element with that name in document order (each element before its
    // children, children before later siblings); false (unchanged) when none.
    bool selectFirstInDocument(const std::string& name);
    // current = the next element with current's name in document order, inside current first:
    // an item a broken feed nests in another item comes after it. False (unchanged) when none.
    bool selectNextInDocument();

    // --- Reading and changing the current element --------------------------------------------

    // Current's content (for a `link` without its CDATA wrapper), or kXmlEmptySelection.
    std::string content() const;
    // Current's attributes, or kXmlEmptySelection.
    std::string attributes() const;
    void setContent(const std::string& text);
    // True when current has a direct child of that name with non-empty content. Shows
    // "ERROR: tagHasContent: xmlObjects = NIL" when current has no children.
    bool tagHasContent(const std::string& name) const;
    // The content of current's first direct child of that name (a `link` without its CDATA
    // wrapper); empty when there is none; "ERROR: getTagContent: xmlObjects = NIL" when
    // current has no children.
    std::string getTagContent(const std::string& name) const;
    // getTagContent made into a plain item field: a `link` is the address of the first link
    // child with content (RSS), else of the alternate one's href (Atom), made absolute against
    // xml:base and the document's address (else the feed's site link); a `guid` without
    // content falls back to its attributes, the CDATA wrapper goes, "https://" becomes "http://" in
    // an address, an empty `link` falls back to `guid`, HTML becomes text (twice, for feeds that
    // escape their markup twice) and UTF-8 becomes Windows-1252 when the file is UTF-8.
    std::string cleanTagContent(const std::string& name) const;

    // The date of current in the compact local form ".yy.mmdd:hhmm", or empty. Atom: the
    // first of its `updated`, `published`, `dc:date` (Atom 0.3: `modified`, `issued`,
    // `created`) as written (the offset is checked, not applied). RSS: the later of `pubDate`
    // and `lastBuildDate` in local time, else `dc:date`; with `fallback` then the feed's own
    // date text (" [xml]") or the file date + " [file]". `quiet`: an Atom date that cannot be
    // read shows no message.
    std::string date(bool fallback, bool quiet = false) const;

    // --- Feed operations (feed_items.cpp) -----------------------------------------------------

    // Six lines per item or entry: date, category, title, link, author, and "+" when it has
    // content (else an empty line). No items: "OM.itemList: tag not found = " + name is
    // shown and nothing is added. Lines are appended to `lines`.
    void itemList(std::vector<std::string>& lines);
    // Finds the item whose title and date occur in `titleAndDate` (the date also one hour
    // shifted, for items listed under the other daylight saving state) and whose link equals
    // `link`, and renders it for the viewer into `lines` (replacing them). False, with
    // `lines` empty, when no item matches.
    bool itemText(const std::string& titleAndDate, const std::string& link,
                  std::vector<std::string>& lines);

    // --- Writing (xml_writer.cpp) -------------------------------------------------------------

    // The tree as indented XML text, one line per entry of `lines` (replacing them).
    void writeXml(std::vector<std::string>& lines) const;

    // --- Facts of the parsed file --------------------------------------------------------------

    // True when the declaration names UTF-8 or no encoding at all.
    bool utf8() const { return m_utf8; }
    // True for a `feed` element with the Atom namespace.
    bool atom() const { return m_atom; }
    std::time_t fileDate() const { return m_fileDate; }
    // RSS: the channel's date + " [xml]", or empty.
    const std::string& feedDateText() const { return m_feedDateText; }
    // The feed's own address without scheme, or "no link".
    const std::string& feedAddress() const { return m_feedAddress; }
    // The address the file was downloaded from, the base of relative links; empty when it is
    // not known (a file read from disk).
    const std::string& documentAddress() const { return m_documentAddress; }
    void setDocumentAddress(const std::string& address) { m_documentAddress = address; }
    // The absolute address `link` names (its content or href), or empty.
    std::string linkAddress(const TxmlObject& link) const;
    // The link child that names the element's page: the first with content (RSS), else the
    // first alternate one with an href (Atom), else the first; none when it has no link.
    static const TxmlObject* linkChild(const TxmlObject& element);
    static std::string xhtmlText(const TxmlObject& element);

    void setUtf8(bool utf8) { m_utf8 = utf8; }
    void setAtom(bool atom) { m_atom = atom; }
    void setFileDate(std::time_t date) { m_fileDate = date; }
    void setFeedDateText(const std::string& text) { m_feedDateText = text; }
    void setFeedAddress(const std::string& address) { m_feedAddress = address; }
    // For the parser: the kind and attributes of the element just added.
    void setCurrentTag(XmlTagKind kind, std::string_view attributes);

private:
    TxmlObject* findFirst(const std::string& name) const;
    // The element after `from` in document order with that name, or none.
    static TxmlObject* nextInDocument(const TxmlObject* from, const std::string& name);
    // The author of the current item; may select below it and back.
    std::string author();
    // The base address of relative addresses inside `element`.
    std::string baseOf(const TxmlObject* element) const;
    // The channel's (RSS) or feed's (Atom) link when it is absolute, else empty.
    std::string siteAddress() const;

    Ui& m_ui;
    std::deque<TxmlObject> m_pool;
    TxmlObject* m_root = nullptr;
    TxmlObject* m_current = nullptr;
    bool m_utf8 = true;
    bool m_atom = false;
    std::time_t m_fileDate = 0;
    std::string m_feedDateText;
    std::string m_feedAddress = "no link";
    std::string m_documentAddress;
    mutable std::optional<std::string> m_site;  // siteAddress(), read once per tree
};

// The section inside a CDATA wrapper: what follows "<![CDATA" and the one character after it,
// up to "]]>". A text without a wrapper comes back unchanged.
std::string removeCdata(const std::string& text);
// From the first "http" up to the next double quote; the text unchanged when either is missing.
std::string extractLink(const std::string& text);

}  // namespace quib
