#pragma once
// The name="value" parameters an item text carries, as the image map item writes them:
// `colcount="4" colstep="200" `. Names count only at the start of the text or after a blank.
// The texts are item texts, which may come from anywhere: the parser never reads past the
// text and reports every problem in the words the user sees.
#include <string>

namespace quib {

class MessageSink;

// Where the value of `name` stands in `text`: from `start`, `length` bytes.
struct ParamSpan {
    size_t start = 0;
    size_t length = 0;
};

// Finds the parameter `name` (trimmed) in `text`. With `numeric` its value must be digits
// (an empty value counts as "0" when `minLength` is 0). A failure is told to `sink` (unless
// `quiet` for a missing name) and gives false.
bool param_find(const std::string& name, const std::string& text, bool numeric, size_t minLength,
                bool quiet, ParamSpan& span, MessageSink& sink);

// The value of `name` in `text`. When the name is missing and `required`, `error` becomes
// "missing parameter " + name. A missing or empty optional value is "0". `valid` turns false
// when the parser refused the value (it has said why).
std::string param_value(const std::string& text, const std::string& name, bool required,
                        std::string& error, bool& valid, MessageSink& sink);

}  // namespace quib
