// Picture sizes, icon directories and WAVE formats from the head of a file.
#include "files/recognition/file_readers.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string head(reinterpret_cast<const char*>(data), size);
    quib::PictureSize picture;
    quib::bmpHeader(head, picture);
    if (quib::pngHeader(head, picture)) quib::fuzz::check(picture.bits <= 255 * 3);
    // The JPEG walk reads forward only: a size found in the first half is the whole file's.
    quib::PictureSize whole, half;
    const bool found = quib::jpegHeader(head, whole);
    if (quib::jpegHeader(head.substr(0, size / 2), half))
        quib::fuzz::check(found && whole.width == half.width && whole.height == half.height);
    // One "WxH/colours" of at most 19 characters per listed image, each listed image read.
    const std::string icon = quib::iconInfo(head);
    quib::fuzz::check(icon.size() <= 16 + (head.size() / 16) * 22);
    const std::string wave = quib::waveInfo(head, static_cast<int64_t>(size));
    quib::fuzz::check(!wave.empty());
    return 0;
}
