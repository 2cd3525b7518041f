#pragma once
#include <string>

class QWidget;

namespace quib::ui {

// The dialog "Replace": "Original ( ! case-sensitiv):" and "Replace with:", both starting
// with `original`. OK is enabled only while both are filled and differ. False for Cancel.
bool askReplaceTexts(QWidget* parent, std::string& original, std::string& replacement);

// The dialog "Suche: Elemente" for an item of type `type` with its type chars and stored
// text: the search text the user built ("+ " or "! " in front for the key and human
// searches), or empty when cancelled.
std::string askElementSearch(QWidget* parent, int type, const std::string& typeChars,
                             const std::string& text);

}  // namespace quib::ui
