// The music item text of an MP3 file: ID3 fields (version 2 first, version 1 where version 2
// has none) and the duration and bit rate of the MPEG stream.
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

#include <memory>

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "files/recognition/id3_repair.h"
#include "files/recognition/read_head.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The upper bound for the item text built in mp3TextFromFields.
constexpr size_t kMaxText = 220;

std::string cut120(const std::string& text) {
    // Texts longer than 120 characters are cut before position 116 and get " ..." appended.
    return text.size() > 120 ? std::string(cutBeforeReference(text, 116)) + " ..." : text;
}

std::string fromTag(const TagLib::String& value) {
    // to8Bit(true) gives UTF-8, which repairChars then converts. The result is trimmed, so a value
    // of only blanks counts as empty.
    return trimmed(repairChars(value.to8Bit(true), false, true));
}

// Every value of every frame named `id`, joined with " / " (the tag library's own text joins
// the values of a version 2.4 frame with a blank).
std::string frameValues(const TagLib::ID3v2::Tag& tag, const char* id) {
    std::string joined;
    for (const TagLib::ID3v2::Frame* frame : tag.frameList(id)) {
        const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame);
        // A text frame gives each of its fields. Any other frame gives its toString as a single
        // value.
        const TagLib::StringList values =
            text ? text->fieldList() : TagLib::StringList(frame->toString());
        for (const TagLib::String& value : values) {
            const std::string part = fromTag(value);
            // Empty parts are skipped so no separator is doubled: the values "A", "", "B" give "A
            // / B".
            if (part.empty()) continue;
            if (!joined.empty()) joined += " / ";
            joined += part;
        }
    }
    return joined;
}

// The ID3v2 tag at the start of the file, header included; empty without one.
std::string leadingTag(const std::string& path) {
    std::string head;
    // There must be a ten-byte header that starts with "ID3"; anything shorter or different means
    // no leading tag.
    if (!readHead(path, 10, head) || head.size() < 10 || head.compare(0, 3, "ID3") != 0) return {};
    size_t size = 0;
    // The tag size is stored as a syncsafe integer, seven bits per byte with the high bit masked
    // off. Bytes 00 00 02 01 give 2<<7 | 1 = 257, so 267 bytes are read.
    for (size_t n = 6; n < 10; ++n) size = size << 7 | (static_cast<uint8_t>(head[n]) & 0x7F);
    std::string tag;
    // The read's result is not checked. A file shorter than its claimed tag size gives whatever
    // bytes are there.
    readHead(path, 10 + size, tag);
    return tag;
}

