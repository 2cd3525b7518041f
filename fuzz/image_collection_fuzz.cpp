// Image window collection files come from anywhere: the reader must take any bytes, keep every
// path as it was given, and read back what the writer wrote.
#include "fuzz/fuzz_input.h"
#include "images/image_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<quib::CollectionEntry> entries = quib::readCollectionText(text);
    quib::fuzz::check(entries.size() <= text.size() / 2 + 1);
    for (const quib::CollectionEntry& entry : entries) {
        quib::fuzz::check(entry.path.find_first_of("\r\n") == std::string::npos);
        quib::fuzz::check(entry.path.size() <= text.size());
    }
    // What the writer makes of them reads back the same.
    quib::fuzz::check(quib::readCollectionText(quib::collectionText(entries)) == entries);
    return 0;
}
