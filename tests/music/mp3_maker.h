#pragma once
// Real MP3 files for tests and benches: silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz,
// mono), so the play time and bit rate are known, tagged or not through the tag library.
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <fstream>
#include <string>

namespace quib::test {

struct Mp3Fields {
    std::string artist, album, title;  // UTF-8
    unsigned int year = 0, track = 0;
};

// `seconds` of silence: a frame of 417 bytes holds 1152 samples; all-zero side information
// decodes as silence.
inline std::string silentMpeg(int seconds) {
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';  // MPEG-1 Layer III, no CRC
    frame[2] = '\x90';  // 128 kbit/s, 44.1 kHz, no padding
    frame[3] = '\xC0';  // mono
    // The tag library takes a stream of one frame for none: at least two.
    const int frames = seconds * 128000 / 8 / 417 + 2;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(frames) * frame.size());
    for (int i = 0; i < frames; ++i) bytes += frame;
    return bytes;
}

inline void setFields(TagLib::Tag& tag, const Mp3Fields& fields) {
    tag.setArtist(TagLib::String(fields.artist, TagLib::String::UTF8));
    tag.setAlbum(TagLib::String(fields.album, TagLib::String::UTF8));
    tag.setTitle(TagLib::String(fields.title, TagLib::String::UTF8));
    tag.setYear(fields.year);
    tag.setTrack(fields.track);
}

enum TagKinds { NoTags = 0, V2 = 1, V1 = 2, BothTags = 3 };

// Writes an MP3 file at `path` (as the OS spells it) with the tags asked for.
inline void writeMp3(const std::string& path, int seconds, const Mp3Fields& fields,
                     int kinds = V2) {
    std::ofstream(path, std::ios::binary) << silentMpeg(seconds);
    if (kinds == NoTags) return;
    TagLib::MPEG::File file(path.c_str());
    int save = 0;
    if (kinds & V2) {
        setFields(*file.ID3v2Tag(true), fields);
        save |= TagLib::MPEG::File::ID3v2;
    }
    if (kinds & V1) {
        setFields(*file.ID3v1Tag(true), fields);
        save |= TagLib::MPEG::File::ID3v1;
    }
    file.save(save, TagLib::File::StripNone, TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
}

}  // namespace quib::test
