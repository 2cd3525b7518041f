/*
 * Measures the volume a path lies on. statvfs gives the sizes, statfs gives a type name and stat
 * gives the device. The mount point is found by walking upwards while the device stays the same,
 * and the label and UUID come from the block-device links in /dev/disk whose device matches.
 * SettableVolumes answers from figures registered for the longest enclosing folder and falls back
 * to the real measurement otherwise.
 */
#include "platform/volumes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>

namespace quib {

namespace {

// Unlisted magic numbers come back in hex, e.g. 0x1234 gives "0x1234".
std::string fileSystemName(unsigned long magic) {
    switch (magic) {
        case 0x4d44:
            return "vfat";
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs";
        case 0x9123683E:
            return "btrfs";
        case 0x58465342:
            return "xfs";
        case 0x5346544e:
            return "ntfs";
        case 0x2011BAB0:
            return "exfat";
        case 0x65735546:
            return "fuse";
        case 0x794c7630:
            return "overlay";
        case 0x6969:
            return "nfs";
        default:
            break;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%lx", magic);
    return hex;
}

// The links of /dev/disk/by-label and by-uuid escape blanks and slashes as \xHH.
std::string unescaped(const std::string& name) {
    // A \xHH escape spans four characters; `i += 3` plus the loop's ++i steps past them, so
    // "My\x20Disk" becomes "My Disk".
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The name under which /dev/disk/<folder> lists the block device `device`, or "-".
std::string diskName(const char* folder, dev_t device) {
    // stat follows each link to its device node, and a node whose st_rdev equals the path's st_dev
    // matches. The first match wins; a missing folder or no match gives "-".
    const std::string base = std::string("/dev/disk/") + folder;
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return "-";
    std::string found = "-";
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        struct stat st {};
        if (::stat((base + "/" + e->d_name).c_str(), &st) == 0 && S_ISBLK(st.st_mode) &&
            st.st_rdev == device) {
            found = unescaped(e->d_name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

// If any of the three calls fails, the result keeps known false, zero sizes and "-" for the label
// and serial.
VolumeInfo PosixVolumes::volumeOf(const std::string& osPath) {
    VolumeInfo v;
    struct stat st {};
    struct statvfs vfs {};
    struct statfs fs {};
    if (::stat(osPath.c_str(), &st) != 0 || ::statvfs(osPath.c_str(), &vfs) != 0 ||
        ::statfs(osPath.c_str(), &fs) != 0)
        return v;
    v.known = true;
    v.blockSize = vfs.f_frsize;
    // Sizes are fragment counts times f_frsize: 1000 blocks of 4096 bytes give 4096000.
    v.totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    v.freeBytes = static_cast<uint64_t>(vfs.f_bfree) * vfs.f_frsize;
    v.availableBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    v.fileSystem = fileSystemName(static_cast<unsigned long>(fs.f_type));
    v.device = st.st_dev;
    // The mount point is the highest folder above the path still on the same device.
    std::string at = osPath;
    while (at.size() > 1 && at.back() == '/') at.pop_back();
    // For "/mnt/stick/a" on the stick, the parent "/mnt/stick" shares its device and becomes `at`,
    // while "/mnt" does not, so the mount point is "/mnt/stick". At "/" the parent equals `at`,
    // which ends the walk.
    for (;;) {
        const size_t slash = at.find_last_of('/');
        if (slash == std::string::npos) break;
        const std::string parent = slash == 0 ? "/" : at.substr(0, slash);
        struct stat up {};
        if (parent == at || ::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
        at = parent;
    }
    v.mountPoint = at.empty() ? "/" : at;
    v.label = diskName("by-label", st.st_dev);
    v.serial = diskName("by-uuid", st.st_dev);
    return v;
}

// gethostname gets one byte less than the zeroed buffer, so even a truncated name stays
// terminated; the result is then cut to 16 characters.
std::string PosixVolumes::computerName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "-";
    return std::string(name).substr(0, 16);
}

// A folder matches only at a path boundary: "/tmp/a" covers "/tmp/a" and "/tmp/a/b" but not
// "/tmp/ab". When several folders match, the longest wins.
VolumeInfo SettableVolumes::volumeOf(const std::string& osPath) {
    const VolumeInfo* best = nullptr;
    std::string bestFolder;
    for (const auto& [folder, info] : m_set) {
        const bool inside =
            osPath.rfind(folder, 0) == 0 && (osPath.size() == folder.size() ||
                                             folder.back() == '/' || osPath[folder.size()] == '/');
        if (inside && (!best || folder.size() > bestFolder.size())) {
            best = &info;
            bestFolder = folder;
        }
    }
    if (!best) return PosixVolumes::volumeOf(osPath);
    VolumeInfo v = *best;
    // Registered figures without a mount point take the registered folder as their mount point.
    if (v.mountPoint.empty()) v.mountPoint = bestFolder;
    return v;
}

}  // namespace quib
