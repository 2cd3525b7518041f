/*
 * Composes the pictures beside an image map item into one PNG and puts it on the clipboard.
 * imageMap_execute runs three steps in order, and each step ends the run after telling the user
 * why. readGrid parses the item's parameters into a grid. collectPictures gathers the existing
 * picture files among the item's siblings. compose checks the size, draws each picture into its
 * cell on a black canvas through drawCell, encodes the result and hands it to the clipboard.
 */
#include "files/image_map.h"

#include <algorithm>
#include <memory>

#include "files/file_paths.h"
#include "files/image_map_params.h"
#include "model/type_ids.h"
#include "platform/clipboard.h"
#include "platform/pictures.h"
#include "platform/ui.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/cp1252.h"

namespace quib {

namespace {

// Anything larger is refused by the size check anyway; the cap keeps the sums in range.
constexpr long kMaxGridNumber = 1L << 20;

// These are read into values[0..4] in this order; rowstart and rowcount are optional and go to
// values[5] and values[6].
const char* const kRequired[] = {"colcount", "colstep", "colspace", "rowstep", "rowspace"};

bool isPictureFile(const TreeNode* node) {
    if (!node || node->type() != txFile) return false;
    const std::string ext = lowerExtension(withoutAnchor(node->text()));
    return ext == ".bmp" || ext == ".jpg" || ext == ".png" || ext == ".jpeg";
}

// A parameter's digits as a number; anything past the largest side counts as too large.
long gridNumber(const std::string& digits) {
    // More than nine digits go straight to the cap, so stol only sees numbers that fit.
    if (digits.size() > 9) return kMaxGridNumber;
    return std::min(std::stol(digits), kMaxGridNumber);
}

// Where a picture of `size` goes in a cell at (x, y, width, height): narrowed when it is
// relatively taller than the cell, else made lower, centred either way.
void fitInto(const PictureSize& size, int& x, int& y, int& width, int& height) {
    // Compares aspect ratios by cross-multiplying in 64 bits. A 100x200 picture in a 180x180 cell
    // is relatively taller, so it gets width 90 and x moves by 45. A 400x100 picture gets height
    // 45, and y moves by 67.
    if (static_cast<long long>(size.height) * width > static_cast<long long>(size.width) * height) {
        const int narrowed =
            static_cast<int>(static_cast<long long>(size.width) * height / size.height);
        x += (width - narrowed) / 2;
        width = narrowed;
    } else {
        const int lowered =
            static_cast<int>(static_cast<long long>(size.height) * width / size.width);
        y += (height - lowered) / 2;
        height = lowered;
    }
}

}  // namespace

bool isImageMapText(const std::string& text) {
    return text.rfind("gf_imagemap=\"", 0) == 0;
}

bool ImageMap::imageMap_execute(TreeNode* node) {
    if (!node || node->type() != txSum || !isImageMapText(node->text())) return false;
    ImageMapGrid grid;
    std::vector<std::string> paths;
    if (!readGrid(node->text(), grid) || !collectPictures(node, paths)) return false;
    return compose(grid, paths);
}

bool ImageMap::readGrid(const std::string& text, ImageMapGrid& grid) {
    long values[7] = {};
    std::string error;
    bool valid = true;
    // Stops at the first missing required name, whose error is told once below; a refused value
    // has already been told by the parser.
    for (size_t i = 0; i < 5 && error.empty(); ++i) {
        const std::string value = param_value(text, kRequired[i], true, error, valid, m_ui);
        if (!valid) return false;  // the parser said why
        if (error.empty()) values[i] = gridNumber(value);
    }
    if (!error.empty()) {
        m_ui.message(error);
        return false;
    }
    for (size_t i = 5; i < 7; ++i) {
        const std::string value =
            param_value(text, i == 5 ? "rowstart" : "rowcount", false, error, valid, m_ui);
        if (!valid) return false;
        values[i] = gridNumber(value);
    }
    // The column count is a divisor in compose and drawCell, and a zero step makes an empty cell;
    // the spaces may be 0.
    if (values[0] == 0 || values[1] == 0 || values[3] == 0) {
        m_ui.message("colcount, colstep and rowstep must be more than 0 in:\r\r" + text);
        return false;
    }
    // gridNumber caps each value at 2^20, so every value fits in an int.
    grid = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
            static_cast<int>(values[3]), static_cast<int>(values[4]), static_cast<int>(values[6])};
    return true;
}

