/*
 * Loads and saves the Settings struct from and to an IniFile through a single key table.
 * forEachKey calls a visitor with section, key, a reference to the field and a write flag. Reader
 * replaces each field with the file's value, using the field's current value as the fallback.
 * Writer stores only the fields whose flag is true, so keys flagged false are read on load but
 * never written back, and saving leaves whatever the file already holds for them.
 */
#include "settings/settings.h"

namespace quib {

namespace {

// One table drives both directions, so a key cannot be read under one name and written
// under another.
template <typename Visit>
void forEachKey(Settings& s, Visit visit) {
    // The order here is the order in which missing sections and keys are appended when saving into
    // a file that lacks them.
    visit("StartUp", "lasttree", s.lasttree, true);
    visit("StartUp", "quibVw", s.quibVw, true);
    visit("StartUp", "treeWp", s.treeWp, true);
    visit("StartUp", "MaxSize", s.maxSize, true);
    visit("StartUp", "Top", s.top, true);
    visit("StartUp", "Left", s.left, true);
    visit("StartUp", "Height", s.height, true);
    visit("StartUp", "Width", s.width, true);
    visit("StartUp", "eSplit", s.eSplit, true);
    visit("StartUp", "eTop", s.eTop, false);
    visit("StartUp", "eLeft", s.eLeft, false);
    visit("StartUp", "eHeight", s.eHeight, false);
    visit("StartUp", "eWidth", s.eWidth, false);
    visit("StartUp", "eMaxSize", s.eMaxSize, false);
    visit("StartUp", "delCheck", s.delCheck, true);
    visit("StartUp", "bkUpDrive", s.bkUpDrive, true);
    visit("StartUp", "cookies", s.cookies, true);
    visit("StartUp", "redir", s.redir, true);
    visit("StartUp", "agent", s.agent, true);
    visit("StartUp", "defTarget", s.defTarget, true);
    visit("StartUp", "down", s.down, true);
    visit("StartUp", "fetchTimeLimit", s.fetchTimeLimit, true);
    visit("StartUp", "fetchMinSpeed", s.fetchMinSpeed, true);
    visit("StartUp", "comPos", s.comPos, true);
    visit("Font", "color", s.fontColor, true);
    visit("Font", "size", s.fontSize, true);
    visit("Font", "name", s.fontName, true);
    visit("Font", "bold", s.fontBold, true);
    visit("Font", "italic", s.fontItalic, true);
    visit("Font", "sideWindows", s.fontSideWindows, true);
    visit("Options", "kbENG", s.kbENG, true);
    visit("Options", "kbENGuser", s.kbENGuser, true);
    visit("Options", "hideInfo", s.hideInfo, true);
    visit("Options", "hideV8E", s.hideV8E, true);
    visit("Options", "showTime", s.showTime, true);
    visit("Options", "F2", s.f2EditStartEnd, true);
    visit("Options", "iconChangeDlg", s.iconChangeDlg, true);
    visit("Options", "wpPraefix", s.wpPraefix, true);
    visit("Options", "wpDomain", s.wpDomain, true);
    visit("Options", "wpWikiLink", s.wpWikiLink, true);
    visit("Options", "wpWikiLinkHost", s.wpWikiLinkHost, true);
    visit("Options", "wpWikiLink2", s.wpWikiLink2, true);
    visit("Options", "speed", s.speed, true);
    visit("Options", "delay", s.delay, true);
    visit("Options", "autosave", s.autosave, true);
    visit("Options", "scheide", s.scheide, true);
    visit("Options", "snd", s.snd, true);
    visit("Options", "sndEx", s.sndEx, true);
    visit("Options", "sndLow", s.sndLow, true);
    visit("Options", "sndx", s.sndx, true);
    visit("Options", "sndSys", s.sndSys, true);
    visit("Options", "treeMenu", s.treeMenu, true);
    visit("Options", "dotLines", s.dotLines, true);
    visit("Options", "searchIndex", s.searchIndex, true);
    visit("Options", "searchAsYouType", s.searchAsYouType, true);
    visit("SearchEngine", "active", s.activeEngine, true);
}

struct Reader {
    const IniFile& ini;
    // The field's own value is the fallback, so a missing or unreadable key keeps the value the
    // field had before the call.
    void operator()(const char* sec, const char* key, std::string& v, bool) const {
        v = ini.readString(sec, key, v);
    }
    void operator()(const char* sec, const char* key, int& v, bool) const {
        v = ini.readInteger(sec, key, v);
    }
    void operator()(const char* sec, const char* key, bool& v, bool) const {
        v = ini.readBool(sec, key, v);
    }
};

// The overload is picked by the field's type: an int is written as decimal text and a bool as "1"
// or "0".
struct Writer {
    IniFile& ini;
    void operator()(const char* sec, const char* key, const std::string& v, bool w) const {
        if (w) ini.writeString(sec, key, v);
    }
    void operator()(const char* sec, const char* key, int v, bool w) const {
        if (w) ini.writeInteger(sec, key, v);
    }
    void operator()(const char* sec, const char* key, bool v, bool w) const {
        if (w) ini.writeBool(sec, key, v);
    }
};

}  // namespace

// Each field resolves to a Reader overload by its type, so adding a field of a type with no
// matching overload fails to compile.
void loadSettings(const IniFile& ini, Settings& settings) { forEachKey(settings, Reader{ini}); }

void saveSettings(const Settings& settings, IniFile& ini) {
    // forEachKey takes a non-const Settings, so saving visits a copy and the caller's settings are
    // never touched.
    Settings copy = settings;
    forEachKey(copy, Writer{ini});
}

// Overwrites four of the page-analysis options with a default-constructed Settings' values,
// whatever the file held; wpDomain is left as it is.
void writePageAnalysisDefaults(IniFile& ini) {
    Settings defaults;
    ini.writeString("Options", "wpPraefix", defaults.wpPraefix);
    ini.writeString("Options", "wpWikiLink", defaults.wpWikiLink);
    ini.writeString("Options", "wpWikiLinkHost", defaults.wpWikiLinkHost);
    ini.writeString("Options", "wpWikiLink2", defaults.wpWikiLink2);
}

}  // namespace quib
