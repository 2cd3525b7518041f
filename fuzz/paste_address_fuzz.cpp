// Address recognition of a pasted line: a line comes back unchanged or as a typed text (it
// starts with "#"), and a typed text is recognised as itself; brackets go only around a web
// address; the link parameter question only ever cuts the typed text; the first line of a
// paste gives the recognised text, the encyclopedia address or a cut of one of them, and asks
// at most the two questions it may ask.
#include <string>
#include <vector>

#include "editing/paste/address_recognition.h"
#include "editing/paste/paste_lines.h"
#include "fuzz/fuzz_input.h"
#include "net/links/link_parameter.h"
#include "platform/headless_ui.h"
#include "settings/settings.h"

namespace {

using quib::fuzz::check;

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

void checkRecognized(const std::string& line) {
    const std::string typed = quib::recognizeAddress(line);
    check(typed == line || startsWith(typed, "#"));
    check(quib::recognizeAddress(typed) == typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const uint8_t flags = input.take();
    const std::vector<std::string> given = parts(input.rest());
    const std::string& line = given.back();

    checkRecognized(line);
    // As the paste sees it: cleaned first.
    checkRecognized(quib::cleanPasteText(line));

    const std::string stripped = quib::stripLinkBrackets(line);
    check(stripped == line ||
          (startsWith(line, "[http") && (line == "[" + stripped || line == "[" + stripped + "]")));

    quib::Settings settings;
    if (flags & 8 && given.size() >= 4) {
        settings.wpWikiLink = given[0];
        settings.wpWikiLinkHost = given[1];
        settings.wpWikiLink2 = given[2];
    }
    const std::string wiki = quib::wikiAddressFor(line, settings);
    check(wiki.empty() || startsWith(wiki, "#http://"));

    quib::HeadlessUi ui;
    ui.answerNext(flags & 1 ? quib::Answer::Yes : quib::Answer::No);
    ui.answerNext(flags & 2 ? quib::Answer::Yes : quib::Answer::No);
    const std::string typed = quib::recognizeAddress(line);
    const std::string cut = quib::typedLinkParameterCheck(typed, ui);
    check(startsWith(typed, cut));
    check(cut == typed || typed[cut.size()] == '&');

    quib::HeadlessUi firstUi;
    firstUi.answerNext(flags & 1 ? quib::Answer::Yes : quib::Answer::No);
    firstUi.answerNext(flags & 2 ? quib::Answer::Yes : quib::Answer::No);
    const std::string first = quib::recognizeFirstAddress(line, settings, firstUi, flags & 4);
    check(first == wiki || startsWith(typed, first));
    check(firstUi.questions().size() <= 2);
    check(firstUi.unexpectedQuestions().empty());
    quib::isColourSample(line);
    return 0;
}
