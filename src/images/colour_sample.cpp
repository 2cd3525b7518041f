/*
 * Builds and reads the colour sample text. colourSampleText clamps each channel to 0..255, takes
 * the name letters from the channels sorted by size, then adds the channel sum, the HLS hue from
 * hlsHue and the three channels, each as a three-digit field. colourSampleIn finds the "--" after
 * "cl-" and reads back only the red, green and blue fields, so the name, sum and hue are not
 * checked against them.
 */
#include "images/colour_sample.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quib {

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

// Every value passed in fits three digits: channels are at most 255, the sum at most 765 and the
// hue at most 240.
std::string threeDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", value);
    return buffer;
}

// Callers keep at + count within the text; colourSampleIn checks q + 13 against the size first.
bool isDigits(const std::string& text, size_t at, size_t count) {
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int numberAt(const std::string& text, size_t at) {
    return std::stoi(text.substr(at, 3));
}

// The channels sorted largest first; of equal values the earlier of r, g, b counts larger.
struct Channel {
    char letter;
    int value;
};

std::array<Channel, 3> sortedChannels(const Rgb& c) {
    std::array<Channel, 3> channels{{{'r', c.red}, {'g', c.green}, {'b', c.blue}}};
    std::stable_sort(channels.begin(), channels.end(),
                     [](const Channel& a, const Channel& b) { return a.value > b.value; });
    return channels;
}

// Two letters for the largest channels, one doubled when the two smaller are within 5, and "w"
// alone for grey; e.g. (255,0,0) gives "rr", and (200,180,170) gives "rg", then "rwg" since a
// spread of 30 is under 200/4.
std::string sampleName(const Rgb& colour) {
    const auto ch = sortedChannels(colour);
    const int max = ch[0].value, mid = ch[1].value, min = ch[2].value;
    std::string name;
    if (mid - min > 5)
        name = {ch[0].letter, ch[1].letter};
    else if (max - min <= 5)
        return "w";
    else
        name = {ch[0].letter, ch[0].letter};
    if (max - min < max / 4) name = {name[0], 'w', name[1]};
    return name;
}

}  // namespace

int hlsHue(const Rgb& c) {
    const int max = std::max({c.red, c.green, c.blue});
    const int min = std::min({c.red, c.green, c.blue});
    if (max == min) return 0;
    const int span = max - min;
    // Each delta is max minus the channel, scaled to a sixth of 240 and rounded by adding half the
    // span; for (255,0,0) the deltas are 0, 40, 40 and the hue is 0, for (0,255,0) the hue is 80 +
    // 40 - 40 = 80.
    const int redDelta = ((max - c.red) * (kHlsMax / 6) + span / 2) / span;
    const int greenDelta = ((max - c.green) * (kHlsMax / 6) + span / 2) / span;
    const int blueDelta = ((max - c.blue) * (kHlsMax / 6) + span / 2) / span;
    int hue;
    if (c.red == max)
        hue = blueDelta - greenDelta;
    else if (c.green == max)
        hue = kHlsMax / 3 + redDelta - blueDelta;
    else
        hue = 2 * kHlsMax / 3 + greenDelta - redDelta;
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    return hue;
}

std::string colourSampleText(const Rgb& colour) {
    const Rgb c{std::clamp(colour.red, 0, kRgbMax), std::clamp(colour.green, 0, kRgbMax),
                std::clamp(colour.blue, 0, kRgbMax)};
    return "cl-" + sampleName(c) + threeDigits(c.red + c.green + c.blue) + "_" +
           threeDigits(hlsHue(c)) + "--" + threeDigits(c.red) + "-" + threeDigits(c.green) + "-" +
           threeDigits(c.blue);
}

std::optional<Rgb> colourSampleIn(const std::string& text) {
    const size_t p = text.find("cl-");
    // The shortest sample, with the one-letter name "w", is 24 characters; with names of one to
    // three letters the "--" starts 11 to 13 after "cl-". Only the first "cl-" in the text is
    // tried.
    if (p == std::string::npos || text.size() < p + 24) return std::nullopt;
    const size_t q = text.find("--", p);
    if (q == std::string::npos || q < p + 11 || q > p + 13 || q + 13 > text.size())
        return std::nullopt;
    if (text[q + 5] != '-' || text[q + 9] != '-' || !isDigits(text, q + 2, 3) ||
        !isDigits(text, q + 6, 3) || !isDigits(text, q + 10, 3))
        return std::nullopt;
    return Rgb{numberAt(text, q + 2), numberAt(text, q + 6), numberAt(text, q + 10)};
}

bool isColourSample(const std::string& text) {
    return colourSampleIn(text).has_value();
}

}  // namespace quib
