#pragma once
// What the system says about the mounted volume a path lies on: its size and free space
// (statvfs), the kind of file system (statfs), the device that tells two volumes apart, and
// the label and serial the desktop shows for it. The backup asks these of its source and its
// backup root; tests set them for folders of a temp tree, which all lie on one real volume.
// Paths here are the operating system's own bytes (UTF-8), not Windows-1252.
#include <cstdint>
#include <map>
#include <string>

namespace quib {

struct VolumeInfo {
    bool known = false;      // false when the path could not be measured
    uint64_t blockSize = 0;  // the allocation unit (f_frsize); 0 when unknown
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;       // free for the superuser
    uint64_t availableBytes = 0;  // free for this user
    std::string fileSystem;       // "ext4", "vfat", "tmpfs" ... or the magic number in hex
    uint64_t device = 0;          // st_dev: equal on one volume, different across volumes
    std::string mountPoint;       // the folder the volume is mounted on
    std::string label = "-";      // "-" when the volume has none or it cannot be found
    std::string serial = "-";     // the file system's UUID as the system lists it, or "-"

    // FAT keeps local times with two-second steps, so its copies differ by the DST hour.
    bool isFat() const { return fileSystem == "vfat" || fileSystem == "msdos"; }
};

class Volumes {
public:
    virtual ~Volumes() = default;
    virtual VolumeInfo volumeOf(const std::string& osPath) = 0;
    // The host name, at most 16 characters; "-" when unknown.
    virtual std::string computerName() = 0;
};

// The real volumes, through statvfs, statfs, stat and /dev/disk/by-label, by-uuid.
class PosixVolumes : public Volumes {
public:
    VolumeInfo volumeOf(const std::string& osPath) override;
    std::string computerName() override;
};

// The real volumes, except below the folders a test set: a path inside such a folder (the
// longest one wins) gets that folder's figures, so one temp tree can play a full FAT stick
// beside a native disk.
class SettableVolumes : public PosixVolumes {
public:
    void set(const std::string& osFolder, const VolumeInfo& info) { m_set[osFolder] = info; }
    void setComputerName(const std::string& name) { m_name = name; }
    VolumeInfo volumeOf(const std::string& osPath) override;
    std::string computerName() override {
        return m_name.empty() ? PosixVolumes::computerName() : m_name;
    }

private:
    std::map<std::string, VolumeInfo> m_set;
    std::string m_name;
};

}  // namespace quib
