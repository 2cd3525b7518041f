#pragma once
// The options of the tree page export: the in-memory flags `t2hOptions`, their table (key,
// board caption, start value and the two defaults for a key missing from an options file),
// and the ".i2h.txt" options files that keep one page's options beside its item.
//
// An options file is written in one fixed form (CR LF lines, 47 "key=0|1" lines in option
// order) and read leniently as an INI file: unknown keys are ignored, and a key that is
// missing or whose value is neither "1" nor "0" takes the default of the reader's column.
// The export and the board use different defaults, so the same partial file can mean
// "core only" to one and "complete page" to the other.
#include <array>
#include <cstdint>
#include <string>

namespace quib {

class IniFile;

// Option numbers as the board counts them; option n is flag index n - 1.
enum T2hOption : int {
    kOptFlat = 1,
    kOptComplete,
    kOptAsFile,
    kOptOpenFile,
    kOptSetRobots,
    kOptIndex,
    kOptFollow,
    kOptIcons,
    kOptLink2Org,
    kOptDotLines,
    kOptFont08,
    kOpt600px,
    kOptXOff,
    kOptYOff,
    kOptOpen1All,
    kOptOpen2All,
    kOptBiBkg,
    kOptImages,
    kOptImagesFirst,
    kOptImagePure,
    kOptImageLink,
    kOptImageFrame,
    kOptMp3RankIcons,
    kOptMp3LinkAsCall,
    kOptInternetFirst,
    kOptLinkInternetFirst,
    kOptTxFiles,
    kOptTxFilesFirst,
    kOptLinkTxFilesFirst,
    kOptTxFile2Link,
    kOptQuibLinks,
    kOptLinkUseOrgList,
    kOptQuibLinksInternal,
    kOptHtmlParticle,
    kOptGenInfo,
    kOptImageLocal8Copy,
    kOptTxtLocal8Copy,
    kOptNoteLineGray,
    kOptNoteLineNoLink,
    kOptCapitalOpen,
    kOptCitateItalic,
    kOptLabel2Font,
    kOptMp3Macro,
    kOptMp3HidePostMur,
    kOptKeySelectors,
    kOptQuibId,
    kOptUserMacro,
};

inline constexpr int kT2hOptionCount = 47;
// One more flag than options: index 47 is a spare that stays 0.
inline constexpr int kT2hFlagCount = 48;

struct T2hOptionInfo {
    const char* key;      // in the options file
    const char* caption;  // on the board
    bool start;           // at program start
    int exportDefault;    // for a missing key when the export reads a file; -1: not read
    bool boardDefault;    // for a missing key when the board reads a file
};

// Option n (1..47); out of range gives null.
const T2hOptionInfo* t2hOptionInfo(int n);

// The 48 one-byte flags. Values are 0 or 1; the spare index 47 is always 0.
class t2hOptions {
public:
    // Every flag off.
    t2hOptions() = default;
    // The values the program starts with.
    static t2hOptions startValues();

    // Option n (1..47); out of range reads false and writes nothing.
    bool on(int n) const { return n >= 1 && n <= kT2hOptionCount && m_flags[n - 1] != 0; }
    void set(int n, bool on) {
        if (n >= 1 && n <= kT2hOptionCount) m_flags[n - 1] = on ? 1 : 0;
    }
    void toggle(int n) { set(n, !on(n)); }
    const std::array<std::uint8_t, kT2hFlagCount>& flags() const { return m_flags; }

    // 4 * flat + 2 * icons + dotlines: which of the eight layout previews shows the page.
    int layoutCode() const { return 4 * on(kOptFlat) + 2 * on(kOptIcons) + on(kOptDotLines); }
    // Sets flat, icons and dotlines from a layout code 0..7.
    void setLayoutCode(int code);

    bool operator==(const t2hOptions&) const = default;

private:
    std::array<std::uint8_t, kT2hFlagCount> m_flags{};
};

inline constexpr const char* kT2hSection = "t2h_options";
inline constexpr const char* kOptionsFileMark = ".i2h.txt";

// The options file text of `options`, CR LF lines, byte for byte as it is written.
std::string optionsFileText(const t2hOptions& options);
// Writes that text to `path` atomically. False when it could not be written.
bool writeOptionsFile(const std::string& path, const t2hOptions& options);

// The board's reading: all 47 keys from `ini`, a missing or damaged one taking the board
// default.
t2hOptions boardOptionsFrom(const IniFile& ini);
// The export's reading: keys the export does not read (asfile and the three stored-only
// options) keep their value from `current`, the others come from `ini` with the export
// default. `label2font` is read as a whole number; any non-zero value is on.
t2hOptions exportOptionsFrom(const IniFile& ini, const t2hOptions& current);

// The same from a file. False (and `out` untouched) when the file cannot be read.
bool readBoardOptions(const std::string& path, t2hOptions& out);
bool readExportOptions(const std::string& path, const t2hOptions& current, t2hOptions& out);

}  // namespace quib
