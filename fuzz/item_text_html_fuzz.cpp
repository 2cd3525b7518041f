// ixText2html with an item of up to nine children, some of them web addresses.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    uint8_t shape = input.take();
    uint8_t kinds = input.take();
    quib::ItemMarkupContext item;
    item.isLink = shape & 0x80;
    int children = shape % 10;
    for (int i = 0; i < children; ++i) {
        int tx = (kinds >> (i % 8)) & 1 ? quib::kTxInternet : 5;
        item.children.push_back({tx, "x.org/\"" + std::to_string(i)});
    }
    std::string text = input.rest();
    quib::ItemHtml result = quib::ixText2html(text, item, shape & 0x40);
    // A link marker is three bytes; a child address never closes its attribute.
    quib::fuzz::check(result.linksUsed >= 0 && size_t(result.linksUsed) <= text.size() / 3);
    quib::fuzz::check(result.html.find("<a href=\"http://x.org/\"") == std::string::npos);
    return 0;
}
