#pragma once
// The core of a tree page: the title row, one row per shown descendant and the generator
// line, built as a list of lines (a line may hold CR LF itself), and the internal links put
// in afterwards. Used by buildTreePage; reads the store only.
#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/type_ids.h"
#include "page/export/page_copies.h"
#include "page/export/page_export.h"
#include "page/export/page_items.h"

namespace quib {

struct CoreContext {
    t2hOptions options;
    bool toFile = false;
    std::string target;  // the page file when saving
    bool usedOptionsFile = false;
    DateTime now;
    int utcOffsetHours = 0;
    std::string programName;
};

// Files to copy into the page's folder when the page is written: source path, file name.
using PageCopies = std::vector<std::pair<std::string, std::string>>;

// An index into a child list that names no child.
inline constexpr size_t kNoChild = static_cast<size_t>(-1);

inline bool isFileItem(const PageItem& item) {
    return item.type() == txFile;
}
inline bool isOptionsFileItem(const PageItem& item) {
    return isFileItem(item) && containsText(item.text, kOptionsFileMark);
}
inline bool isParticleItem(const PageItem& item) {
    return isFileItem(item) && containsText(item.text, kParticleMark);
}
// The first file child that is not the options file, or kNoChild.
inline size_t firstFileChild(const std::vector<PageItem>& kids) {
    for (size_t i = 0; i < kids.size(); ++i)
        if (isFileItem(kids[i]) && !isOptionsFileItem(kids[i])) return i;
    return kNoChild;
}

class CoreBuilder {
public:
    CoreBuilder(PageItems& items, Ui& ui, const CoreContext& context);
    CoreBuilder(const CoreBuilder&) = delete;
    CoreBuilder& operator=(const CoreBuilder&) = delete;

    // The core lines of the page of `top`, its pictures and its row count into `out`.
    void build(const PageItem& top, PageBuild& out);
    const PageCopies& copies() const { return m_copies; }

private:
    struct Frame {
        PageItem parent;
        std::vector<PageItem> kids;
        size_t next = 0;
        int level = 1;
        int inlineLinks = 0;  // leading web address children used by the parent's text
        int internetSeen = 0;
        std::string label;
        size_t last = kNoChild;
        size_t imageFirst = kNoChild;     // shown at the parent's row
        size_t internetFirst = kNoChild;  // the parent's text links to it
        int originDepth = 0;
        std::vector<int32_t> originPath;
    };

    struct Shown {
        PageItem item;  // the row's item: the child, or its origin
        bool asOrigin = false;
        bool isLink = false;  // a link shown as itself
        std::vector<PageItem> kids;
        int inlineLinks = 0;
        std::string html;
        size_t imageFirst = kNoChild;
    };

    void emitRows(const PageItem& top, std::vector<PageItem> kids, int topLinks);
    // One child of the innermost frame; a new frame when its children follow.
    void emitChild(std::vector<Frame>& stack);
    void closeFrame(std::vector<Frame>& stack);
    bool hiddenChild(const Frame& frame, const PageItem& child, size_t index);
    void prepareFrame(Frame& frame);
    int visibleCount(const std::vector<PageItem>& kids, int inlineLinks) const;
    size_t lastVisible(const std::vector<PageItem>& kids) const;
    bool startsOpen(const Frame& frame, const PageItem& child, size_t index) const;

    std::string stemFor(int ix);
    bool stemUsed(const std::string& stem) const;
    std::string rowStart(const std::string& stem, int n, bool last, bool open, int level);
    std::string rowPattern(int n, bool last, bool open, int level) const;
    std::string textClass(int level) const;
    std::string iconLine(const std::string& picture, bool ranking, int level);
    std::string itemHtml(const PageItem& item, const std::vector<PageItem>& kids,
                         const std::string& label, int* inlineLinks);
    std::string fileReference(const std::string& path, bool* copied);
    std::string imageTag(const std::string& ref, bool hspace) const;
    std::string contentOf(const Shown& shown, bool* noRow);
    void internalLinks();
    void recordPicture(const std::string& name, int type);

    PageItems& m_items;
    Ui& m_ui;
    const CoreContext& m_context;
    const t2hOptions& m_o;
    bool m_icons;
    bool m_dotted;
    bool m_flat;
    bool m_internalLinks;  // the row index below is kept only for internal links

    std::array<std::string, 16> m_rowPatterns;
    std::vector<std::string> m_lines;
    std::unordered_set<int32_t> m_plainStems;          // "x" + ix
    std::unordered_set<std::string> m_countedStems;    // "x" + ix + counter
    std::unordered_map<std::string, size_t> m_rowAt;   // stem to the line of its row start
    std::unordered_map<std::string, int> m_originRow;  // text of a non-link row to its ix
    struct EmittedLink {
        std::string stem;
        std::string text;
    };
    std::vector<EmittedLink> m_links;
    std::map<std::string, int> m_pictures;
    PageCopies m_copies;
    CopyNames m_copyNames;
    int m_rows = 0;
};

// The label rule: the txSum child at `index` (not starting with txBold=") becomes the label
// when a later sibling that is not a txSum item starts or ends with its text.
bool becomesLabel(const std::vector<PageItem>& kids, size_t index);
// `text` with the active label cut off its start or end.
std::string cutLabel(const std::string& text, const std::string& label);

}  // namespace quib
