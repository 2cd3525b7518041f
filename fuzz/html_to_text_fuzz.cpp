// HTML to text on downloaded-page-like input; the entity encoder and flat2HTML ride along.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    uint8_t flags = input.take();
    std::string html = input.rest();
    quib::html2text(html);
    quib::encodeEntities(html, {bool(flags & 1), bool(flags & 2), bool(flags & 4)});
    quib::PaneText pane{html, 0, 0};
    quib::flat2Html(pane);
    return 0;
}
