/*
 * Reads and writes the ID3 tags of an MP3 file with the tag library, converting between its
 * strings and Windows-1252 text. A read opens the file read-only, requires a positive bit rate,
 * and fills only the tags the file really has, plus a list of the version 2 frames. A write edits
 * a memory copy of the whole file, reads the result back to confirm the new fields, and only then
 * replaces the file in one atomic write.
 */
#include "files/music/mp3_tags.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>

#include <algorithm>

#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Tag text comes out as UTF-8, then goes through repairChars and is trimmed, so a value of blanks
// reads as empty.
std::string fromTag(const TagLib::String& value) {
    return trimmed(repairChars(value.to8Bit(true), false, true));
}

TagLib::String toTag(const std::string& text) {
    return TagLib::String(cp1252ToUtf8(text), TagLib::String::UTF8);
}

// The tag library uses 0 for a missing year or track number, shown here as an empty field.
std::string numberText(unsigned int value) {
    return value ? std::to_string(value) : std::string();
}

TagFields fieldsOf(const TagLib::Tag& tag) {
    TagFields fields;
    fields.artist = fromTag(tag.artist());
    fields.year = numberText(tag.year());
    fields.album = fromTag(tag.album());
    fields.track = numberText(tag.track());
    fields.title = fromTag(tag.title());
    return fields;
}

// At most nine digits, so the value always fits an unsigned int; anything else, an empty field
// included, stores 0, which removes the number, and "0042" stores 42.
unsigned int numberOf(const std::string& digits) {
    if (digits.empty() || digits.size() > 9 || !isDigitText(digits)) return 0;
    return static_cast<unsigned int>(std::stoul(digits));
}

void setFields(TagLib::Tag& tag, const TagFields& fields) {
    tag.setArtist(toTag(fields.artist));
    tag.setYear(numberOf(fields.year));
    tag.setAlbum(toTag(fields.album));
    tag.setTrack(numberOf(fields.track));
    tag.setTitle(toTag(fields.title));
}

// The fields as a tag holding `fields` reads back.
TagFields asStored(const TagFields& fields) {
    // Each field takes the same conversions a write and a later read apply, so readsBack does not
    // fail on expected changes: a year "07" reads back as "7".
    TagFields stored;
    stored.artist = fromTag(toTag(fields.artist));
    stored.year = numberText(numberOf(fields.year));
    stored.album = fromTag(toTag(fields.album));
    stored.track = numberText(numberOf(fields.track));
    stored.title = fromTag(toTag(fields.title));
    return stored;
}

// Whether `bytes` read as MP3 hold `fields` in their version 2 tag: a damaged tag can keep a
// broken frame that hides the new one.
bool readsBack(const TagLib::ByteVector& bytes, const TagFields& fields) {
    // Reading the saved bytes again checks the tag the file will really carry, not the tag object
    // just edited.
    TagLib::ByteVectorStream stream(bytes);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    return file.isValid() && file.hasID3v2Tag() && fieldsOf(*file.ID3v2Tag()) == asStored(fields);
}

std::string notMpeg(const std::string& path) {
    return "not an MPEG audio file (or its tags are damaged):\r" + path;
}

bool sizeAllowed(const std::string& path, std::string& error) {
    // A negative size counts as a missing file; a file of 1,073,741,825 bytes is one byte over the
    // limit.
    const int64_t size = fileSizeOf(path);
    if (size < 0) {
        error = "file not found:\r" + path;
        return false;
    }
    if (size > kMaxTagFileBytes) {
        error = "file too large for its tags (more than 1 GB):\r" + path;
        return false;
    }
    return true;
}

}  // namespace

bool mp3_readTags(const std::string& path, Mp3Tags& tags, std::string& error) {
    tags = Mp3Tags{};
    if (!sizeAllowed(path, error)) return false;
    TagLib::FileStream stream(toOsPath(path).c_str(), true);
    if (!stream.isOpen()) {
        error = "file not readable:\r" + path;
        return false;
    }
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), true,
                            TagLib::AudioProperties::Average);
    const TagLib::AudioProperties* audio = file.isValid() ? file.audioProperties() : nullptr;
    // A file the library cannot parse as MPEG audio, or where it finds no bit rate, is refused as
    // not MPEG.
    if (!audio || audio->bitrate() <= 0) {
        error = notMpeg(path);
        return false;
    }
    tags.seconds = audio->lengthInSeconds();
    tags.kbits = audio->bitrate();
    // The tag library makes empty tags of both kinds for a file without them: ask the file.
    if (file.hasID3v1Tag()) {
        tags.hasV1 = true;
        tags.v1 = fieldsOf(*file.ID3v1Tag());
    }
    if (file.hasID3v2Tag()) {
        const TagLib::ID3v2::Tag* v2 = file.ID3v2Tag();
        tags.hasV2 = true;
        tags.v2 = fieldsOf(*v2);
        for (const TagLib::ID3v2::Frame* frame : v2->frameList()) {
            TagFrame entry;
            entry.id = std::string(frame->frameID().data(), frame->frameID().size());
            // Only frames whose identifier starts with T carry a text value; others are listed by
            // identifier alone.
            entry.isText = !entry.id.empty() && entry.id[0] == 'T';
            if (entry.isText) entry.text = fromTag(frame->toString());
            tags.frames.push_back(std::move(entry));
        }
    }
    return true;
}

bool mp3_writeTags(const std::string& path, const TagWrite& write, std::string& error) {
    if (!sizeAllowed(path, error)) return false;
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error = "file not readable:\r" + path;
        return false;
    }
    // The tag library rewrites the copy in memory; the file itself changes only by the rename
    // of a complete new file.
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
    bytes.clear();
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), true);
    if (!file.isValid() || !file.audioProperties()) {
        error = notMpeg(path);
        return false;
    }
    // Passing true makes a version 2 tag when the file has none; the dropped frames go before the
    // five fields are set, so the fields always end up with their new values.
    TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
    for (const std::string& id : write.dropIds)
        v2->removeFrames(TagLib::ByteVector(id.data(), static_cast<unsigned int>(id.size())));
    setFields(*v2, write.fields);
    int tagTypes = TagLib::MPEG::File::ID3v2;
    // An existing version 1 tag is kept in step with the new fields; without one it is made only
    // on request.
    if (file.hasID3v1Tag() || write.createV1) {
        setFields(*file.ID3v1Tag(true), write.fields);
        tagTypes |= TagLib::MPEG::File::ID3v1;
    }
    // A version 2.3 tag stays 2.3: older players read no other.
    const TagLib::ID3v2::Version version =
        v2->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
    // Any other version is saved as 2.4; StripNone keeps the tag types not being saved.
    if (!file.save(tagTypes, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate)) {
        error = "tags not written:\r" + path;
        return false;
    }
    const TagLib::ByteVector* data = stream.data();
    if (!readsBack(*data, write.fields)) {
        error = "tags not written: the file's tag is damaged:\r" + path;
        return false;
    }
    std::string reason;
    // Only this step touches the disk; every earlier failure returns with the file unchanged.
    if (!writeFileAtomically(path, std::string(data->data(), data->size()), &reason)) {
        error = "tags not written: " + reason + "\r" + path;
        return false;
    }
    return true;
}

std::vector<std::string> frameListing(const std::vector<TagFrame>& frames) {
    std::vector<std::string> lines;
    for (const TagFrame& frame : frames)
        lines.push_back(frame.id + "  =  " + (frame.isText ? frame.text : std::string("[...]")));
    // Sorted by whole line, so frames appear by identifier rather than in file order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace quib
