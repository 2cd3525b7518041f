#pragma once
// The lists of files by their use in the store: which files of the target folder no item
// refers to (as a flat list of paths, or as a typed and titled tree list grouped by date),
// and which referenced files are missing. Every list is a text for the clipboard and a
// message with its counts. Paths and texts are Windows-1252.
#include <string>
#include <vector>

#include "util/date_time.h"

namespace quib {

class FileRecognizer;
class Store;
class TxCharList;

struct FileListResult {
    bool ok = false;      // false: `message` says why there is no list
    std::string text;     // the list for the clipboard, lines joined by CR LF
    std::string message;  // the box shown afterwards
    int count = 0;        // files listed
};

// The plain files directly in `folder` (no folders, links, hidden or system files), sorted
// full paths. False when the folder cannot be read.
bool plainFilesOf(const std::string& folder, std::vector<std::string>& out);

// The files of `folder` whose full path no string of the store equals.
// `tree`: each file with its date-stamped, recognised title, grouped by date, ready to be
// read as tree text (`recognizer` and `types` are used only then).
FileListResult unreferencedFiles(Store& store, const std::string& folder, bool tree,
                                 const DateTime& now, FileRecognizer* recognizer,
                                 const TxCharList* types);

// The found/missing report over a list of paths (a path with an anchor counts as found when
// its file exists).
FileListResult referencedFilesReport(std::vector<std::string> paths);

// The strings of the store that are `folder` itself or a file directly in it (letter case
// ignored), for the found/missing report of the target folder.
FileListResult referencedInFolder(Store& store, const std::string& folder);

// The file items of the store on `drive` whose files are missing.
FileListResult missingAtDrive(Store& store, const std::string& drive);

}  // namespace quib
