// The download file name rules: whatever the address and the prefix setting, the name is one
// harmless path component that fits a Linux file name.
#include "fuzz/fuzz_input.h"
#include "net/http/download_names.h"
#include "util/cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    quib::DownloadNameRules rules;
    rules.today = quib::DateTime{
        2000 + input.take() % 100, 1 + input.take() % 12, 1 + input.take() % 31, 0, 0, 0};
    const size_t prefixLength = input.take() % 24;
    const std::string text = input.rest();
    if (prefixLength <= text.size()) rules.wpPraefix = text.substr(0, prefixLength);
    const std::string address = text.substr(std::min(prefixLength, text.size()));

    const std::string name = quib::downloadFileName(address, rules);
    quib::fuzz::check(!name.empty() && name != "." && name != "..");
    quib::fuzz::check(name.size() <= 81);
    for (unsigned char c : name) quib::fuzz::check(c >= 0x20 && c != 0x7F && c != '/');
    quib::fuzz::check(quib::cp1252ToUtf8(name).size() <= 255);
    return 0;
}
