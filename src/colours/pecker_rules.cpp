// The colour pecker's rules.
#include "colours/pecker_rules.h"

#include <algorithm>
#include <cstdio>

namespace quib {

namespace {

// Ranges from 0 to 765.
int sum(const Rgb& c) {
    return c.red + c.green + c.blue;
}

// Each value is masked to one byte, so it always prints two hex digits; 8 characters hold the
// lead, six digits and the terminator.
std::string hex6(char lead, int high, int middle, int low) {
    char text[8];
    std::snprintf(text, sizeof text, "%c%02X%02X%02X", lead, high & 255, middle & 255, low & 255);
    return text;
}

}  // namespace

std::string shortColourName(const Rgb& colour) {
    const std::string text = colourSampleText(colour);
    // rfind with position 0 only matches at the start, so this is a starts-with test for "cl-".
    const size_t start = text.rfind("cl-", 0) == 0 ? 3 : 0;
    const size_t dashes = text.find("--", start);
    return text.substr(start, dashes == std::string::npos ? std::string::npos : dashes - start);
}

std::string htmlColourText(const Rgb& colour) {
    return hex6('#', colour.red, colour.green, colour.blue);
}

// Channels are written in reverse order, blue first.
std::string colourValueText(const Rgb& colour) {
    return hex6('$', colour.blue, colour.green, colour.red);
}

std::string channelText(int value) {
    char text[8];
    // The clamp keeps three digits; values 256..999 still print as they are.
    std::snprintf(text, sizeof text, "%03d", std::clamp(value, 0, 999));
    return text;
}

// Characters that are not digits are skipped, so "2a5" reads as 25; the result is capped at 255.
int channelValue(const std::string& text) {
    int value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return std::min(value, 255);
}

ChannelField typeDigit(ChannelField field, char digit) {
    field.beep = false;
    // A non-digit or a full field leaves the text and caret unchanged and clears beep.
    if (digit < '0' || digit > '9' || field.caret >= 3) return field;
    field.text.resize(3, '0');
    if (field.caret == 0) {
        if (digit > '2') digit = '2';
        // For example, "270" with a 2 typed at the caret becomes "255", with the caret moved to
        // the end.
        if (digit == '2' && field.text[1] > '4') {
            field.text = "255";
            field.caret = 3;
            return field;
        }
    }
    field.text[static_cast<size_t>(field.caret)] = digit;
    ++field.caret;
    int value = 0;
    for (char c : field.text) value = value * 10 + (c - '0');
    // For example, "250" with a 9 typed at caret 2 gives 259, which becomes "255" with a beep; the
    // caret still moves to 3.
    if (value > 255) {
        field.text = "255";
        field.beep = true;
    }
    return field;
}

ChannelField stepChannel(ChannelField field, int step) {
    const int value = channelValue(field.text);
    // At a limit the step is refused: 255 with +1 beeps and keeps "255".
    field.beep = (step > 0 && value >= 255) || (step < 0 && value <= 0);
    if (!field.beep) field.text = channelText(value + step);
    return field;
}

bool captionIsWhite(const Rgb& colour) {
    // For example, {128,128,128} sums to 384, so it takes a dark caption.
    return sum(colour) <= 380;
}

// The sums are taken as ints and divided once, so the mean rounds down.
Rgb meanColour(const FourPixels& p) {
    return {(p[0].red + p[1].red + p[2].red + p[3].red) / 4,
            (p[0].green + p[1].green + p[2].green + p[3].green) / 4,
            (p[0].blue + p[1].blue + p[2].blue + p[3].blue) / 4};
}

// Indices follow FourPixels: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
MagnifierJoins magnifierJoins(const FourPixels& p) {
    return {p[0] == p[1], p[1] == p[3], p[2] == p[0], p[3] == p[2]};
}

Rgb labelColour(const Rgb& current, const Rgb& background) {
    const Rgb grey = captionIsWhite(current) ? Rgb{192, 192, 192} : Rgb{128, 128, 128};
    // When the background's channel sum is within 100 of the grey's, white is used instead: a
    // {192,192,192} background with a dark current colour gives white.
    if (std::abs(sum(grey) - sum(background)) < 100) return {255, 255, 255};
    return grey;
}

Rgb nextBackground(const Rgb& background, const Rgb& current, const Rgb& buttonFace) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // The checks go in order, so a background equal to the button face goes to black even when it
    // also equals the current colour.
    if (background == buttonFace) return black;
    if (background == black) return white;
    if (background == white) return current == white ? buttonFace : current;
    if (background == current) return buttonFace;
    return current;
}

}  // namespace quib
