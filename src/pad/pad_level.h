#pragma once
// The pad window's core: one tree level at a time for browsing and launching, without a
// window. The main window sets a level (the parent item and its children as entries, each
// with flags and a launch or picture target); the pad chooses, executes, keeps a history
// bar, an image bar of the level's pictures, a zoom state and its colour scheme. All store
// access stays on the session's side; the pad window only reads the level it was handed.
#include <cstdint>
#include <string>
#include <vector>

namespace quib {

class Store;
class TreeLoader;
class TreeNode;
class Ui;

// Entry flags; 48 and 320 include the launch and picture bits they stand beside.
enum PadFlag : int {
    padHasChildren = 1,
    padIsLink = 2,
    padSharedLeaf = 8,
    padLaunchTarget = 16,
    padVideoTarget = 48,
    padPictureTarget = 64,
    padLevelPicture = 128,
    padMusicCover = 320,
};

struct PadEntry {
    std::string text;
    TreeNode* node = nullptr;
    int32_t ix = 0;
    int icon = 0;
    bool link = false;
    int flags = 0;
    std::string target;  // file path, web address or picture path; empty for none
};

// The level shown. `node` is the tree node whose children are the entries (the tree's
// invisible top for the top level, then `ix` is 0). `serial` grows with every level set:
// picture loading for an older serial stops.
struct PadLevel {
    TreeNode* node = nullptr;
    int32_t ix = 0;
    int type = 0;
    std::string text;
    std::string picture;
    int flags = 0;  // padLevelPicture when `picture` is set
    int selected = -1;
    uint64_t serial = 0;
    std::vector<PadEntry> entries;
};

// Fills a PadLevel from the tree, loading children on the way. Every reference must outlive
// the builder.
class PadLevelBuilder {
public:
    PadLevelBuilder(Store& store, TreeLoader& loader, Ui& ui)
        : m_store(store), m_loader(loader), m_ui(ui) {}

    // Shows the children of `node` with entry `index` selected (-1: the first non-blank
    // entry). A childless link shows its origin's level with the origin selected; without
    // an origin: a beep, "target not found" and false, `level` unchanged. Otherwise true
    // when the level has entries.
    bool setLevel(PadLevel& level, TreeNode* node, int index);
    // The entry for one child node, as setLevel makes it.
    PadEntry entryOf(TreeNode* child);

private:
    void fillTarget(PadEntry& entry, TreeNode* child);
    std::string levelPicture(TreeNode* node, int type);

    Store& m_store;
    TreeLoader& m_loader;
    Ui& m_ui;
    uint64_t m_serial = 0;
};

// The entry to select when none was asked for: the first whose text is not a single blank.
int firstNonBlankEntry(const std::vector<PadEntry>& entries);

}  // namespace quib
