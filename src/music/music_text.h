#pragma once
// The music item text and what is made of it: the tag values it stands for, the file name
// it asks for, and the fields of the tag editor. The layout (separators exact):
//   artist " - ." year " - " album ":    -" track "-  " title "  - (" m:ss ") - " rank
//   " - // " additions
// Texts are Windows-1252.
#include <string>

#include "files/music/mp3_tags.h"

namespace quib {

// The tag values of a music item text (an artist after the date a paste puts in front, as in
// ".26.1213 - Beatles", is the name alone). False with `error` set to the message the user gets
// ("Album end label not found: ':    -'\r\rin: " + text, ...).
bool parseMusicText(const std::string& text, TagFields& values, std::string& error);

// The file name `format` asks for: the labels "<artist>", "<year>", "<album>", "<track>" and
// "<title>" replaced by the values, then every character a file name cannot hold and every
// "." replaced by "_".
std::string wantedFileName(const std::string& format, const TagFields& values);

// The tag editor's fields of a music item text.
struct EditorFields {
    enum Field { Name, First, Year, Set, Track, Title, Time, Rank, Adds, Count };
    std::string value[Count];
    bool missing[Count] = {};  // the separator was not found: the field keeps its preset
};
EditorFields editorFields(const std::string& text);
// The item text the fields make.
std::string editorText(const EditorFields& fields);
// What a button takes of the text selected for `field`: trimmed, with the field's own
// separator characters cut off (Name a trailing ",", Year a leading ".", ...).
std::string takeSelection(EditorFields::Field field, const std::string& selected);

}  // namespace quib
