// File addresses decoded to the local paths they name, and only those.
#include "util/file_address.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// Only addresses naming a local absolute path decode: the host must be empty or localhost in any
// case, escapes are decoded (%2F included), and the part after "#" becomes the anchor. A refused
// address gives an empty path and an empty anchor.
TEST(FileAddress, only_local_absolute_paths_come_out) {
    struct Case {
        std::string address, path, anchor;
    };
    const std::vector<Case> cases = {
        {"file:///home/a/b.txt", "/home/a/b.txt", ""},
        {"FILE:///home/a", "/home/a", ""},
        {"file://localhost/etc/x", "/etc/x", ""},
        {"file://LocalHost/etc/x", "/etc/x", ""},
        {"file:///a%20b/%C3%A4.sh", "/a b/\xC3\xA4.sh", ""},
        {"file:///a%2Fb", "/a/b", ""},
        {"file:///x/page.htm#part%201", "/x/page.htm", "part 1"},
        {"file:///x/100%25", "/x/100%", ""},
        {"file://///server/share", "///server/share", ""},
        // Other hosts, relative paths, broken escapes, NUL bytes, queries: no path.
        {"file://evil.example/x", "", ""},
        {"file://localhost", "", ""},
        {"file://localhostx/a", "", ""},
        {"file:/etc/x", "", ""},
        {"file:x", "", ""},
        {"file://", "", ""},
        {"file:///a%zz", "", ""},
        {"file:///a%4", "", ""},
        {"file:///a%", "", ""},
        {"file:///a%00b", "", ""},
        {std::string("file:///a\0b", 11), "", ""},
        {"file:///a?b", "", ""},
        {"file:///a#%zz", "", ""},
        {"/home/a", "", ""},
        {"http://x/a", "", ""},
        {" file:///a", "", ""},
    };
    for (const Case& c : cases) {
        // The anchor starts out as "old", so every case shows it is overwritten, and cleared when
        // the address is refused.
        std::string anchor = "old";
        EXPECT_EQ(fileAddressPath(c.address, &anchor), c.path) << c.address;
        EXPECT_EQ(anchor, c.anchor) << c.address;
    }
}

// Encoding and then decoding gives back the path and the anchor, so "#", "?", "%", blanks and raw
// bytes must be escaped by fileAddressOf; "/a//b/../c" is not normalised.
TEST(FileAddress, an_encoded_path_decodes_to_itself) {
    for (const std::string path : {"/", "/a b/c#d?e%f", "/\xFF\x01\x7F/x", "/a//b/../c"}) {
        std::string anchor;
        EXPECT_EQ(fileAddressPath(fileAddressOf(path, "p q#r"), &anchor), path);
        EXPECT_EQ(anchor, "p q#r");
    }
}

// A scheme is a letter followed by letters, digits, "+", "." or "-" before the first colon,
// returned in lower case; a leading digit, a blank or a slash gives none.
TEST(FileAddress, schemes_are_names_before_a_colon) {
    struct Case {
        std::string text, scheme;
    };
    const std::vector<Case> cases = {
        {"JavaScript:alert(1)", "javascript"},
        {"data:text/html,x", "data"},
        {"a+b.c-d:x", "a+b.c-d"},
        {"/home/a:b", ""},
        {"1ab:x", ""},
        {":x", ""},
        {"page.htm", ""},
        {"java script:x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addressScheme(c.text), c.scheme) << c.text;
        EXPECT_EQ(hasAddressScheme(c.text), !c.scheme.empty()) << c.text;
    }
}

}  // namespace
}  // namespace quib
