// Random bytes as an MP3 file through the tag layer: a file read as MP3 takes a write and
// reads back what was written; a file refused is left byte for byte.
#include <unistd.h>

#include "files/music/mp3_tags.h"
#include "fuzz/fuzz_input.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace {

const std::string& scratchFile() {
    static const std::string path = "/tmp/quib-mp3-fuzz-" + std::to_string(getpid()) + ".mp3";
    return path;
}

std::string contentOf(const std::string& path) {
    std::string bytes;
    quib::readWholeFile(path, bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchFile();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quib::fuzz::check(quib::writeFileAtomically(path, bytes));
    quib::Mp3Tags tags;
    std::string error;
    if (!quib::mp3_readTags(path, tags, error)) {
        quib::fuzz::check(!error.empty() && error.find(path) != std::string::npos);
        return 0;
    }
    quib::TagWrite write;
    write.fields = {"Artist \xE9", "1999", "Album", "7", "Title"};
    write.dropIds = {"COMM", "PRIV"};
    if (!quib::mp3_writeTags(path, write, error)) {
        quib::fuzz::check(contentOf(path) == bytes);
        return 0;
    }
    quib::Mp3Tags again;
    quib::fuzz::check(quib::mp3_readTags(path, again, error));
    quib::fuzz::check(again.hasV2 && again.v2 == write.fields);
    for (const quib::TagFrame& frame : again.frames)
        quib::fuzz::check(frame.id != "COMM" && frame.id != "PRIV");
    return 0;
}
