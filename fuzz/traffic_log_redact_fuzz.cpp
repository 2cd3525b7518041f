// The traffic log's redaction: a secret header's value, in whatever shape libcurl traces the
// header (HTTP/1.1 line, HTTP/2 and HTTP/3 bracket lists, a header inside any other text),
// and the password of an address never survive; for any line at all, every secret header
// name left in the result is followed by nothing but the removal mark.
#include <cctype>
#include <string>

#include "fuzz/fuzz_input.h"
#include "net/http/log_redaction.h"
#include "util/text_checks.h"

namespace {

const char* const kMarker = "Zq9SeCrEtq9Z";
const char* const kNames[] = {"Authorization", "Proxy-Authorization", "Cookie",
                              "Set-Cookie",    "X-Api-Key",           "Cookie2"};

// The fuzzer's text without the marker, so that only the planted secret carries it.
std::string withoutMarker(std::string text) {
    const std::string marker = quib::lowerAscii(kMarker);
    for (size_t at; (at = quib::lowerAscii(text).find(marker)) != std::string::npos;)
        text.erase(at, marker.size());
    return text;
}

std::string inCase(std::string name, uint8_t bits) {
    for (size_t i = 0; i < name.size(); ++i)
        if (bits & (1u << (i % 8)))
            name[i] = static_cast<char>(std::toupper(name[i]));
        else
            name[i] = static_cast<char>(std::tolower(name[i]));
    return name;
}

struct Plant {
    uint8_t name, caseBits, form;
};

std::string plantedLine(const Plant& plant, const std::string& text) {
    const std::string name = inCase(kNames[plant.name % 6], plant.caseBits);
    const size_t cut = text.size() / 2;
    const std::string before = text.substr(0, cut), after = text.substr(cut);
    const std::string value = before + kMarker + after;
    std::string user;
    for (char c : before)
        if (std::isalnum(static_cast<unsigned char>(c))) user += c;
    switch (plant.form % 7) {
        case 0:
            return name + ": " + value;
        case 1:
            return "h2h3 [" + name + ": " + value + "]";
        case 2:
            return "h3 [" + name + ":" + value + "]";
        case 3:
            return before + " [" + name + ": " + value + "]" + after;
        case 4:
            return before + "\t" + name + " : " + value;
        case 5:
            return before + " https://" + user + ":" + kMarker + "@h.org/" + after;
        default:
            return before + " " + user + ":" + kMarker + "@127.0.0.1:80/p " + after;
    }
}

// After each secret header name with its colon comes only the removal mark.
void checkNoValueLeft(const std::string& out) {
    const std::string lower = quib::lowerAscii(out);
    for (const char* name : kNames) {
        const std::string key = quib::lowerAscii(name) + ":";
        for (size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
            const bool wordStart =
                at == 0 || !(std::isalnum(static_cast<unsigned char>(lower[at - 1])) ||
                             lower[at - 1] == '-' || lower[at - 1] == '_');
            if (!wordStart) continue;
            const std::string rest = out.substr(at + key.size());
            quib::fuzz::check(rest == " [removed]" || rest == " [removed]]");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const bool planted = input.take() % 4 != 0;
    const Plant plant{input.take(), input.take(), input.take()};
    std::string text = input.rest();
    // The log gets one line at a time.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (!planted) {
        checkNoValueLeft(quib::redactHeaderLine(text));
        return 0;
    }
    const std::string line = plantedLine(plant, withoutMarker(text));
    const std::string out = quib::redactHeaderLine(line);
    quib::fuzz::check(quib::lowerAscii(out).find(quib::lowerAscii(kMarker)) == std::string::npos);
    checkNoValueLeft(out);
    return 0;
}
