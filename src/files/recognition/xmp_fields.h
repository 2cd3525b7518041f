#pragma once
// The two Dublin Core fields of an XMP metadata packet that describe a document: what a PDF
// states there when its information dictionary is empty. The packet is taken as UTF-8, the
// encoding nearly every writer uses.
#include <string>
#include <string_view>

namespace quib {

struct XmpFields {
    std::string title;    // UTF-8, empty when the packet has none
    std::string creator;  // the first of the creators, UTF-8
};
// Reads `dc:title` and `dc:creator`: the first `rdf:li` of each, or the element's own text when
// it holds no list. Character and entity references are decoded.
XmpFields xmpFields(std::string_view packet);

}  // namespace quib
