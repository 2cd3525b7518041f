#include "net/http/log_redaction.h"

#include <array>
#include <cctype>
#include <string_view>

#include "util/text_checks.h"

namespace quib {

namespace {

// Lower case. Whatever authenticates the client or names its session.
constexpr std::array<std::string_view, 14> kSecretHeaders = {
    "authorization",        "proxy-authorization", "cookie",       "cookie2",
    "set-cookie",           "set-cookie2",         "x-api-key",    "api-key",
    "x-auth-token",         "x-access-token",      "x-csrf-token", "x-xsrf-token",
    "x-amz-security-token", "authentication-info"};

constexpr const char* kRemoved = "[removed]";

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// The end of the host part that starts at `from`: the first character that cannot belong to
// "user:password@host:port".
size_t authorityEnd(const std::string& text, size_t from) {
    size_t i = from;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '[' || c == ']' || std::isspace(static_cast<unsigned char>(c)))
            break;
        ++i;
    }
    return i;
}

// Replaces the user info of the authority at `from`; `from` moves past the host.
void redactAuthority(std::string& text, size_t& from, bool passwordOnly) {
    const size_t end = authorityEnd(text, from);
    const size_t at = end == from ? std::string::npos : text.rfind('@', end - 1);
    if (at == std::string::npos || at < from) {
        from = end;
        return;
    }
    if (passwordOnly && text.find(':', from) >= at) {
        from = end;
        return;
    }
    text.replace(from, at - from, "***");
    from += 3 + (end - at);
}

// Where each word of `text` starts: after a blank, a quote or a bracket.
bool startsWord(const std::string& text, size_t i) {
    if (i == 0) return true;
    const char c = text[i - 1];
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '(' ||
           c == '[' || c == '<' || c == '=';
}

// The position of the first secret header name that is followed by its colon, or npos. A name
// counts at the start of the line or after any character that cannot be part of a name (a
// bracket, a blank, the colon of a pseudo-header).
size_t findSecretHeader(const std::string& line, size_t& colon) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (!isNameChar(line[i]) || (i > 0 && isNameChar(line[i - 1]))) continue;
        size_t end = i;
        while (end < line.size() && isNameChar(line[end])) ++end;
        size_t c = end;
        while (c < line.size() && (line[c] == ' ' || line[c] == '\t')) ++c;
        if (c < line.size() && line[c] == ':' && isSecretHeaderName(line.substr(i, end - i))) {
            colon = c;
            return i;
        }
        i = end - 1;
    }
    return std::string::npos;
}

}  // namespace

bool isSecretHeaderName(const std::string& name) {
    const std::string lower = lowerAscii(name);
    for (std::string_view secret : kSecretHeaders)
        if (lower == secret) return true;
    return false;
}

std::string redactAddresses(const std::string& input) {
    std::string text = input;
    // An address without scheme, as the fetch callers pass it, starts with its host.
    if (text.find("://") == std::string::npos) {
        size_t from = 0;
        redactAuthority(text, from, false);
    }
    size_t pos = 0;
    while ((pos = text.find("://", pos)) != std::string::npos) {
        pos += 3;
        redactAuthority(text, pos, false);
    }
    // Words without scheme that still carry a password ("user:pw@host/...").
    for (size_t i = 0; i < text.size(); ++i)
        if (startsWord(text, i)) redactAuthority(text, i, true);
    return text;
}

std::string redactHeaderLine(const std::string& line) {
    // The cookie engine names every cookie it takes, value and all.
    for (const char* note : {"Added cookie", "Replaced cookie"})
        if (startsWithIgnoreCase(line, note)) return std::string(note) + " " + kRemoved;
    size_t colon = 0;
    const size_t name = findSecretHeader(line, colon);
    if (name == std::string::npos) return redactAddresses(line);
    // A bracketed header ("[cookie: a=1]") keeps its bracket closed.
    const bool bracketed = name > 0 && line[name - 1] == '[';
    return redactAddresses(line.substr(0, colon + 1)) + " " + kRemoved + (bracketed ? "]" : "");
}

}  // namespace quib
