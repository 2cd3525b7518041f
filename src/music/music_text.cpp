/*
 * Reads and writes the music item text by its fixed separators. parseMusicText finds each
 * separator from where the last field ended and gives the tag values, which wantedFileName puts
 * into a name format. editorFields splits a text into the editor's fields, with presets for those
 * it cannot find, and editorText joins them back. takeSelection cleans a selected text for one
 * field.
 */
#include "music/music_text.h"

#include "util/text_checks.h"

namespace quib {

namespace {

bool failed(std::string& error, const std::string& message, const std::string& text) {
    error = message + "\r\rin: " + text;
    return false;
}

bool followedBy(const std::string& text, size_t at, const char* label) {
    // The at <= size check keeps compare from throwing when a field runs past the end; exactly at
    // the end it compares an empty tail and fails.
    return at <= text.size() && text.compare(at, std::string(label).size(), label) == 0;
}

std::string withoutLeadingZeros(const std::string& digits) {
    // All zeros give an empty text: "00" becomes "" and "07" becomes "7".
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// A pasted file's item starts with the file's date (".26.1213 - "): it is no part of the
// artist a tag should get.
std::string withoutDateStamp(const std::string& artist) {
    // For ".26.1213 - Beatles" the dots sit at 0 and 3, the digits at 1-2 and 4-7, " - " at 8-10,
    // and "Beatles" is what follows.
    if (artist.size() < 11 || artist[0] != '.' || artist[3] != '.' ||
        artist.compare(8, 3, " - ") != 0 || !isDigitText(artist.substr(1, 2)) ||
        !isDigitText(artist.substr(4, 4)))
        return artist;
    return trimmed(artist.substr(11));
}

std::string cutFront(std::string text, char c) {
    while (!text.empty() && text.front() == c) text.erase(0, 1);
    return text;
}

std::string cutBack(std::string text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

}  // namespace

bool parseMusicText(const std::string& text, TagFields& values, std::string& error) {
    values = TagFields{};
    const size_t yearStart = text.find(" - .");
    if (yearStart == std::string::npos)
        return failed(error, "Year start label not found: ' - .'", text);
    values.artist = withoutDateStamp(trimmed(text.substr(0, yearStart)));
    if (values.artist == "no artist") values.artist.clear();

    // For "Beatles - .1969 - Abbey Road:    -01-  Something  - (3:03)": yearStart is 7, the year
    // "1969" starts at 11, the album at 18, the track "01" six past ":    -", and the title five
    // past the track.
    const size_t year = yearStart + 4;
    if (!followedBy(text, year + 4, " - ") || text.size() < year + 4)
        return failed(error, "Year end label not found: ' - '", text);
    values.year = text.substr(year, 4);
    if (values.year == "????") {
        values.year.clear();
    } else if (!isDigitText(values.year)) {
        return failed(error, "Illegal non numeric year: '" + values.year + "'", text);
    }

    const size_t album = year + 7;
    const size_t albumEnd = text.find(":    -", album);
    if (albumEnd == std::string::npos)
        return failed(error, "Album end label not found: ':    -'", text);
    values.album = trimmed(text.substr(album, albumEnd - album));
    if (values.album == "no album") values.album.clear();

    const size_t track = albumEnd + 6;
    if (!followedBy(text, track + 2, "-  ") || text.size() < track + 2)
        return failed(error, "Track end label not found: '-  '", text);
    const std::string trackText = text.substr(track, 2);
    if (!isDigitText(trackText))
        return failed(error, "Illegal non numeric track: '" + trackText + "'", text);
    values.track = withoutLeadingZeros(trackText);

    const size_t title = track + 5;
    const size_t titleEnd = text.find("  - (", title);
    if (titleEnd == std::string::npos)
        return failed(error, "Title end label not found: '  - ('", text);
    values.title = trimmed(text.substr(title, titleEnd - title));
    return true;
}

std::string wantedFileName(const std::string& format, const TagFields& values) {
    const std::pair<const char*, const std::string*> labels[] = {
        {"<artist>", &values.artist}, {"<year>", &values.year},   {"<album>", &values.album},
        {"<track>", &values.track},   {"<title>", &values.title},
    };
    std::string name = format;
    for (const auto& [label, value] : labels) {
        const std::string key = label;
        // The search resumes after the inserted value, so a value holding its own label is not
        // replaced again; a later label's pass still sees it.
        for (size_t at = name.find(key); at != std::string::npos;
             at = name.find(key, at + value->size()))
            name.replace(at, key.size(), *value);
    }
    // Runs after the labels, so characters from both the values and the format text are replaced:
    // "Mr. X" gives "Mr_ X".
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|.").find(c) != std::string_view::npos) c = '_';
    return name;
}

EditorFields editorFields(const std::string& text) {
    using F = EditorFields;
    EditorFields fields;
    // Presets are in Field order; a field keeps its preset when its separator is not found.
    const char* presets[F::Count] = {"",        "",      "????",    "no album", "00",
                                     "unknown", "00:00", "mur.nil", "mp3:XXX"};
    for (int i = 0; i < F::Count; ++i) fields.value[i] = presets[i];

    size_t setStart = 0;
    const size_t yearStart = text.find(" - .");
    if (yearStart == std::string::npos) {
        fields.missing[F::Name] = fields.missing[F::First] = fields.missing[F::Year] = true;
    } else {
        const std::string artist = trimmed(text.substr(0, yearStart));
        const size_t comma = artist.find(", ");
        // "Lennon, John" gives Name "Lennon" and First "John"; with no ", " the whole artist is
        // the Name.
        fields.value[F::Name] = artist.substr(0, comma);
        fields.value[F::First] =
            comma == std::string::npos ? "" : trimmed(artist.substr(comma + 2));
        fields.value[F::Year] = text.substr(yearStart + 4, 4);
        // The min keeps the next search and followedBy inside the text when it ends within the
        // year; the year itself is copied unchecked.
        setStart = std::min(text.size(), yearStart + 4 + 4);
        if (followedBy(text, setStart, " - ")) setStart += 3;
    }

    size_t titleStart = 0;
    const size_t setEnd = text.find(":    -", setStart);
    if (setEnd == std::string::npos) {
        fields.missing[F::Set] = fields.missing[F::Track] = true;
    } else {
        fields.value[F::Set] = trimmed(text.substr(setStart, setEnd - setStart));
        fields.value[F::Track] = text.substr(setEnd + 6, 2);
        titleStart = std::min(text.size(), setEnd + 8);
        if (followedBy(text, titleStart, "-  ")) titleStart += 3;
    }

    // The title ends at " - (", one blank fewer than the parser's separator, and trim drops the
    // other. When ") " does not follow, title and time are both marked missing.
    const size_t timeStart = text.find(" - (", titleStart);
    const size_t timeEnd = timeStart == std::string::npos ? timeStart : text.find(") ", timeStart);
    if (timeEnd == std::string::npos) {
        fields.missing[F::Title] = fields.missing[F::Time] = true;
    } else {
        fields.value[F::Title] = trimmed(text.substr(titleStart, timeStart - titleStart));
        fields.value[F::Time] = text.substr(timeStart + 4, timeEnd - timeStart - 4);
    }

    const size_t rank = text.find(" - mur.");
    if (rank == std::string::npos) {
        fields.missing[F::Rank] = true;
    } else {
        // The rank starts at "mur." and runs to the next blank: " - mur.5 - " gives "mur.5".
        const size_t end = text.find(' ', rank + 3);
        fields.value[F::Rank] =
            text.substr(rank + 3, end == std::string::npos ? end : end - rank - 3);
    }

    // Everything after the first " // " anywhere in the text is the additions, trimmed.
    const size_t adds = text.find(" // ");
    if (adds == std::string::npos)
        fields.missing[F::Adds] = true;
    else
        fields.value[F::Adds] = trimmed(text.substr(adds + 4));
    return fields;
}

std::string editorText(const EditorFields& fields) {
    using F = EditorFields;
    const auto& v = fields.value;
    std::string artist = v[F::Name];
    // The ", " goes in only with a first name, matching the split in editorFields.
    if (!v[F::First].empty()) artist += ", " + v[F::First];
    return artist + " - ." + v[F::Year] + " - " + v[F::Set] + ":    -" + v[F::Track] + "-  " +
           v[F::Title] + "  - (" + v[F::Time] + ") - " + v[F::Rank] + " - // " + v[F::Adds];
}

std::string takeSelection(EditorFields::Field field, const std::string& selected) {
    using F = EditorFields;
    // The text is trimmed both before and after the cut: a Track selection "- 07 -" gives "07",
    // and a Time "(3:03)" gives "3:03".
    std::string text = trimmed(selected);
    switch (field) {
        case F::Name:
            text = cutBack(text, ',');
            break;
        case F::Year:
            text = cutFront(text, '.');
            break;
        case F::Set:
            text = cutBack(text, ':');
            break;
        case F::Track:
            text = cutBack(cutFront(text, '-'), '-');
            break;
        case F::Time:
            text = cutBack(cutFront(text, '('), ')');
            break;
        case F::Adds:
            text = cutFront(text, '/');
            break;
        // First, Title and Rank are only trimmed.
        default:
            break;
    }
    return trimmed(text);
}

}  // namespace quib
