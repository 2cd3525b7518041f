#pragma once
// Colour map pictures (uniform cells of 60 x 30 pixels, four a row, written as 24-bit
// bitmaps) and the default colour sets the program ships: the pad's map, the named colours
// and the colour names file that names them.
#include <string>
#include <vector>

#include "images/colour_sample.h"

namespace quib {

inline constexpr int kMapCellWidth = 60;
inline constexpr int kMapCellHeight = 30;
inline constexpr int kMapColumns = 4;

// The bytes of a 24-bit bitmap of `cells` in reading order; a last row not full is black.
std::string colourMapBitmap(const std::vector<Rgb>& cells);

// The key the pad writes for a colour: "$00" + BBGGRR.
std::string colourKey(const Rgb& colour);

struct NamedColour {
    const char* name;
    Rgb colour;
};
// The colours of the shipped named-colours map, with their names.
const std::vector<NamedColour>& namedColours();
// The shipped pad map: dark and middle tones that carry light text.
std::vector<Rgb> padWindowColours();
// The shipped colour names file: the pad's four first colours and the named colours.
std::string defaultColourNames();

}  // namespace quib
