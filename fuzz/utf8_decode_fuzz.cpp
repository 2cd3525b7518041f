// The UTF-8 decoder on raw bytes, and the round trip through the encoder.
#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "html/text_conversions.h"

namespace {

// What one byte of the code page becomes after encoding and decoding.
std::string roundTripOf(unsigned char byte) {
    switch (byte) {
        case 0x84:
        case 0x93:
        case 0x94:
            return "\"";
        case 0x96:
        case 0x97:
            return "-";
        default:
            return std::string(1, static_cast<char>(byte));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string decoded = quib::decodeUtf8Latin1(text);
    // A two-byte sequence may become a seven-byte reference ("&#2047;").
    quib::fuzz::check(decoded.size() <= 4 * text.size());
    // An ampersand could spell a reference that the encoder turns into its character.
    std::replace(text.begin(), text.end(), '&', '+');
    std::string expected;
    for (unsigned char byte : text) expected += roundTripOf(byte);
    quib::fuzz::check(quib::decodeUtf8Latin1(quib::encodeUtf8Latin1(text)) == expected);
    return 0;
}
