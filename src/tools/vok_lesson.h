#pragma once
// A lesson of the vocabulary trainer: the definition lines ("left == right") of a lesson
// item's children, cleaned into question and answer sides. The cleaning takes off a tag all
// left sides share, a trailing date note of a right side ("... // .09.1018") and bracketed
// remarks, which are kept apart for the left sides. Texts are Windows-1252.
#include <string>
#include <vector>

namespace quib {

class MessageSink;

// One definition line with the ix of the item that holds it.
struct LessonLine {
    std::string text;
    int ix = 0;
};

// The pairs of a lesson; index i of every list is pair i.
struct Lesson {
    std::vector<LessonLine> sourceLines;
    std::vector<std::string> leftTexts;
    std::vector<std::string> rightTexts;
    std::vector<std::string> leftRemarks;  // brackets included, joined without separators

    int size() const { return static_cast<int>(sourceLines.size()); }
};

// Reads the pairs of `lines` into `lesson`. False with fewer than two pairs; with exactly one
// the user is told so through `messages`.
bool readLesson(const std::vector<LessonLine>& lines, Lesson& lesson, MessageSink& messages);

// The cleaning steps, one side at a time (exposed for the tests).
// Cuts a trailing date note ("// .09.1018") off a right side; true when it did.
bool cutDateNote(std::string& side);
// Takes the bracketed remarks out of `side`; they are appended to `remarks`.
void takeRemarks(std::string& side, std::string& remarks);

}  // namespace quib
