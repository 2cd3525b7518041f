#pragma once
// How a tree node shows an item's type: text, icon, selected icon and link overlay.
#include <string>

namespace quib {

class FileIconIndex;

inline constexpr int overlayNone = -1;
inline constexpr int overlayLink = 1;
inline constexpr int overlayPendingClone = 2;

struct NodeLook {
    std::string text;   // the stored string; a single blank for a blank line
    int selectedImage;  // the type id without sign: every reader takes a node's type here
    int image;          // the type id, or for a file item the file's own icon
    int overlay;        // overlayLink for a link, else overlayNone
};

// The look of the node for an item row with signed type `tx` and string `storedText`
// (empty for a blank line). `icons` may be null: file items then keep their type's icon.
NodeLook nodeLook(int tx, const std::string& storedText, FileIconIndex* icons);

// The image of an item of type `id` (no sign) with text `storedText`.
int nodeImage(int id, const std::string& storedText, FileIconIndex* icons);

}  // namespace quib
