// repairChars with every flag combination, and the pane command built on it.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    uint8_t flags = input.take();
    std::string text = input.rest();
    std::string repaired = quib::repairChars(text, flags & 1, flags & 2);
    // The longest expansion is a character kept as a reference: 2 bytes become 7 ("&#2047;").
    quib::fuzz::check(repaired.size() <= 4 * text.size());
    quib::fuzz::check(quib::repairChars(text, true, flags & 2).size() <= text.size());
    quib::PaneText pane{text, input.take(), input.take()};
    quib::PaneText decoded = quib::decodeUtf8Pane(pane);
    quib::fuzz::check(decoded.selStart + decoded.selLength <= decoded.text.size());
    return 0;
}
