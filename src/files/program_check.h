#pragma once
// Whether handing a file to the desktop would run a program: the desktop starts executables,
// launchers and scripts instead of showing them, so a download must not reach it unasked.
#include <string>

namespace quib {

// True for a ".desktop" launcher, a file that starts with "#!" or an executable's magic
// number (ELF), the usual script and installer extensions, and a file without an extension
// that has an execute permission bit. Folders are not programs.
bool isProgramFile(const std::string& path);

// "<path> is a program. Run it?"
std::string runProgramQuestion(const std::string& path);

}  // namespace quib
