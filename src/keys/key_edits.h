#pragma once
// The in-place editor's key commands: they turn the selected part of the edit text (type
// chars, two blanks, item text) into a key. The edit is then committed as any other edit.
#include <cstddef>
#include <optional>
#include <string>

namespace quib {

enum class KeyEditCommand {
    UseAsKey,     // "use as key (::)": the selection becomes selection + ":: "
    AddEndAsKey,  // "add end as key": text + "  // " + selection + ":: "
    AddLeadAsKey  // "add lead as key": the key goes in front, after a leading date stamp
};

struct KeyEdit {
    std::string text;
    size_t caret = 0;  // where the caret goes: after the inserted key
};

// The edit text after `command` on the selection [selStart, selStart + selLength) of `text`
// (byte positions, Windows-1252). A trailing "::" of the selection is dropped for the last
// two commands. Nothing when the selection holds no more than blanks.
//
// "add lead as key" puts the key after a dotted date stamp (".26.1211", also with ":hhmm" and
// ":ss") when it is the first or second word after the type chars: the text up to the stamp
// and a blank, "- ", the key, "::  -  " and the rest without its leading "- ". Otherwise the
// key follows the type chars (the first two characters, three when the third is a blank).
std::optional<KeyEdit> keyEdit(KeyEditCommand command, const std::string& text, size_t selStart,
                               size_t selLength);

}  // namespace quib
