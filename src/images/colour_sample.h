#pragma once
// Colour samples: a colour named by a text such as "cl-rr255_000--255-000-000" (name letters,
// channel sum, hue, then red, green and blue). The text names colour sample pictures and items
// everywhere (paste, tree text, file recognition, the image panel and windows), so the one
// rule to build it and the one rule to recognise it live here.
#include <optional>
#include <string>

namespace quib {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The HLS hue of the colour on the scale 0..240; grey gives 0.
int hlsHue(const Rgb& colour);

// "cl-" + name + sum + "_" + hue + "--" + red + "-" + green + "-" + blue, numbers three digits.
std::string colourSampleText(const Rgb& colour);

// The colour of the first colour sample found in `text`; none when there is no sample there.
std::optional<Rgb> colourSampleIn(const std::string& text);

// True when `text` holds a colour sample (colourSampleIn finds one).
bool isColourSample(const std::string& text);

}  // namespace quib
