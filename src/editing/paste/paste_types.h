#pragma once
// What a paste is given: the list to insert, the clipboard's content, and the options of the
// window's menus that change how items are copied and pasted.
#include <string>
#include <vector>

namespace quib {

class Clipboard;

// Lines of text, or the paths of a file list (`files`). Texts and paths are Windows-1252.
struct PasteList {
    std::vector<std::string> entries;
    bool files = false;
};

// A snapshot of the clipboard: a file list wins over text for pasting; the picture is used by
// "Paste as File" only.
struct ClipboardContent {
    std::string text;
    std::vector<std::string> files;
    // Picture bytes already encoded as the "PNG images" option asks: PNG when it is on,
    // else BMP. Empty when the clipboard holds no picture.
    std::string picture;

    bool empty() const { return text.empty() && files.empty() && picture.empty(); }
};

// The text, the file list and the picture of `clipboard`, as PNG with `pngImages`, else BMP.
ClipboardContent clipboardContent(const Clipboard& clipboard, bool pngImages);

// The check-image options of the menus; the window keeps them in step with its menu items.
struct PasteOptions {
    bool untyped = false;            // "   unT&yped copyFlag (incl. DnD)"
    bool hideFiles = false;          // "   hideFiles copyFlag"
    bool cleanMarks = false;         // "   clean ixTM copyFlag (incl. DnD)"
    bool pngImages = false;          // "PNG images": pasted pictures become PNG, else BMP
    bool pasteFileMinimize = false;  // "   Flag: pasteFile&&Minimize": the window minimises
    bool skipLinkParameter = false;  // no "Clear Link Parameter?" question
};

}  // namespace quib
