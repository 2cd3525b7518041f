/*
 * Converts text in a named charset to UTF-8 with the system's iconv, and tells which charset names
 * need no conversion. The name check lowercases once and compares against a fixed list.
 */
#include "util/charset.h"

#include <iconv.h>

#include <cerrno>

#include "util/text_checks.h"

namespace quib {

bool isUtf8OrCodePageCharset(std::string_view charset) {
    const std::string name = lowerAscii(charset);
    for (const char* same : {"utf-8", "utf8", "us-ascii", "ascii", "iso-8859-1", "latin1",
                             "iso_8859-1", "windows-1252", "cp1252"})
        if (name == same) return true;
    return false;
}

bool charsetToUtf8(std::string_view text, std::string_view charset, std::string& out) {
    const std::string from(charset);
    // An empty name, or one over 40 bytes, is refused before iconv_open sees it.
    if (from.empty() || from.size() > 40) return false;
    iconv_t cd = ::iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Four bytes out per byte in, plus some slack; the loop doubles the buffer whenever iconv
    // reports E2BIG.
    std::string converted(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = converted.data();
    size_t toLeft = converted.size();
    bool ok = true;
    while (inLeft > 0 && ok) {
        if (::iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1)) continue;
        if (errno == EINVAL) break;  // a character cut off at the end: the rest is dropped
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        // The write position is kept as an offset, because resizing may move the buffer and leave
        // `to` dangling.
        const size_t used = converted.size() - toLeft;
        converted.resize(converted.size() * 2);
        to = converted.data() + used;
        toLeft = converted.size() - used;
    }
    // This last call flushes any shift state the converter still holds, so the flush is checked
    // like the text itself.
    ok = ok && ::iconv(cd, nullptr, nullptr, &to, &toLeft) != static_cast<size_t>(-1);
    ::iconv_close(cd);
    if (!ok) return false;
    converted.resize(converted.size() - toLeft);
    out = std::move(converted);
    return true;
}

}  // namespace quib
