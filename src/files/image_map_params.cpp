/*
 * Finds name="value" parameters in item text and reports each problem through a MessageSink.
 * param_find locates the name, the =" after it and the closing quote, then checks the length and
 * the digits. param_value wraps param_find and turns a missing optional name or an empty value
 * into "0".
 */
#include "files/image_map_params.h"

#include "util/message_sink.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The first place of `name` at the start of `text` or after a blank; an occurrence glued to
// the character before it does not count.
size_t nameAt(const std::string& text, const std::string& name) {
    if (name.empty()) return std::string::npos;
    // Each occurrence is tried in turn, so "xcolcount" is passed over and a later " colcount" is
    // found.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        if (at == 0 || text[at - 1] == ' ') return at;
    return std::string::npos;
}

bool allDigits(const std::string& value) {
    for (char c : value)
        if (c < '0' || c > '9') return false;
    return true;
}

void tellLengthError(const std::string& text, size_t minLength, MessageSink& sink) {
    sink.message("String open or close or string length error in: \r\r" + text + "\r\r" +
                 "String definition must be [=\"x...x\" ] " + "\r" +
                 "and string length min = " + std::to_string(minLength) + " char ");
}

}  // namespace

bool param_find(const std::string& rawName, const std::string& text, bool numeric, size_t minLength,
                bool quiet, ParamSpan& span, MessageSink& sink) {
    const std::string name = trimmed(rawName);
    const size_t at = nameAt(text, name);
    if (at == std::string::npos) {
        if (!quiet) sink.message("Value name " + name + " not found in:" + "\r\r" + text);
        return false;
    }
    // The first =" after the name is taken, whatever stands between the two.
    const size_t open = text.find("=\"", at + name.size());
    size_t end = std::string::npos;
    if (open != std::string::npos) {
        // A value ends at a quote followed by a blank. Only the text's last value may end at a
        // final quote, so `a=""` gives an empty value and `a="` gives none.
        end = text.find("\" ", open + 2);
        if (end == std::string::npos && text.size() > open + 2 && text.back() == '"')
            end = text.size() - 1;
    }
    if (end == std::string::npos || end - (open + 2) < minLength) {
        tellLengthError(text, minLength, sink);
        return false;
    }
    span = {open + 2, end - (open + 2)};
    const std::string value = text.substr(span.start, span.length);
    // An empty value passes the digit test.
    if (numeric && !allDigits(value)) {
        sink.message("numeric error in parameter = " + name + " = " + value);
        return false;
    }
    return true;
}

std::string param_value(const std::string& text, const std::string& name, bool required,
                        std::string& error, bool& valid, MessageSink& sink) {
    valid = true;
    // The name is looked up here first, so a missing name gives "0" without param_find's message.
    // param_find then gets the text from the name on, and the span is measured in that text.
    const size_t at = nameAt(text, trimmed(name));
    if (at == std::string::npos) {
        if (required) error = "missing parameter " + name;
        return "0";
    }
    const std::string rest = text.substr(at);
    ParamSpan span;
    if (!param_find(name, rest, true, 0, false, span, sink)) {
        valid = false;
        return {};
    }
    return span.length == 0 ? "0" : rest.substr(span.start, span.length);
}

}  // namespace quib
