#pragma once
// The colour pecker's rules, apart from its window: the texts shown for a colour, the channel
// fields' typing and arrow rules, the magnifier's joined cells and the colours of its labels.
#include <array>
#include <string>

#include "images/colour_sample.h"

namespace quib {

// The colour sample text without "cl-" and without the part from "--": "w765_000" for white.
std::string shortColourName(const Rgb& colour);
// "#RRGGBB".
std::string htmlColourText(const Rgb& colour);
// "$BBGGRR": blue in the high byte, as a Windows colour value.
std::string colourValueText(const Rgb& colour);

// A channel field: exactly three digits and a caret (0..3).
struct ChannelField {
    std::string text = "000";
    int caret = 0;
    bool beep = false;  // the edit was refused or corrected
};

// Three digits with leading zeros.
std::string channelText(int value);
// A digit typed at the caret (the field overwrites): at the first position a digit above "2"
// counts as "2", and a "2" there before a second digit above "4" makes the field "255". A value
// above 255 becomes "255" with a beep.
ChannelField typeDigit(ChannelField field, char digit);
// Up / Down: one more / one less; at 255 / 0 a beep and no change.
ChannelField stepChannel(ChannelField field, int step);
// The field's value, 0..255.
int channelValue(const std::string& text);

// The colour panel's caption is white on dark colours (sum of channels up to 380).
bool captionIsWhite(const Rgb& colour);

// The magnifier: pixels top-left, top-right, bottom-left, bottom-right.
using FourPixels = std::array<Rgb, 4>;
// The per-channel mean, rounded down.
Rgb meanColour(const FourPixels& pixels);
// Which cells reach over the gap to an equal neighbour.
struct MagnifierJoins {
    bool topLeftRight = false;     // top-left widens to the right
    bool topRightDown = false;     // top-right reaches down
    bool bottomLeftUp = false;     // bottom-left reaches up
    bool bottomRightLeft = false;  // bottom-right reaches left
    bool operator==(const MagnifierJoins&) const = default;
};
MagnifierJoins magnifierJoins(const FourPixels& pixels);

// The text colour of the info fields and of "Lupe:" on `background` for the current colour.
Rgb labelColour(const Rgb& current, const Rgb& background);
// A double click on the window background: button face, black, white, the current colour
// (skipped when it is white), back to the button face; any other colour becomes the current.
Rgb nextBackground(const Rgb& background, const Rgb& current, const Rgb& buttonFace);

}  // namespace quib
