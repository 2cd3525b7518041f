// Subject and sender of a saved mail.
#include "files/recognition/file_readers.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string mail(reinterpret_cast<const char*>(data), size);
    const std::string text = quib::mailTextFromData(mail);
    // "eMail: - " + subject + " // " + sender, each cut to 56 characters.
    quib::fuzz::check(text.compare(0, 9, "eMail: - ") == 0 && text.size() <= 9 + 56 + 4 + 56);
    return 0;
}
