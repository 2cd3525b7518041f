#pragma once
// Reading, scaling and writing pictures. The core sees only this; the program, quib-cli and
// the tests use the implementation on Qt's image readers (which need no display). Paths are
// the system's bytes.
#include <memory>
#include <optional>
#include <string>

namespace quib {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// A 24-bit picture being composed, black where nothing is drawn.
class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;
    // Draws the picture in the file stretched into the rectangle (decoded at about that size
    // where the format allows). False, with `error` saying why, when the file is no readable
    // picture or too large to decode.
    virtual bool drawFile(const std::string& path, int x, int y, int width, int height,
                          std::string& error) = 0;
    // The part (sx, sy, sw, sh) of the picture in the file stretched into the rectangle.
    virtual bool drawFilePart(const std::string& path, int sx, int sy, int sw, int sh, int x, int y,
                              int width, int height, std::string& error) {
        (void)path, (void)sx, (void)sy, (void)sw, (void)sh, (void)x, (void)y, (void)width;
        (void)height;
        error = "this canvas draws no picture parts";
        return false;
    }
    // Fills the whole canvas with one colour.
    virtual void fill(int /*red*/, int /*green*/, int /*blue*/) {}
    // The canvas as PNG bytes; empty when encoding failed.
    virtual std::string png() const = 0;
    // The canvas as a 24-bit BMP file's bytes; empty when encoding failed.
    virtual std::string bmp() const { return {}; }
};

class Pictures {
public:
    virtual ~Pictures() = default;
    // The size of the picture in the file, read from its header; none, with `error` saying
    // why, when it is no readable picture.
    virtual std::optional<PictureSize> pictureSize(const std::string& path, std::string& error) = 0;
    // A black canvas; null when the memory for it cannot be had.
    virtual std::unique_ptr<PictureCanvas> blackCanvas(int width, int height) = 0;
};

// For a core given no picture reader: every picture is unreadable.
class NoPictures : public Pictures {
public:
    std::optional<PictureSize> pictureSize(const std::string&, std::string& error) override {
        error = "this program reads no pictures";
        return std::nullopt;
    }
    std::unique_ptr<PictureCanvas> blackCanvas(int, int) override { return nullptr; }
};

}  // namespace quib
