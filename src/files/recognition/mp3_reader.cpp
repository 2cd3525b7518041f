// The music item text of an MP3 file: ID3 fields (version 2 first, version 1 where version 2
// has none) and the duration and bit rate of the MPEG stream.
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr size_t kMaxText = 220;

std::string cut120(const std::string& text) {
    return text.size() > 120 ? std::string(cutBeforeReference(text, 116)) + " ..." : text;
}

std::string fromTag(const TagLib::String& value) {
    return trimmed(repairChars(value.to8Bit(true), false, true));
}

// The two letters of the artist index: "a band" counts as "aband"; one letter gets "#".
std::string indexLetters(const std::string& artist) {
    std::string name = artist;
    if (name.size() > 1 && name[1] == ' ') name = name.substr(0, 1) + trimmed(name.substr(1));
    name = lowerAscii(name.substr(0, 2));
    if (name.size() == 1) name += "#";
    return name;
}

}  // namespace

Mp3Text mp3TextFromFields(const Mp3Fields& fields, const std::string& path) {
    const std::string artist = cut120(fields.artist.empty() ? "no artist" : fields.artist);
    const std::string year =
        fields.year.empty() ? ".????" : std::string(".") + fields.year.substr(0, 4);
    const std::string album = cut120(fields.album.empty() ? "no album" : fields.album);
    std::string track = fields.track.empty() ? "xx" : fields.track;
    if (track.size() < 2) track.insert(0, 1, '0');
    std::string title =
        fields.title.empty() ? std::string("[") + fileNamePart(path) + "]" : fields.title;
    std::string duration;
    if (fields.seconds >= 0) {
        const int s = fields.seconds % 60;
        duration =
            std::to_string(fields.seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
    }
    std::string bitRate;
    if (fields.kbits >= 0) {
        bitRate = std::to_string(fields.kbits);
        if (bitRate.size() < 3) bitRate.insert(0, 3 - bitRate.size(), '0');
    }
    const std::string front = artist + " - " + year + " - " + album + ":    -" + track + "-  ";
    const std::string back = std::string("(") + duration + ") - mur.nil - // mp3:" + bitRate;
    Mp3Text result;
    result.text = front + title + "  - " + back;
    if (result.text.size() > kMaxText) {
        const std::string shortBack = " ...  - " + back;
        const size_t fixed = front.size() + shortBack.size();
        if (fixed < kMaxText) title = cutBeforeReference(title, kMaxText - fixed);
        result.text = front + (fixed < kMaxText ? title : "") + shortBack;
        if (result.text.size() > kMaxText)
            result.text = std::string(cutBeforeReference(result.text, 216)) + " ...";
    }
    result.groupText = artist + "   - " + year + " -   " + album;
    result.artistIndex = artist + "   -   // musicBox.ix.i" + indexLetters(artist);
    return result;
}

Mp3Text mp3_itemText(const std::string& path) {
    if (!fileExists(path)) return {"file not found: " + path, {}, {}};
    TagLib::MPEG::File file(toOsPath(path).c_str(), true, TagLib::AudioProperties::Average);
    Mp3Fields fields;
    if (file.isValid()) {
        const TagLib::Tag* v2 = file.ID3v2Tag(false);
        const TagLib::Tag* v1 = file.ID3v1Tag(false);
        if (v2 && v2->isEmpty()) v2 = nullptr;
        if (v1 && v1->isEmpty()) v1 = nullptr;
        auto text = [&](TagLib::String (TagLib::Tag::*field)() const) {
            std::string value = v2 ? fromTag((v2->*field)()) : std::string();
            if (value.empty() && v1) value = fromTag((v1->*field)());
            return value;
        };
        auto number = [&](unsigned int (TagLib::Tag::*field)() const) {
            unsigned int value = v2 ? (v2->*field)() : 0;
            if (value == 0 && v1) value = (v1->*field)();
            return value ? std::to_string(value) : std::string();
        };
        fields.artist = text(&TagLib::Tag::artist);
        fields.album = text(&TagLib::Tag::album);
        fields.title = text(&TagLib::Tag::title);
        fields.year = number(&TagLib::Tag::year);
        fields.track = number(&TagLib::Tag::track);
        if (const TagLib::AudioProperties* audio = file.audioProperties()) {
            if (audio->bitrate() > 0) {
                fields.seconds = audio->lengthInSeconds();
                fields.kbits = audio->bitrate();
            }
        }
    }
    return mp3TextFromFields(fields, path);
}

}  // namespace quib
