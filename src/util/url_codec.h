#pragma once
#include <string>

namespace quib {

// Percent-escapes a Windows-1252 web address. `byteMode` escapes the letters 192-255 as
// single bytes (the encyclopedia address form); otherwise they become their UTF-8 escapes.
// A character kept as a reference ("&#1044;") becomes the escapes of its UTF-8 bytes.
std::string urlEscape(const std::string& text, bool byteMode);

// Decodes percent escapes into Windows-1252, folding UTF-8 forms of letters the code page
// lacks into their plain letter. `fileMode` is for file addresses ("%2f" becomes "_").
// With `keepAsIs` the text comes back unchanged.
std::string urlDecode(const std::string& text, bool fileMode, bool keepAsIs);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") and, with
// `keepSlash`, "/" as "%XX": a UTF-8 path or anchor made fit for a file address.
std::string percentEscapeBytes(const std::string& bytes, bool keepSlash);

// "file:///home/a" becomes the file item text "# /home/a"; other texts are unchanged.
std::string fileUrlToPath(const std::string& text);

}  // namespace quib
