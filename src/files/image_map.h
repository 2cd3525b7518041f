#pragma once
// The image map item: a sum item (type 112) whose text starts with gf_imagemap=" and names a
// grid (colcount, colstep, colspace, rowstep, rowspace, rowcount). Running it composes the
// pictures among the item's siblings into one picture, cell by cell, each scaled into its
// cell with its aspect kept and centred on black, and puts it on the clipboard. Every
// reference given to the constructor must outlive the object.
#include <string>
#include <vector>

namespace quib {

class Clipboard;
class PictureCanvas;
class Pictures;
class TreeLoader;
class TreeNode;
class Ui;

// The grid an image map item describes, in pixels.
struct ImageMapGrid {
    int columns = 0;
    int cellWidth = 0;
    int columnSpace = 0;
    int cellHeight = 0;
    int rowSpace = 0;
    int rows = 0;  // 0: as many as the pictures need
};

class ImageMap {
public:
    ImageMap(TreeLoader& loader, Ui& ui, Clipboard& clipboard, Pictures& pictures)
        : m_loader(loader), m_ui(ui), m_clipboard(clipboard), m_pictures(pictures) {}
    ImageMap(const ImageMap&) = delete;
    ImageMap& operator=(const ImageMap&) = delete;

    // The largest picture made: a side, and all pixels. Item texts may come from anywhere.
    static constexpr long kMaxSide = 16384;
    static constexpr long kMaxPixels = 256L * 1024 * 1024;

    // Runs the image map item `node` (nothing for any other item). True when a picture was
    // put on the clipboard. The execution chain goes on after it in any case.
    bool imageMap_execute(TreeNode* node);

private:
    bool readGrid(const std::string& text, ImageMapGrid& grid);
    // The picture files among the siblings of `node`, in order; false after a message.
    bool collectPictures(TreeNode* node, std::vector<std::string>& paths);
    bool compose(const ImageMapGrid& grid, const std::vector<std::string>& paths);
    // Draws picture `k` into its cell; false after a message naming the file.
    bool drawCell(PictureCanvas& canvas, const ImageMapGrid& grid, long k, const std::string& path);

    TreeLoader& m_loader;
    Ui& m_ui;
    Clipboard& m_clipboard;
    Pictures& m_pictures;
};

// True for the text of an image map item (without its type chars).
bool isImageMapText(const std::string& text);

}  // namespace quib
