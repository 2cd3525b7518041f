#pragma once
#include <string>
#include <vector>

class QWidget;

namespace quib::ui {

// The "Edit Recorder View": a modal window listing the redo and undo records, one a line,
// closed by "close view" or Escape.
void showEditRecorderView(QWidget* parent, const std::vector<std::string>& lines);

}  // namespace quib::ui
