// The version resource of a program file: headers, section table, resource directory and the
// version blocks, all read from the input through their offsets.
#include "files/recognition/file_readers.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::string text = quib::versionTextFromData(file, "given");
    // Every field comes from the input: the text cannot outgrow it by more than its labels.
    quib::fuzz::check(text == "given" || text.size() <= file.size() + 64);
    return 0;
}
