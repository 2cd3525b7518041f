/*
 * Keeps the tree page options table in option order and turns options into and out of ini files.
 * startValues uses the start column. boardOptionsFrom reads every key, falling back to the board
 * default. exportOptionsFrom lays the file over the current options but leaves kNotRead options as
 * they were. optionsFileText writes every key as =1 or =0. Both read functions refuse a missing or
 * oversized file before parsing it.
 */
#include "page/t2h_options.h"

#include "settings/ini_file.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Marks options an options file never sets during export; their current value is kept.
constexpr int kNotRead = -1;

// key, caption, start, export default, board default; in option order.
constexpr T2hOptionInfo kTable[kT2hOptionCount] = {
    {"flat", "Flat Mode", true, 0, false},
    {"complete", "Complete", true, 0, true},
    {"asfile", "As File", true, kNotRead, true},
    {"openfile", "Open File", true, 1, true},
    {"setrobots", "Robots Meta", true, 1, true},
    {"index", "Index Meta", true, 1, true},
    {"follow", "Follow Meta", true, 1, true},
    {"icons", "txIcons", true, 1, true},
    {"link2Org", "IconLinkAsOrigin", false, 0, true},
    {"dotlines", "Dot Lines", true, 1, true},
    {"font08", "Font Size 8 pt", true, 1, true},
    {"600px", "X Limit = 600 px", true, 1, true},
    {"xoff", "X Offset = 40 px", true, 1, true},
    {"yoff", "Y Offset = 40 px", true, 1, true},
    {"open1all", "Open 1.Level", true, 0, true},
    {"open2all", "Open 2.Level", false, 0, false},
    {"bibkg", "biColor Background", false, 0, false},
    {"images", "Integrate Images", true, 1, true},
    {"imagesfirst", "Images First", true, 1, true},
    {"imagepure", "Images Pure", false, 0, false},
    {"imagelink", "Add Image Link", true, 1, true},
    {"imageframe", "Add Image Frame", false, 1, false},
    {"mp3rankicons", "MP3 Ranking Icons", false, 0, false},
    {"mp3linkascall", "AV LinkAsFileCall", false, 0, false},
    {"internetfirst", "txInternet First", false, 0, false},
    {"linkInternetfirst", "linkTxInternet First", false, 0, false},
    {"txfiles", "Integrate txFiles", true, 1, true},
    {"txfilesfirst", "txFile First", false, 0, false},
    {"linkTxfilesfirst", "linkTxFile First", false, 0, false},
    {"txfile2link", "txFile shortLink", false, 0, false},
    {"quiblinks", "Integrate txLinks", true, 1, true},
    {"linkUseOrgList", "linkUseOrgList", false, 0, false},
    {"quiblinksinternal", "Internal pageLinks", false, 0, false},
    {"htmlparticle", "HTML-Particle", true, 1, false},
    {"geninfo", "Add genInfo", true, 1, true},
    {"imagelocal8copy", "imageLocal8Copy", false, 0, false},
    {"txtlocal8copy", "txtLocal8Copy", false, 0, false},
    {"notelinegray", "txNoteLine = Gray", false, 0, false},
    {"notelinenolink", "txNoteLine No Link", false, 0, false},
    {"capitalopen", "txCapital = Open", false, 1, false},
    {"citateitalic", "txCitate = Italic", false, 1, false},
    {"label2font", "Label Mode", false, 0, false},
    {"mp3macro", "MP3 Macro", false, kNotRead, false},
    {"mp3hidepostmur", "MP3 Hide postMur", false, kNotRead, false},
    {"keyselectors", "keySelectors", true, 1, true},
    {"quibid", "Data-ID", true, 1, true},
    {"usermacro", "User Makros", false, kNotRead, false},
};

bool loadIni(const std::string& path, IniFile& ini) {
    // A stray huge file named like an options file is not read into memory.
    const int64_t size = fileSizeOf(path);
    // A negative size means the file could not be sized, and it is not loaded.
    if (size < 0 || size > kMaxWholeTextFile) return false;
    return ini.load(path);
}

}  // namespace

const T2hOptionInfo* t2hOptionInfo(int n) {
    // Options count from 1, and row n - 1 belongs to option n. Numbers outside 1..kT2hOptionCount
    // give nullptr.
    return n >= 1 && n <= kT2hOptionCount ? &kTable[n - 1] : nullptr;
}

t2hOptions t2hOptions::startValues() {
    t2hOptions options;
    for (int n = 1; n <= kT2hOptionCount; ++n) options.set(n, kTable[n - 1].start);
    return options;
}

// Bit 4 is flat, 2 is icons, 1 is dot lines. Code 5 turns flat and dot lines on and icons off;
// other bits are ignored.
void t2hOptions::setLayoutCode(int code) {
    set(kOptFlat, (code & 4) != 0);
    set(kOptIcons, (code & 2) != 0);
    set(kOptDotLines, (code & 1) != 0);
}

std::string optionsFileText(const t2hOptions& options) {
    std::string text =
        "[t2h_options]\r\n"
        "t2hoptversion=902\r\n"
        "\r\n"
        ";  place the txFile item of this option file as first child in the item to export to "
        "HTML\r\n"
        ";  you can switch on/off options by editing this file\r\n"
        ";\r\n"
        "\r\n";
    // Keys follow table order, and every option is written, including those the export does not
    // read back.
    for (int n = 1; n <= kT2hOptionCount; ++n) {
        text += kTable[n - 1].key;
        text += options.on(n) ? "=1\r\n" : "=0\r\n";
    }
    return text;
}

bool writeOptionsFile(const std::string& path, const t2hOptions& options) {
    return writeFileAtomically(path, optionsFileText(options));
}

t2hOptions boardOptionsFrom(const IniFile& ini) {
    t2hOptions options;
    for (int n = 1; n <= kT2hOptionCount; ++n) {
        const T2hOptionInfo& info = kTable[n - 1];
        // The board reads every key, even those marked kNotRead, with the board default for a
        // missing key.
        options.set(n, ini.readBool(kT2hSection, info.key, info.boardDefault));
    }
    return options;
}

t2hOptions exportOptionsFrom(const IniFile& ini, const t2hOptions& current) {
    t2hOptions options = current;
    for (int n = 1; n <= kT2hOptionCount; ++n) {
        const T2hOptionInfo& info = kTable[n - 1];
        if (info.exportDefault == kNotRead) continue;
        // The label option is read as an integer, so any non-zero value turns it on. The others go
        // through readBool with the export default as fallback.
        if (n == kOptLabel2Font)
            options.set(n, ini.readInteger(kT2hSection, info.key, info.exportDefault) != 0);
        else
            options.set(n, ini.readBool(kT2hSection, info.key, info.exportDefault != 0));
    }
    return options;
}

bool readBoardOptions(const std::string& path, t2hOptions& out) {
    IniFile ini;
    // When the file cannot be loaded, out is left untouched and false is returned.
    if (!loadIni(path, ini)) return false;
    out = boardOptionsFrom(ini);
    return true;
}

bool readExportOptions(const std::string& path, const t2hOptions& current, t2hOptions& out) {
    IniFile ini;
    if (!loadIni(path, ini)) return false;
    out = exportOptionsFrom(ini, current);
    return true;
}

}  // namespace quib
