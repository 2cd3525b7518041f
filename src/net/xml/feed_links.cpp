// Feed addresses: attribute values and relative addresses, and the link of an item chosen
// among its link elements.
#include "net/xml/feed_links.h"

#include <curl/curl.h>

#include <memory>

#include "net/xml/xml_object.h"

namespace quib {

namespace {

// Characters that may belong to an attribute name. Such a character right before a match means the
// match is the tail of a longer name.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '-' || c == '_' || c == '.';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

using CurlUrl = std::unique_ptr<CURLU, void (*)(CURLU*)>;

bool isLinkName(const std::string& name) {
    return name == "link";
}

// An Atom link written with a prefix inside another format ("atom:link", "a10:link").
bool isPrefixedLinkName(const std::string& name) {
    return name.size() > 5 && name.compare(name.size() - 5, 5, ":link") == 0;
}

// An Atom link names the page when rel is absent or "alternate" and its href is non-empty.
bool isAlternateHref(const TxmlObject& link) {
    const std::string rel = attributeValue(link.attributes(), "rel");
    return (rel.empty() || rel == "alternate") &&
           !attributeValue(link.attributes(), "href").empty();
}

}  // namespace

// Accepts `name` only at a name boundary and only when blanks and '=' follow. Any other hit is
// skipped and the search resumes after it. Example: in `xml:href="a" href=b`, the first "href"
// follows ':' and is skipped, and the second gives "b".
std::string attributeValue(const std::string& attributes, const std::string& name) {
    size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string::npos) {
        const bool starts = at == 0 || !isNameChar(attributes[at - 1]);
        size_t pos = at + name.size();
        // `at` moves past this hit before any check, so each `continue` searches on from there.
        at = pos;
        if (!starts) continue;
        while (pos < attributes.size() && isBlank(attributes[pos])) ++pos;
        if (pos >= attributes.size() || attributes[pos] != '=') continue;
        ++pos;
        while (pos < attributes.size() && isBlank(attributes[pos])) ++pos;
        // A name and '=' with nothing after them give an empty value.
        if (pos >= attributes.size()) return {};
        const char quote = attributes[pos];
        // An unquoted value runs to the next blank or the end of the text.
        if (quote != '"' && quote != '\'') {
            size_t end = pos;
            while (end < attributes.size() && !isBlank(attributes[end])) ++end;
            return attributes.substr(pos, end - pos);
        }
        // When the closing quote is missing, the value is the rest of the text.
        const size_t end = attributes.find(quote, pos + 1);
        return attributes.substr(pos + 1,
                                 end == std::string::npos ? std::string::npos : end - pos - 1);
    }
    return {};
}

// Checks for a scheme: a letter, then letters, digits, '+', '-' or '.', up to a colon at position
// 1 or later. So "C:\x" counts as absolute, while "/a:b" and "a b:c" do not.
bool isAbsoluteAddress(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

std::string resolveAddress(const std::string& base, const std::string& address) {
    // A relative base cannot anchor anything, so the address is returned as it is.
    if (isAbsoluteAddress(address) || !isAbsoluteAddress(base)) return address;
    CurlUrl url(curl_url(), &curl_url_cleanup);
    if (!url) return address;
    // Lets libcurl accept schemes it has no support built in for, so such bases still join.
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME;
    // Setting a full URL on a handle that already holds one makes libcurl resolve the second
    // against the first. Any failure returns the address unchanged.
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), flags) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, address.c_str(), flags) != CURLUE_OK)
        return address;
    char* joined = nullptr;
    // libcurl allocates the joined text, so it is copied and then released with curl_free.
    if (curl_url_get(url.get(), CURLUPART_URL, &joined, 0) != CURLUE_OK || !joined) return address;
    std::string result(joined);
    curl_free(joined);
    return result;
}

// --- The link of an element ----------------------------------------------------------------------

const TxmlObject* TxmlObjectMaster::linkChild(const TxmlObject& element) {
    // RSS writes the address as the content; Atom as the href of the alternate link, which
    // need not come first (replies, edit and enclosure links often do).
    // An RSS item may carry only a prefixed Atom link; its alternate one stands in then,
    // never a "self" link, which names the feed.
    const TxmlObject* first = nullptr;
    const TxmlObject* prefixed = nullptr;
    // One pass. A plain `link` with content or an alternate href returns at once. The first plain
    // link is kept as a fallback, and the first alternate prefixed link is used only when no plain
    // link exists.
    for (const TxmlObject* c : element.children()) {
        if (!isLinkName(c->name())) {
            if (!prefixed && isPrefixedLinkName(c->name()) && isAlternateHref(*c)) prefixed = c;
            continue;
        }
        if (!c->content().empty() || isAlternateHref(*c)) return c;
        if (!first) first = c;
    }
    return first ? first : prefixed;
}

std::string TxmlObjectMaster::baseOf(const TxmlObject* element) const {
    std::vector<const TxmlObject*> chain;
    for (const TxmlObject* e = element; e; e = e->parent()) chain.push_back(e);
    std::string base = m_documentAddress.empty() ? siteAddress() : m_documentAddress;
    for (auto e = chain.rbegin(); e != chain.rend(); ++e) {
        const std::string declared = attributeValue((*e)->attributes(), "xml:base");
        if (!declared.empty()) base = resolveAddress(base, declared);
    }
    return base;
}

std::string TxmlObjectMaster::siteAddress() const {
    // Computed once per tree and cached in m_site, which clear() resets. The empty string is
    // stored first, so a feed with no usable link also caches its empty answer.
    if (!m_site) {
        m_site = std::string();
        const TxmlObject* channel = findFirst(m_atom ? "feed" : "channel");
        const TxmlObject* link = channel ? linkChild(*channel) : nullptr;
        if (link) {
            std::string address = link->content().empty()
                                      ? attributeValue(link->attributes(), "href")
                                      : removeCdata(link->content());
            // A relative site link climbs from the channel toward the root and resolves against
            // each xml:base on the way until it is absolute. An element with no xml:base gives an
            // empty base, which leaves the address unchanged.
            for (const TxmlObject* e = channel; e && !isAbsoluteAddress(address); e = e->parent())
                address = resolveAddress(attributeValue(e->attributes(), "xml:base"), address);
            // A link that is still relative leaves the site address empty.
            if (isAbsoluteAddress(address)) *m_site = address;
        }
    }
    return *m_site;
}

std::string TxmlObjectMaster::linkAddress(const TxmlObject& link) const {
    // Content (RSS) takes precedence over href (Atom). Blanks are trimmed, and only a relative
    // address pays for the base lookup.
    std::string address = link.content().empty() ? attributeValue(link.attributes(), "href")
                                                 : removeCdata(link.content());
    address = std::string(trimView(address));
    if (address.empty() || isAbsoluteAddress(address)) return address;
    return resolveAddress(baseOf(&link), address);
}

}  // namespace quib