// The two letters of the artist index: "a band" counts as "aband"; one letter gets "#".
std::string indexLetters(const std::string& artist) {
    std::string name = artist;
    // The blank is removed only when it is the second character: "a band" becomes "aband" and
    // indexes as "ab". A single letter such as "X" gives "x#".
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
    // Track numbers are padded to two characters: "7" becomes "07". The placeholder "xx" already
    // has two.
    if (track.size() < 2) track.insert(0, 1, '0');
    std::string title =
        fields.title.empty() ? std::string("[") + fileNamePart(path) + "]" : fields.title;
    std::string duration;
    // A negative value means the length is unknown and leaves the brackets empty. 185 seconds give
    // "3:05".
    if (fields.seconds >= 0) {
        const int s = fields.seconds % 60;
        duration =
            std::to_string(fields.seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
    }
    std::string bitRate;
    if (fields.kbits >= 0) {
        bitRate = std::to_string(fields.kbits);
        // Bit rates are padded to three digits: 96 becomes "096".
        if (bitRate.size() < 3) bitRate.insert(0, 3 - bitRate.size(), '0');
    }
    const std::string front = artist + " - " + year + " - " + album + ":    -" + track + "-  ";
    const std::string back = std::string("(") + duration + ") - mur.nil - // mp3:" + bitRate;
    Mp3Text result;
    result.text = front + title + "  - " + back;
    // When the text is too long, the title is cut so that front, title and " ...  - " plus back
    // fit the limit. A front of 60 and a short back of 40 leave 120 characters for the title. When
    // front and back alone reach the limit, the title is dropped and the whole text is cut before
    // 216.
    if (result.text.size() > kMaxText) {
        const std::string shortBack = " ...  - " + back;
        const size_t fixed = front.size() + shortBack.size();
        if (fixed < kMaxText) title = cutBeforeReference(title, kMaxText - fixed);
        result.text = front + (fixed < kMaxText ? title : "") + shortBack;
        if (result.text.size() > kMaxText)
            result.text = std::string(cutBeforeReference(result.text, 216)) + " ...";
    }
    result.groupText = artist + "   - " + year + " -   " + album;
    // The artist index line ends in the two index letters from indexLetters.
    result.artistIndex = artist + "   -   // musicBox.ix.i" + indexLetters(artist);
    return result;
}

Mp3Text mp3_itemText(const std::string& path) {
    // A missing file still gives an item text, with an empty group text and an empty artist index.
    if (!fileExists(path)) return {"file not found: " + path, {}, {}};
    // Audio properties are read with average accuracy; the length and bit rate below come from
    // this file object.
    TagLib::MPEG::File file(toOsPath(path).c_str(), true, TagLib::AudioProperties::Average);
    Mp3Fields fields;
    if (file.isValid()) {
        // This tag is used unless the repair returns a copy. In that case the copy's tag replaces
        // it.
        const TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(false);
        // A tag with a bad frame is read from a copy without it, the stream from the file.
        const std::string repaired = id3v2WithoutBadFrames(leadingTag(path));
        // The stream is declared before the file that reads it, so it is destroyed after that
        // file. The pointer v2 refers into repairedTag, so both must live until the end of this
        // block.
        std::unique_ptr<TagLib::ByteVectorStream> repairedStream;
        std::unique_ptr<TagLib::MPEG::File> repairedTag;
        if (!repaired.empty()) {
            repairedStream = std::make_unique<TagLib::ByteVectorStream>(
                TagLib::ByteVector(repaired.data(), static_cast<unsigned int>(repaired.size())));
            // The copy holds only the tag, so no audio properties are read from it.
            repairedTag = std::make_unique<TagLib::MPEG::File>(
                repairedStream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
            v2 = repairedTag->ID3v2Tag(false);
        }
        const TagLib::Tag* v1 = file.ID3v1Tag(false);
        // An empty tag counts as missing so that each field can fall back to the other version.
        if (v2 && v2->isEmpty()) v2 = nullptr;
        if (v1 && v1->isEmpty()) v1 = nullptr;
        // Each text field takes the joined version 2 frame values first and the version 1 field
        // only when those are empty.
        auto text = [&](const char* id, TagLib::String (TagLib::Tag::*field)() const) {
            std::string value = v2 ? frameValues(*v2, id) : std::string();
            if (value.empty() && v1) value = fromTag((v1->*field)());
            return value;
        };
        auto number = [&](unsigned int (TagLib::Tag::*field)() const) {
            unsigned int value = v2 ? (v2->*field)() : 0;
            if (value == 0 && v1) value = (v1->*field)();
            // Zero counts as missing, so a year or track of 0 gives an empty field and its
            // placeholder later.
            return value ? std::to_string(value) : std::string();
        };
        fields.artist = text("TPE1", &TagLib::Tag::artist);
        fields.album = text("TALB", &TagLib::Tag::album);
        fields.title = text("TIT2", &TagLib::Tag::title);
        fields.year = number(&TagLib::Tag::year);
        fields.track = number(&TagLib::Tag::track);
        if (const TagLib::AudioProperties* audio = file.audioProperties()) {
            // Length and bit rate are taken only together and only when the bit rate is positive;
            // otherwise both keep their defaults.
            if (audio->bitrate() > 0) {
                fields.seconds = audio->lengthInSeconds();
                fields.kbits = audio->bitrate();
            }
        }
    }
    // An invalid file reaches here with empty fields and gets the placeholder text.
    return mp3TextFromFields(fields, path);
}

}  // namespace quib
