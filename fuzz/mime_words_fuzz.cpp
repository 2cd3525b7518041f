// MIME encoded words in mail subjects.
#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    bool stripQuotes = input.take() & 1;
    std::string text = input.rest();
    quib::fuzz::check(quib::decodeMimeWords(text, stripQuotes).size() <= text.size());
    return 0;
}
