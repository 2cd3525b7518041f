// quib-colourmaps: writes the colour files the program ships into the pattern folder, from the
// colour sets in src/colours: def-colormap_padWin.bmp, def-colormap_colorNames.bmp and
// def-colorNames.txt. Usage: quib-colourmaps <pattern folder>
#include <cstdio>
#include <string>
#include <vector>

#include "colours/colour_map_file.h"
#include "util/file_writer.h"

namespace {

bool write(const std::string& path, const std::string& bytes) {
    std::string error;
    if (quib::writeFileAtomically(path, bytes, &error)) return true;
    std::fprintf(stderr, "quib-colourmaps: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quib-colourmaps <pattern folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<quib::Rgb> named;
    for (const auto& colour : quib::namedColours()) named.push_back(colour.colour);
    const bool written =
        write(folder + "/def-colormap_padWin.bmp",
              quib::colourMapBitmap(quib::padWindowColours())) &&
        write(folder + "/def-colormap_colorNames.bmp", quib::colourMapBitmap(named)) &&
        write(folder + "/def-colorNames.txt", quib::defaultColourNames());
    return written ? 0 : 1;
}