bool ImageMap::collectPictures(TreeNode* node, std::vector<std::string>& paths) {
    TreeNode* parent = node->parent();
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        TreeNode* sibling = parent->child(i);
        TreeNode* file = sibling;
        // A sibling that is not a picture file, the map item itself included, has its children
        // loaded and stands for its first child when that child is a picture.
        if (!isPictureFile(file)) {
            m_loader.node_loadChildren(sibling);
            file = sibling->childCount() > 0 ? sibling->child(0) : nullptr;
            if (!isPictureFile(file)) continue;
        }
        const std::string path = withoutAnchor(file->text());
        // One missing file ends the run, and no map is made of the rest.
        if (!fileExists(path)) {
            m_ui.message("file not found\r\r" + path);
            return false;
        }
        paths.push_back(path);
    }
    if (paths.empty()) m_ui.message("no image files found");
    return !paths.empty();
}

bool ImageMap::compose(const ImageMapGrid& grid, const std::vector<std::string>& paths) {
    const long count = static_cast<long>(paths.size());
    // Without a row count there are as many rows as needed: 10 pictures in 4 columns give 3 rows.
    // With colstep 200 and rowstep 150 the map is then 800 x 450.
    const long rows = grid.rows > 0 ? grid.rows : (count + grid.columns - 1) / grid.columns;
    const long width = static_cast<long>(grid.columns) * grid.cellWidth;
    const long height = rows * grid.cellHeight;
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixel";
    // Checked before any memory is asked for. width * height is formed only when both sides are at
    // most kMaxSide, so it stays at most 2^28.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        m_ui.message("imageMap too large: " + size + "\r\rAt most " + std::to_string(kMaxSide) +
                     " pixel a side and 256 megapixel.");
        return false;
    }
    m_ui.message("generate imageMap with " + std::to_string(count) + " images" + "\r\r" +
                 "size = " + size);
    std::unique_ptr<PictureCanvas> canvas =
        m_pictures.blackCanvas(static_cast<int>(width), static_cast<int>(height));
    if (!canvas) {
        m_ui.message("imageMap: no memory for a picture of " + size);
        return false;
    }
    // With a fixed row count, pictures beyond the cells are left out: 2 rows of 4 take 8 of 10
    // pictures.
    const long cells = std::min(count, rows * grid.columns);
    m_ui.progressStart("imageMap", static_cast<int>(cells));
    bool drawn = true;
    for (long k = 0; k < cells && drawn; ++k) {
        m_ui.progressSet(static_cast<int>(k), fileNamePart(paths[k]));
        if (m_ui.progressCancelled()) {
            m_ui.progressEnd();
            m_ui.message("imageMap cancelled: nothing was put on the clipboard");
            return false;
        }
        drawn = drawCell(*canvas, grid, k, paths[k]);
    }
    m_ui.progressEnd();
    if (!drawn) return false;
    const std::string png = canvas->png();
    if (png.empty()) {
        m_ui.message("imageMap: the picture could not be encoded");
        return false;
    }
    m_clipboard.setPicturePng(png);
    m_ui.message("ready");
    return true;
}

bool ImageMap::drawCell(PictureCanvas& canvas, const ImageMapGrid& grid, long k,
                        const std::string& path) {
    // Each side of a cell loses its space: k = 5 with 4 columns, colstep 200 and colspace 10 is
    // column 1, so x = 210 and w = 180.
    int x = static_cast<int>(k % grid.columns) * grid.cellWidth + grid.columnSpace;
    int y = static_cast<int>(k / grid.columns) * grid.cellHeight + grid.rowSpace;
    int w = grid.cellWidth - 2 * grid.columnSpace;
    int h = grid.cellHeight - 2 * grid.rowSpace;
    std::string error;
    const std::string osPath = toOsPath(path);
    const std::optional<PictureSize> size = m_pictures.pictureSize(osPath, error);
    if (size && w > 0 && h > 0) {
        fitInto(*size, x, y, w, h);
        // Fitting can round a thin picture's side down to 0; such a cell stays black and counts as
        // drawn.
        if (w <= 0 || h <= 0 || canvas.drawFile(osPath, x, y, w, h, error)) return true;
    } else if (size) {
        return true;  // the margins leave no room in the cell
    }
    // The picture layer's error text is UTF-8 and is converted for the message.
    m_ui.message("no readable picture:\r\r" + path + "\r\r" + utf8ToCp1252(error));
    return false;
}

}  // namespace quib
