// The document information of a PDF: title and author as qpdf finds them, damage and all.
#include "files/recognition/file_readers.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::string text = quib::pdfTextFromData(file, "/f/doc.pdf");
    // Title (100 + " ..."), separator and author (55 + " ...") at most.
    quib::fuzz::check(!text.empty() && text.size() <= 104 + 7 + 59);
    return 0;
}
