#include "editing/paste/address_recognition.h"

#include <cctype>

#include "net/links/link_parameter.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::string withoutScheme(const std::string& address) {
    for (const char* scheme : {"https://", "http://"})
        if (startsWithIgnoreCase(address, scheme))
            return address.substr(std::string(scheme).size());
    return address;
}

}  // namespace

std::string stripLinkBrackets(const std::string& line) {
    // The opening bracket goes only when "[http" starts the line. The closing one goes only when
    // it is the last character.
    if (!startsWith(line, "[http")) return line;
    std::string out = line.substr(1);
    if (!out.empty() && out.back() == ']') out.pop_back();
    return out;
}

std::string recognizeAddress(const std::string& line) {
    if (startsWith(line, "www.")) return "#http://" + line;
    if (startsWith(line, "http://")) return "#" + line;
    if (startsWith(line, "https://")) return "#http://" + line.substr(8);
    if (startsWithIgnoreCase(line, "mailto:"))
        return std::string("#").append(urlDecode(line, false, false));
    if (startsWith(line, "file:///")) return fileUrlToPath(line);
    if (startsWithIgnoreCase(line, "file://localhost/"))
        return fileUrlToPath("file:///" + line.substr(17));
    // A second and third character of ":\" marks a drive path: "C:\dir\f.txt" becomes "#
    // C:\dir\f.txt".
    if (line.size() > 2 && line.compare(1, 2, ":\\") == 0) return "# " + line;
    // A Linux path is a path only when it names something: "/ bullet" stays a note.
    if (startsWith(line, "/") && (fileExists(line) || folderExists(line))) return "# " + line;
    return line;
}

std::string wikiAddressFor(const std::string& line, const Settings& settings) {
    for (const std::string* prefix : {&settings.wpWikiLink, &settings.wpWikiLinkHost}) {
        // An empty prefix is skipped, because it would match every line.
        if (prefix->empty() || !startsWithIgnoreCase(line, *prefix)) continue;
        return "#http://" + withoutScheme(settings.wpWikiLink2) + line.substr(prefix->size());
    }
    return {};
}

std::string recognizeFirstAddress(const std::string& line, const Settings& settings, Ui& ui,
                                  bool skipLinkParameter) {
    const std::string wiki = wikiAddressFor(line, settings);
    // The question defaults to No. Only Yes returns the online address; otherwise the unconverted
    // line goes through the normal rules.
    if (!wiki.empty() && ui.ask("Convert to Wikipedia-address?\r\r" + line, "Convert?",
                                Buttons::YesNo, Answer::No) == Answer::Yes)
        return wiki;
    std::string typed = recognizeAddress(line);
    // The link-parameter check sees the already typed text, not the raw line.
    if (!skipLinkParameter) typed = typedLinkParameterCheck(typed, ui);
    return typed;
}
}  // namespace quib
