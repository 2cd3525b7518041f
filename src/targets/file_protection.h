#pragma once
// The protection check before a file is moved, renamed or deleted: program and system files
// stay where they are. On Linux a read-only file is one the user may not write, a hidden file
// one whose name starts with ".", and a system file anything that is not a plain file, a
// folder or a symbolic link (devices, pipes, sockets).
#include <string>

namespace quib {

class Ui;

// True when the file at `path` may be changed; `verb` ("move", "rename", "delete") goes into
// the question asked for a program file. A missing file is refused without a message.
bool file_mayChange(const std::string& path, const std::string& verb, Ui& ui);

}  // namespace quib
