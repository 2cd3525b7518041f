/*
 * Turns an item's signed type and stored string into the look of its tree node; a file item may
 * show the file's own icon in place of its type icon.
 */
#include "model/node_look.h"

#include <cstdlib>

#include "model/file_icon_index.h"
#include "model/type_ids.h"

namespace quib {

int nodeImage(int id, const std::string& storedText, FileIconIndex* icons) {
    if (id != txFile || !icons) return id;
    const int fileIcon = icons->fileIconIndex(storedText);
    // A negative index means the file has no icon of its own, so the type id stays the image.
    return fileIcon >= 0 ? fileIcon : id;
}

NodeLook nodeLook(int tx, const std::string& storedText, FileIconIndex* icons) {
    const int id = std::abs(tx);
    NodeLook look;
    look.text = id == txBlankLine ? std::string(" ") : storedText;
    look.selectedImage = id;
    look.image = nodeImage(id, storedText, icons);
    look.overlay = tx < 0 ? overlayLink : overlayNone;
    return look;
}

}  // namespace quib
