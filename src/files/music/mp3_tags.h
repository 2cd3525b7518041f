#pragma once
// The ID3 tags of an MP3 file as the music items use them: the five fields of each tag, the
// frames of the version 2 tag, the play time and bit rate of the MPEG stream, and the writing
// of both tags. Tags are outside input: a damaged, huge or non-MPEG file gives an English
// reason naming it and nothing is changed. A write goes to a copy beside the file that then
// replaces it (util/file_writer.h), so a crash or a full disk never leaves a half-written
// MP3. Paths and texts are Windows-1252; frame texts have passed repairChars.
#include <cstdint>
#include <string>
#include <vector>

namespace quib {

// The fields the music item text holds; empty where the tag has none. `year` and `track` are
// digits without leading zeros.
struct TagFields {
    std::string artist, year, album, track, title;
    bool operator==(const TagFields&) const = default;
};

struct TagFrame {
    std::string id;    // the four-letter identifier
    std::string text;  // the value of a text frame ("T..."); empty for others
    bool isText = false;
};

struct Mp3Tags {
    bool hasV1 = false;
    bool hasV2 = false;
    TagFields v1;
    TagFields v2;
    std::vector<TagFrame> frames;  // of the version 2 tag, in file order
    int seconds = -1;              // play time; below 0 when unknown
    int kbits = -1;                // bit rate in kbit/s
};

// MP3 files above this size are refused: a write holds the whole file in memory.
inline constexpr int64_t kMaxTagFileBytes = 1024LL * 1024 * 1024;

// Reads both tags and the MPEG information. False with `error` set ("not an MPEG audio
// file: " + path, ...) when the file cannot be read as MP3.
bool mp3_readTags(const std::string& path, Mp3Tags& tags, std::string& error);

struct TagWrite {
    TagFields fields;                  // the new values of the version 2 and 1 tags
    std::vector<std::string> dropIds;  // every frame with one of these identifiers goes
    bool createV1 = false;             // a version 1 tag is made when the file has none
};

// Writes the version 2 tag (made when missing) and the version 1 fields where the file has a
// version 1 tag. False with `error` set; the file is then byte for byte as it was.
bool mp3_writeTags(const std::string& path, const TagWrite& write, std::string& error);

// The frame list as the "&frames" button shows it: "ID  =  value" for text frames,
// "ID  =  [...]" for others, sorted.
std::vector<std::string> frameListing(const std::vector<TagFrame>& frames);

}  // namespace quib
