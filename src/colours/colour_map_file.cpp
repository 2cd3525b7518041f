// Colour map bitmaps and the shipped colour sets.
#include "colours/colour_map_file.h"

#include <cstdint>
#include <cstdio>

namespace quib {

namespace {

// Appends value low byte first, for the given number of bytes. For example, 54 in four bytes gives
// 0x36 0 0 0.
void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 255);
}

}  // namespace

std::string colourMapBitmap(const std::vector<Rgb>& cells) {
    // Rows are rounded up. For example, 10 cells give 3 rows, a bitmap of 240 by 90 pixels, and 30
    // bytes of padding-free pixel rows of 720 bytes each.
    const int rows = static_cast<int>((cells.size() + kMapColumns - 1) / kMapColumns);
    const int width = kMapColumns * kMapCellWidth;
    const int height = rows * kMapCellHeight;
    // Each pixel row is padded to a multiple of four bytes, as the bitmap format requires.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
    std::string out = "BM";
    // File size and pixel offset both count the 14-byte file header plus the 40-byte info header,
    // which together make 54.
    putLittle(out, 54 + dataSize, 4);
    putLittle(out, 0, 4);
    putLittle(out, 54, 4);
    putLittle(out, 40, 4);
    putLittle(out, static_cast<uint32_t>(width), 4);
    putLittle(out, static_cast<uint32_t>(height), 4);
    // These fields are one plane, 24 bits per pixel, no compression, the pixel data size, then
    // both resolutions, with zero palette colours used and zero important.
    putLittle(out, 1, 2);
    putLittle(out, 24, 2);
    putLittle(out, 0, 4);
    putLittle(out, dataSize, 4);
    putLittle(out, 3780, 4);  // 96 dots per inch
    putLittle(out, 3780, 4);
    putLittle(out, 0, 4);
    putLittle(out, 0, 4);
    // Bitmap rows run from the bottom up.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // This maps a pixel to its cell in reading order. For example, y = 35 and x = 130 give
            // row 1 and column 2, so index 6.
            const size_t index =
                static_cast<size_t>(y / kMapCellHeight * kMapColumns + x / kMapCellWidth);
            // Pixels past the last cell are written as Rgb{}, and bytes go out blue, green, red.
            const Rgb c = index < cells.size() ? cells[index] : Rgb{};
            row += static_cast<char>(c.blue);
            row += static_cast<char>(c.green);
            row += static_cast<char>(c.red);
        }
        // The row is padded with zero bytes to rowBytes.
        row.resize(static_cast<size_t>(rowBytes), '\0');
        out += row;
    }
    return out;
}

// The key is "$00" followed by blue, green and red as two uppercase hex digits each. For example,
// red {255, 0, 0} gives "$000000FF". The buffer holds those nine characters plus the terminator.
std::string colourKey(const Rgb& colour) {
    char text[12];
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", colour.blue & 255, colour.green & 255,
                  colour.red & 255);
    return text;
}

const std::vector<NamedColour>& namedColours() {
    // The list is built once on first call, so the returned reference stays valid for the
    // program's life.
    static const std::vector<NamedColour> colours = {
        {"black", {0, 0, 0}},          {"dim gray", {105, 105, 105}},
        {"gray", {128, 128, 128}},     {"silver", {192, 192, 192}},
        {"maroon", {128, 0, 0}},       {"brown", {165, 42, 42}},
        {"red", {255, 0, 0}},          {"tomato", {255, 99, 71}},
        {"chocolate", {210, 105, 30}}, {"orange", {255, 165, 0}},
        {"gold", {255, 215, 0}},       {"yellow", {255, 255, 0}},
        {"olive", {128, 128, 0}},      {"olive drab", {107, 142, 35}},
        {"green", {0, 128, 0}},        {"lime", {0, 255, 0}},
        {"dark green", {0, 100, 0}},   {"sea green", {46, 139, 87}},
        {"teal", {0, 128, 128}},       {"turquoise", {64, 224, 208}},
        {"navy", {0, 0, 128}},         {"steel blue", {70, 130, 180}},
        {"blue", {0, 0, 255}},         {"sky blue", {135, 206, 235}},
        {"indigo", {75, 0, 130}},      {"slate blue", {106, 90, 205}},
        {"purple", {128, 0, 128}},     {"orchid", {218, 112, 214}},
        {"crimson", {220, 20, 60}},    {"pink", {255, 192, 203}},
        {"tan", {210, 180, 140}},      {"white", {255, 255, 255}},
    };
    return colours;
}

// The first four colours match the first four keys of defaultColourNames. For example, {0x34,
// 0x61, 0x95} gives "$00956134".
std::vector<Rgb> padWindowColours() {
    // The pad's own four first, then darker and lighter steps of a wheel of hues.
    std::vector<Rgb> colours = {
        {0x34, 0x61, 0x95}, {0x2B, 0x4F, 0x6C}, {0x42, 0x4D, 0x51}, {0x3D, 0x4B, 0x4A}};
    const Rgb hues[] = {{150, 40, 40},  {150, 95, 35}, {120, 120, 40}, {50, 120, 50},
                        {35, 115, 115}, {40, 70, 150}, {90, 50, 140},  {130, 45, 100}};
    // Three shades of eight hues follow the pad's four, giving 28 colours, darkest first. For
    // example, shade 60 of {150, 40, 40} is {90, 24, 24}.
    for (int shade : {60, 85, 100}) {
        for (const Rgb& hue : hues)
            colours.push_back(
                {hue.red * shade / 100, hue.green * shade / 100, hue.blue * shade / 100});
    }
    return colours;
}

// The file has one "key=name" line per colour with CRLF endings: the four pad keys as fixed text
// first, then every named colour through colourKey.
std::string defaultColourNames() {
    std::string text =
        "$00956134=padWin 01\r\n$006C4F2B=padWin 02\r\n$00514D42=padWin 03\r\n"
        "$004A4B3D=padWin 04\r\n";
    for (const NamedColour& named : namedColours())
        text += colourKey(named.colour) + "=" + named.name + "\r\n";
    return text;
}

}  // namespace quib
