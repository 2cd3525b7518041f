#pragma once
#include <string>

namespace quib {

// The per-store values kept in the fifteen rows of quIbTab, as the main window holds them.
// DB_open fills what it restores (the rules are in Store::DB_open); DB_close writes them back
// after StoreHooks::collectSettingsRows has put the window's current values in.
struct StoreSettingsRows {
    int version = 0;         // row 1
    int selected = 1;        // row 2: ix of the selected item
    bool maximized = false;  // row 3
    int split = 0;           // row 4: tree width in percent of the window width
    int left = 0;            // rows 5-8: the window's normal bounds
    int top = 0;
    int width = 0;
    int height = 0;
    std::string hotNotes;  // row 9: the notes window's text
    bool hotNotesModified = false;
    int resSplit = 0;   // row 10: width of the right-hand search result list
    int notesLeft = 0;  // rows 11-14: the notes window's bounds
    int notesTop = 0;
    int notesWidth = 0;
    int notesHeight = 0;
    std::string lastExportFolder;  // row 15: folder of the last tree-page export
};

}  // namespace quib
