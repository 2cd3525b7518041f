#pragma once
// Starting a program file the user chose to run: directly, never through a shell command
// line, in its own folder, detached from this process so that it outlives the window.
#include <string>

namespace quib {

// Starts `path` (Windows-1252, absolute) with no arguments, its folder as the working folder.
// A script without execute permission is run by the interpreter its "#!" line names. Empty
// when the program started; otherwise why not, in English ("Permission denied").
std::string startProgram(const std::string& path);

}  // namespace quib
