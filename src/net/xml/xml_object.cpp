/*
 * Builds and walks the element tree of one parsed file and reads item fields and dates from it.
 * The parser grows the tree under the current element through add8select and setCurrentTag. After
 * that, every read goes through the same current pointer: the selection methods move it and the
 * readers look at its children. Elements live in a deque pool, so their addresses stay fixed while
 * the tree grows, and clear() drops them all at once. Address cleaning and date conversion go to
 * the feed_links and feed_dates functions.
 */
#include "net/xml/xml_object.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "html/text_conversions.h"
#include "net/xml/feed_dates.h"
#include "net/xml/feed_links.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isAddressTag(const std::string& name) {
    return name == "link" || name == "guid";
}

XmlTagKind kindOfName(const std::string& name) {
    // On a name shorter than three characters, compare looks only at what is there, so "!-" is
    // Markup, not Comment.
    if (name.compare(0, 3, "!--") == 0) return XmlTagKind::Comment;
    if (!name.empty() && name[0] == '!') return XmlTagKind::Markup;
    return XmlTagKind::Start;
}

}  // namespace

// Example: "<![CDATA[abc]]> tail" gives "abc". The nine skipped characters are the wrapper and
// whatever character follows it. Text before the wrapper is dropped, and a wrapper without "]]>"
// keeps everything after it.
std::string removeCdata(const std::string& text) {
    const size_t wrapper = text.find("<![CDATA");
    if (wrapper == std::string::npos) return text;
    const size_t begin = wrapper + 9;  // "<![CDATA" and the '[' after it
    if (begin >= text.size()) return {};
    const size_t end = text.find("]]>", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string extractLink(const std::string& text) {
    const size_t begin = text.find("http");
    if (begin == std::string::npos) return text;
    const size_t end = text.find('"', begin);
    if (end == std::string::npos) return text;
    return text.substr(begin, end - begin);
}

TxmlObject* TxmlObject::child(const std::string& name) const {
    for (TxmlObject* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

// --- The tree and the selection ---------------------------------------------------------------

void TxmlObjectMaster::clear() {
    // The pool holds every element: freeing it needs no walk of the tree.
    m_pool.clear();
    // Each pointer into the pool dangles once the pool is cleared, so the root and current are
    // reset along with it.
    m_root = nullptr;
    m_current = nullptr;
    m_utf8 = true;
    m_atom = false;
    m_fileDate = 0;
    m_feedDateText.clear();
    m_feedAddress = "no link";
    m_documentAddress.clear();
    m_site.reset();
}

TxmlObject* TxmlObjectMaster::add8select(std::string_view name, std::string_view content) {
    // emplace_back on a deque leaves earlier elements in place, so the stored parent and child
    // pointers stay valid.
    TxmlObject& element = m_pool.emplace_back();
    element.m_name.assign(name);
    element.m_content.assign(content);
    element.m_kind = kindOfName(element.m_name);
    if (!m_root) {
        m_root = &element;
    } else {
        // A null current falls back to the root as parent.
        TxmlObject* parent = m_current ? m_current : m_root;
        element.m_parent = parent;
        // The child count before the push is the new element's position. selectNextSibling and
        // nextInDocument rely on it.
        element.m_index = parent->m_children.size();
        parent->m_children.push_back(&element);
    }
    m_current = &element;
    return &element;
}

void TxmlObjectMaster::setCurrentTag(XmlTagKind kind, std::string_view attributes) {
    if (!m_current) return;
    m_current->m_kind = kind;
    m_current->m_attributes.assign(attributes);
}

bool TxmlObjectMaster::selectUp() {
    if (!m_current || !m_current->m_parent) return false;
    m_current = m_current->m_parent;
    return true;
}

bool TxmlObjectMaster::selectChild(const std::string& name) {
    if (!m_current) return false;
    TxmlObject* found = m_current->child(name);
    if (!found) return false;
    m_current = found;
    return true;
}

bool TxmlObjectMaster::selectNextSibling() {
    if (!m_current || !m_current->m_parent) return false;
    const std::vector<TxmlObject*>& siblings = m_current->m_parent->m_children;
    // Only siblings after current are checked, starting from its stored index.
    for (size_t i = m_current->m_index + 1; i < siblings.size(); ++i) {
        if (siblings[i]->m_name == m_current->m_name) {
            m_current = siblings[i];
            return true;
        }
    }
    return false;
}

TxmlObject* TxmlObjectMaster::findFirst(const std::string& name) const {
    if (!m_root) return nullptr;
    // The loop below only checks children, so the root is tested here. Example: for root(a(c(x)),
    // x), the root's direct children are checked first, so the x beside a wins over the x under c.
    if (m_root->m_name == name) return m_root;
    // Each element is named once, when its parent's children are checked; the stack holds
    // one entry per level, so no depth can overflow it.
    std::vector<std::pair<const TxmlObject*, size_t>> stack;
    const TxmlObject* node = m_root;
    for (;;) {
        if (node) {
            if (TxmlObject* found = node->child(name)) return found;
            stack.emplace_back(node, 0);
        }
        node = nullptr;
        while (!stack.empty()) {
            // `next` is a reference into the stack entry, so the increment persists. It is used
            // only before the next push.
            auto& [parent, next] = stack.back();
            if (next < parent->m_children.size()) {
                node = parent->m_children[next++];
                break;
            }
            stack.pop_back();
        }
        if (!node) return nullptr;
    }
}

bool TxmlObjectMaster::selectFirstQuiet(const std::string& name) {
    TxmlObject* found = findFirst(name);
    if (!found) return false;
    m_current = found;
    return true;
}

// A pre-order step: into the first child, else to the next sibling of the nearest ancestor that
// has one. Because it descends into `from` first, an element nested inside `from` comes before
// `from`'s later siblings.
TxmlObject* TxmlObjectMaster::nextInDocument(const TxmlObject* from, const std::string& name) {
    const TxmlObject* node = from;
    for (;;) {
        if (!node->m_children.empty()) {
            node = node->m_children.front();
        } else {
            // Up until a later sibling exists; the walk ends above `from`'s root.
            while (node->m_parent && node->m_index + 1 >= node->m_parent->m_children.size())
                node = node->m_parent;
            if (!node->m_parent) return nullptr;
            node = node->m_parent->m_children[node->m_index + 1];
        }
        // The step comes before the name test, so `from` itself is never returned.
        if (node->m_name == name) return const_cast<TxmlObject*>(node);
    }
}

bool TxmlObjectMaster::selectFirstInDocument(const std::string& name) {
    if (!m_root) return false;
    // nextInDocument starts below the root, so the root is tested here.
    TxmlObject* found = m_root->m_name == name ? m_root : nextInDocument(m_root, name);
    if (!found) return false;
    m_current = found;
    return true;
}

bool TxmlObjectMaster::selectNextInDocument() {
    if (!m_current) return false;
    TxmlObject* found = nextInDocument(m_current, m_current->m_name);
    if (!found) return false;
    m_current = found;
    return true;
}

bool TxmlObjectMaster::selectFirst(const std::string& name) {
    if (selectFirstQuiet(name)) return true;
    m_ui.message("xmlOM: not found: " + name);
    return false;
}

// --- Reading and changing the current element ---------------------------------------------------

std::string TxmlObjectMaster::content() const {
    if (!m_current) return kXmlEmptySelection;
    // Only a `link` loses its CDATA wrapper here. Any other content comes back raw.
    return m_current->m_name == "link" ? removeCdata(m_current->m_content) : m_current->m_content;
}

std::string TxmlObjectMaster::attributes() const {
    if (!m_current) return kXmlEmptySelection;
    return m_current->m_attributes;
}

void TxmlObjectMaster::setContent(const std::string& text) {
    if (m_current) m_current->m_content = text;
}

bool TxmlObjectMaster::tagHasContent(const std::string& name) const {
    // A current with no children shows the error message. A current whose children merely lack the
    // name returns false quietly.
    if (!m_current || m_current->m_children.empty()) {
        m_ui.message("ERROR: tagHasContent: xmlObjects = NIL");
        return false;
    }
    for (const TxmlObject* c : m_current->m_children)
        if (c->m_name == name && !c->m_content.empty()) return true;
    return false;
}

std::string TxmlObjectMaster::getTagContent(const std::string& name) const {
    // The error text is returned as content, so a caller that does not check gets it as the field
    // value.
    if (!m_current || m_current->m_children.empty())
        return "ERROR: getTagContent: xmlObjects = NIL";
    const TxmlObject* found = m_current->child(name);
    if (!found) return {};
    if (name == "link") return removeCdata(found->m_content);
    // Only an empty xhtml construct is gathered from its inner elements. One with its own text
    // keeps that text.
    if (found->m_content.empty() && attributeValue(found->m_attributes, "type") == "xhtml")
        return xhtmlText(*found);
    return found->m_content;
}

// The text of an Atom xhtml construct: the contents of the elements inside it in document
// order, joined by blanks (the reader keeps the text after a start tag, so text behind an
// inner element's end tag is not among them).
std::string TxmlObjectMaster::xhtmlText(const TxmlObject& element) {
    std::string text;
    // The children are pushed in reverse, so pops come out in document order and deep nesting
    // needs no recursion. Example: div(p "a", p "b") gives "a b", since the div's own content is
    // empty.
    std::vector<const TxmlObject*> pending(element.m_children.rbegin(), element.m_children.rend());
    while (!pending.empty()) {
        const TxmlObject* e = pending.back();
        pending.pop_back();
        if (!e->m_content.empty()) text += (text.empty() ? "" : " ") + e->m_content;
        pending.insert(pending.end(), e->m_children.rbegin(), e->m_children.rend());
    }
    return text;
}

std::string TxmlObjectMaster::cleanTagContent(const std::string& name) const {
    // Order: fetch, then the guid attribute fallback, CDATA removal, the scheme change, the
    // link-to-guid fallback, and last the double HTML conversion and character repair.
    const bool address = isAddressTag(name);
    std::string text;
    // A link under a current with children goes through linkChild and linkAddress, so it comes
    // back absolute and trimmed. Other names use getTagContent.
    if (name == "link" && m_current && !m_current->m_children.empty()) {
        const TxmlObject* link = linkChild(*m_current);
        if (link) text = linkAddress(*link);
    } else {
        text = getTagContent(name);
    }
    if (address && text.empty() && name == "guid") {
        // An Atom link carries its address in the href attribute.
        if (const TxmlObject* found = m_current ? m_current->child(name) : nullptr)
            text = found->m_attributes;
    }
    text = removeCdata(text);
    if (address) {
        const size_t secure = text.find("https://");
        if (secure != std::string::npos) text.erase(secure + 4, 1);
    }
    // The recursive call returns text already converted and repaired, so the steps below are not
    // applied to it twice.
    if (name == "link" && text.empty()) return cleanTagContent("guid");
    text = html2text(html2text(text));
    if (m_utf8) text = repairChars(text);
    return text;
}

// --- Dates -------------------------------------------------------------------------------------

std::string TxmlObjectMaster::date(bool fallback, bool quiet) const {
    if (!m_current) return {};
    if (m_atom) {
        const TxmlObject* updated = nullptr;
        // Atom takes the first element present in this fixed order, not the latest. Its text is
        // converted by field positions, so the clock time stays as written.
        for (const char* name :
             {"updated", "published", "dc:date", "modified", "issued", "created"})
            if ((updated = m_current->child(name))) break;
        if (!updated) return {};
        std::string problem;
        std::string text = rfc3339CompactDate(trimmed(removeCdata(updated->m_content)), problem);
        if (!problem.empty() && !quiet) m_ui.message(problem);
        return text;
    }
    auto rfc822 = [this](const char* name) -> std::optional<std::time_t> {
        const TxmlObject* found = m_current->child(name);
        if (!found) return std::nullopt;
        return readRfc822Date(trimmed(removeCdata(found->m_content)));
    };
    const std::optional<std::time_t> published = rfc822("pubDate");
    const std::optional<std::time_t> built = rfc822("lastBuildDate");
    // When both are present the later instant wins. Example: a pubDate of 10:00 and a
    // lastBuildDate of 12:00 on the same day give the 12:00 date.
    if (published && built) return compactLocalDate(std::max(*published, *built));
    if (published || built) return compactLocalDate(published ? *published : *built);
    if (const TxmlObject* dc = m_current->child("dc:date")) {
        if (std::optional<std::time_t> moment = readIsoDate(trimmed(removeCdata(dc->m_content))))
            return compactLocalDate(*moment);
    }
    // Without fallback, an RSS item with no readable date gives an empty string.
    if (!fallback) return {};
    if (!m_feedDateText.empty()) return m_feedDateText;
    // m_fileDate is 0 after clear(), so an unset file date shows the local form of the epoch.
    return compactLocalDate(m_fileDate) + " [file]";
}

}  // namespace quib
