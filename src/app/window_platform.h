#pragma once
// What a main window core is given and how its start-up ends.
#include "model/file_icon_index.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/instances.h"
#include "platform/pictures.h"
#include "platform/shell.h"
#include "platform/ui.h"

namespace quib {

// How start-up ended: go on with the window, or close it (an illegal start parameter, or
// another instance already shows the store and was brought to the front).
enum class StartResult { Run, Close };

// The platform services a main window needs; all must outlive the Txp1.
struct Platform {
    Ui& ui;
    Shell& shell;
    Clock& clock;
    Instances& instances;
    FileIconSource* fileIcons = nullptr;
    Clipboard* clipboard = nullptr;  // none: one of its own, in memory
    Pictures* pictures = nullptr;    // none: pictures cannot be read
};

}  // namespace quib
