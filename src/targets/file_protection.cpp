#include "targets/file_protection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_paths.h"
#include "platform/posix_files.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

bool protectedExtension(const std::string& ext) {
    return ext == ".dll" || ext == ".sys" || ext == ".ocx" || ext == ".vxd" || ext == ".cpl";
}

// Not writable by the user. The superuser may write anything, so for it the owner's write
// bit tells whether the file was meant to be read-only. A link's own permission bits mean
// nothing; what counts for it is its folder.
bool isReadOnly(const std::string& path) {
    const std::string os = toOsPath(path);
    if (::geteuid() != 0) return ::access(os.c_str(), W_OK) != 0;
    struct stat st {};
    return ::stat(os.c_str(), &st) != 0 || !(st.st_mode & S_IWUSR);
}

}  // namespace

bool file_mayChange(const std::string& path, const std::string& verb, Ui& ui) {
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing) return false;
    const std::string name = fileNamePart(path);
    const bool readOnly = kind != PathKind::Link && isReadOnly(path);
    const std::string ext = lowerExtension(path);
    if (readOnly || (!name.empty() && name[0] == '.') || kind == PathKind::Other ||
        protectedExtension(ext)) {
        ui.beep();
        ui.message("quIb do not move, change or delete readOnly, hidden or system files");
        return false;
    }
    if (isFileInUse(path)) {
        ui.beep();
        ui.message("File cannot changed (maybe open?)");
        return false;
    }
    if (ext == ".exe" || ext == ".ini")
        return ui.ask(
                   path + "\r\rThese file are a program file !\r\rYou are sure to " + verb + " ?",
                   "File " + verb + "?", Buttons::YesNo, Answer::No) == Answer::Yes;
    return true;
}

}  // namespace quib
