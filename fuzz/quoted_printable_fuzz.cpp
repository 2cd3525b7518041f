// Quoted-printable lines, and the pane command that decodes a whole text of them.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    size_t selStart = input.take();
    size_t selLength = input.take();
    std::string text = input.rest();
    // Every escape shrinks: "=XX" gives one byte, "=CX=YY" at most two.
    quib::fuzz::check(quib::decodeQuotedPrintableLine(text).size() <= text.size());
    quib::PaneText pane = quib::decodeQuotedPrintablePane({text, selStart, selLength});
    quib::fuzz::check(pane.selStart + pane.selLength <= pane.text.size());
    return 0;
}
