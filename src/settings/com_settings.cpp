/*
 * Moves the port list and chosen index between a ComSettings and an IniFile; one writer fills the
 * in-memory file and, given a path, a fresh load of the disk file.
 */
#include "settings/com_settings.h"

namespace quib {

namespace {

void writeTo(const ComSettings& com, IniFile& ini) {
    ini.writeSectionKeys("COM", com.ports);
    ini.writeInteger("StartUp", "comPos", com.comPos);
}

}  // namespace

std::string ComSettings::chosen() const {
    return comPos >= 0 && comPos < static_cast<int>(ports.size())
               ? ports[static_cast<size_t>(comPos)]
               : std::string();
}

ComSettings loadComSettings(const IniFile& ini) {
    ComSettings com;
    com.ports = ini.sectionKeys("COM");
    com.comPos = ini.readInteger("StartUp", "comPos", -1);
    return com;
}

void saveComSettings(const ComSettings& com, IniFile& ini, const std::string& path) {
    writeTo(com, ini);
    if (path.empty()) return;
    IniFile disk;
    // A missing or unreadable disk file leaves this object empty, so the saved file then holds
    // only these keys.
    disk.load(path);
    writeTo(com, disk);
    disk.save(path);
}

}  // namespace quib
