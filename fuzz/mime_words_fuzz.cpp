// MIME encoded words in mail subjects.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    bool stripQuotes = input.take() & 1;
    std::string text = input.rest();
    // Characters outside the code page come back as references: one byte of a single-byte
    // charset (ISO-8859-5) as up to eight ("&#65533;"), "=D0=9C" as "&#1052;".
    quib::fuzz::check(quib::decodeMimeWords(text, stripQuotes).size() <= 8 * text.size() + 16);
    return 0;
}
