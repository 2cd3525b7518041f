#pragma once
// "file:" addresses and the local paths they name. Item texts, pasted lines and item tree
// files may hold a path written as an address; it is decoded here, in one place, before any
// check looks at the file, so that no check is made on the literal "file:///..." text.
// Paths here are bytes as the system spells them (not Windows-1252).
#include <string>
#include <string_view>

namespace quib {

// The absolute local path of a "file:" address ("file:///abs" or "file://localhost/abs", the
// scheme and host in any letter case), its percent escapes decoded to bytes. A "#" ends the
// path; what follows goes to `anchor` when given. Empty when the text is no such address: no
// "file://" prefix, another host, a "?", a broken escape, a NUL byte (escaped or not) or a path
// that does not start with "/".
std::string fileAddressPath(std::string_view address, std::string* anchor = nullptr);

// The "file://" address of an absolute path (and an anchor when not empty): every byte but the
// unreserved ones and "/" percent-escaped, so that fileAddressPath gives back path and anchor.
std::string fileAddressOf(std::string_view path, std::string_view anchor = {});

// True when the text starts with an address scheme ("name:" with a letter first, then letters,
// digits, "+", "-" or "."), as "file:", "http:" or "javascript:" do.
bool hasAddressScheme(std::string_view text);
// The scheme in lower case without its ":", empty when there is none.
std::string addressScheme(std::string_view text);

}  // namespace quib
