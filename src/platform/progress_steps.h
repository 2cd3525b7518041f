#pragma once
// The step check of a long loop: the window repaints and takes input between two steps, and
// the loop ends when the user cancelled the progress window in the meantime.
#include "platform/ui.h"

namespace quib {

// Lets the window take input, then tells whether the user has cancelled the progress
// window (or closed it). Events come first, so a cancel clicked just now ends the loop at
// this step rather than one step later.
inline bool stepCancelled(Ui& ui) {
    ui.processEvents();
    return ui.progressCancelled();
}

}  // namespace quib
