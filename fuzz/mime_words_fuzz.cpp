// MIME encoded words in mail subjects.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    bool stripQuotes = input.take() & 1;
    std::string text = input.rest();
    // Characters outside the code page come back as references: "=D0=9C" (6 bytes) as
    // "&#1052;", two base64 letters of UTF-16 as up to ten bytes.
    quib::fuzz::check(quib::decodeMimeWords(text, stripQuotes).size() <= 6 * text.size() + 16);
    return 0;
}
