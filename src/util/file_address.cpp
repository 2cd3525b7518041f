#include "util/file_address.h"

namespace quib {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; false for a broken escape or a NUL byte.
bool percentDecoded(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two more characters, so "%4" at the end or "%zz" anywhere makes the
            // whole decode fail.
            if (i + 2 >= text.size()) return false;
            const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // A NUL byte is refused whether it is literal or comes from "%00".
        if (c == '\0') return false;
        out += c;
    }
    return true;
}

bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void appendEscaped(std::string& out, std::string_view bytes, bool keepSlash) {
    static const char hex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte) || (keepSlash && c == '/')) {
            out += c;
        } else {
            out += '%';
            // Escaped bytes use two uppercase hex digits, so a space becomes "%20".
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
}

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string fileAddressPath(std::string_view address, std::string* anchor) {
    if (anchor) anchor->clear();
    if (!startsWithNoCase(address, "file://")) return {};
    std::string_view rest = address.substr(7);
    // The host: none, or this machine by name.
    if (startsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    // Any other host, or nothing after the scheme, gives an empty result.
    if (rest.empty() || rest[0] != '/') return {};
    std::string_view fragment;
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    // A query has no meaning for a file; what the desktop would make of it is not a path.
    if (rest.find('?') != std::string_view::npos) return {};
    std::string path, decodedAnchor;
    if (!percentDecoded(rest, path) || !percentDecoded(fragment, decodedAnchor)) return {};
    if (path.empty() || path[0] != '/') return {};
    // The anchor is written only on success. It was cleared on entry, so every failure leaves it
    // empty.
    if (anchor) *anchor = decodedAnchor;
    return path;
}

std::string fileAddressOf(std::string_view path, std::string_view anchor) {
    std::string out = "file://";
    appendEscaped(out, path, true);
    if (!anchor.empty()) {
        out += '#';
        // In the anchor a slash is escaped too: "a/b" becomes "a%2Fb".
        appendEscaped(out, anchor, false);
    }
    return out;
}

std::string addressScheme(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter, and later ones may also be digits, '+', '-' or
        // '.'. For example, "Mailto:x" gives "mailto" and "1a:x" gives an empty scheme.
        if (!letter && (i == 0 || !other)) return {};
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        scheme += c;
    }
    return scheme;
}

bool hasAddressScheme(std::string_view text) {
    return !addressScheme(text).empty();
}

}  // namespace quib
