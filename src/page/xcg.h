#pragma once
// Exchange blocks: shared fragments of hand-kept HTML pages (navigation bars, footers, the
// date line, the title) kept in key files and refreshed in every page that holds them.
//
// A page marks a block with an opener line that starts with "<!-- xcg=" and a closer line
// that starts with "<!-- /xcg". A key file's first line is the opener it stands for, written
// exactly as the page's opener reads once trailing blanks are trimmed; then the new content
// and a closer. A key file whose first line starts with "<title>" or `<meta name="date"`
// replaces the page's one-line title or date line instead. Key files may hold blocks of
// their own; those are expanded from their own key files and their marker lines do not
// reach the page.
//
// The rules work on whole lines, as the pages are kept by hand: an opener with leading
// blanks is no opener. A structural error (a closer without opener, an opener without
// closer, a key file that includes itself) fails the refresh, and the page stays exactly as
// it was. Messages and beeps go to the Ui given to the master, which must outlive it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui.h"

namespace quib {

inline constexpr const char* kXcgOpener = "<!-- xcg=";
inline constexpr const char* kXcgCloser = "<!-- /xcg";
inline constexpr const char* kXcgTitleKey = "<title>";
inline constexpr const char* kXcgDateKey = "<meta name=\"date\"";
inline constexpr const char* kXcgFileMark = ".xcg.txt";
// Key files are fragments; anything larger is not one and is not read.
inline constexpr int64_t kMaxXcgKeyFile = 16 * 1024 * 1024;
// Key files within key files are expanded at most this deep.
inline constexpr int kMaxXcgDepth = 16;
// A refreshed page larger than this (counting the memory of its lines) is no page: key files that
// each include another many times would multiply without end.
inline constexpr size_t kMaxXcgOutputBytes = 64 * 1024 * 1024;

// One key file.
struct TXCG {
    std::string path;
    // The opener line as written, "<title>", `<meta name="date"`, or empty (no key).
    std::string key;
    // The lines that replace a block: for an opener key without the first line, and always
    // without the last line that starts with the closer.
    std::vector<std::string> content;
};

// Reads a TXCG from key file lines.
TXCG xcgFromLines(const std::string& path, std::vector<std::string> lines);

// The lines of a page still to be refreshed, consumed from the front by index.
struct XcgSource {
    const std::vector<std::string>* lines = nullptr;
    size_t next = 0;
    // The same lines when the caller gives them up: they are moved to the output instead of
    // copied, and are left empty behind `next`.
    std::vector<std::string>* givenUp = nullptr;

    bool empty() const { return !lines || next >= lines->size(); }
};

enum class XcgStep {
    Progress,  // a block was replaced, or the rest of the page was moved to the output
    NoBlock,   // nothing to replace, nothing moved: the page stays as it is
    Error,     // structural error: the page must stay as it was
};

// The outcome of refreshing a whole page.
struct XcgPageResult {
    bool ok = true;        // false after a structural error or an incomplete pass
    bool changed = false;  // `lines` hold the refreshed page
    int replaced = 0;      // blocks (and title or date lines) replaced at the top level
    std::vector<std::string> lines;
};

class TXCGMaster {
public:
    explicit TXCGMaster(Ui& ui) : m_ui(ui) {}
    TXCGMaster(const TXCGMaster&) = delete;
    TXCGMaster& operator=(const TXCGMaster&) = delete;

    // Loads a key file. A missing file gives "File not found: \r" + path and registers
    // nothing (false); a file without a key is registered with an empty key and reported.
    bool registerKeyFile(const std::string& path);
    // Registers a key file already read (tests, callers holding the text).
    void registerXcg(TXCG xcg);
    bool isRegistered(const std::string& key) const;
    // Replaces `lines` by the key's content; an unknown key gives "xChange: Key not found => "
    // + key and false.
    bool contentOf(const std::string& key, std::vector<std::string>& lines) const;
    const std::vector<TXCG>& keyFiles() const { return m_xcgs; }

    // One step of the block replacement: moves the lines before the next block to `output`
    // and replaces the block there. The caller repeats it while it makes progress and the
    // source is not empty.
    XcgStep refresh(XcgSource& source, std::vector<std::string>& output, bool topLevel);

    // Every block of `page` replaced. On a failure the message
    // "ix_xcg: something was wrong, xcg skipped" (or the incomplete-pass one) is shown and
    // `changed` stays false.
    XcgPageResult refreshPage(const std::vector<std::string>& page);
    // The same for a page the caller gives up (its lines are moved, not copied).
    XcgPageResult refreshPage(std::vector<std::string>&& page);

private:
    enum class Found { None, Line, Block, Error };
    struct Block {
        Found kind = Found::None;
        size_t first = 0;  // the opener or the one line
        size_t last = 0;   // the closer or the one line
        std::string key;
    };
    Block findNextBlock(const XcgSource& source) const;
    XcgStep refreshAt(XcgSource& source, std::vector<std::string>& output, bool topLevel,
                      int depth);
    bool expand(const std::string& key, std::vector<std::string>& output, int depth);
    const TXCG* find(const std::string& key) const;
    XcgPageResult refreshSource(XcgSource& source, size_t size);

    Ui& m_ui;
    std::vector<TXCG> m_xcgs;
    std::unordered_map<std::string, size_t> m_byKey;  // the first key file of each key
    std::vector<std::string> m_path;                  // keys being expanded, outermost first
    int m_replaced = 0;
    size_t m_outputBytes = 0;
};

// Refreshes a page file in place with the key files given: the page is written (through a
// temporary file) only when blocks were replaced. `replaced` gets the number of blocks.
// False after a structural error or when a file could not be read or written; the page file
// is then untouched.
bool refreshPageFile(const std::string& pagePath, const std::vector<std::string>& keyFiles, Ui& ui,
                     int* replaced);

}  // namespace quib
