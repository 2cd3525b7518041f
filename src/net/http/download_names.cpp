#include "net/http/download_names.h"

#include <algorithm>
#include <initializer_list>

#include "util/date_stamp.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// Longer names are cut in the middle to this length, so that host and page stay readable.
constexpr size_t kLongestName = 81;

bool oneOf(const std::string& ext, std::initializer_list<const char*> set) {
    return std::any_of(set.begin(), set.end(), [&ext](const char* e) { return ext == e; });
}

void replaceChars(std::string& text, const std::string& from, char to) {
    for (char& c : text)
        if (from.find(c) != std::string::npos) c = to;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The extension (from its dot, lower case) found in the last six characters; empty when
// they hold no dot.
std::string tailExtension(const std::string& name, size_t& dotAt) {
    const size_t from = name.size() > 6 ? name.size() - 6 : 0;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < from) return {};
    dotAt = dot;
    return lowerAscii(name.substr(dot));
}

void applyExtensionRule(std::string& name) {
    size_t dot = 0;
    const std::string ext = tailExtension(name, dot);
    if (ext.empty()) {
        name += ".htm";
        return;
    }
    if (oneOf(ext, {".htm", ".html", ".pdf", ".doc", ".txt", ".exe", ".zip", ".xml"})) {
        // Item tree files and page particles keep their double extension.
        for (const char* inner : {"itf", "html"}) {
            const std::string written = std::string("_") + inner + ".txt";
            if (endsWith(name, written)) name[name.size() - written.size()] = '.';
        }
        return;
    }
    if (isDownloadPictureExtension(ext) || isDownloadAudioExtension(ext) || isDownloadVideoExtension(ext)) return;
    // Scripts and everything else are saved as what the server sent for them: a page.
    name[dot] = '_';
    name += ".htm";
}

// Whatever the settings or the address hold, the name must stay one harmless component.
void makeOneComponent(std::string& name) {
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') c = '-';
    }
    if (name.find_first_not_of('.') == std::string::npos) name = "_" + name + ".htm";
}

}  // namespace

bool isDownloadPictureExtension(const std::string& ext) {
    return oneOf(ext, {".bmp", ".png", ".jpg", ".jpeg", ".gif", ".tif", ".tga"});
}

bool isDownloadAudioExtension(const std::string& ext) {
    return oneOf(ext,
                 {".mp3", ".wav", ".wma", ".ogg", ".ra", ".flac", ".fla", ".mid", ".aac", ".ac3"});
}

bool isDownloadVideoExtension(const std::string& ext) {
    return oneOf(ext, {".avi", ".mp4", ".m4v", ".mp4v", ".flv", ".swf", ".wmv", ".mpg", ".mpeg",
                       ".ts", ".webm"});
}

std::string withoutUserInfo(const std::string& address) {
    const size_t hostEnd = address.find_first_of("/?#");
    const size_t at =
        address.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at == std::string::npos || (hostEnd != std::string::npos && at >= hostEnd)) return address;
    return address.substr(at + 1);
}

std::string downloadFileName(const std::string& fullAddress, const DownloadNameRules& rules) {
    // Credentials in the address must not end up in the name of a file everyone can list.
    const std::string address = withoutUserInfo(fullAddress);
    std::string name = address;
    if (name.rfind("www.", 0) == 0) name.erase(0, 4);
    replaceChars(name, "/", '_');
    if (!name.empty() && name.back() == '.') {
        replaceChars(name, ".", '_');
    } else {
        const size_t keepFrom = name.size() > 6 ? name.size() - 6 : 0;
        std::replace(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(keepFrom), '.', '_');
    }
    replaceChars(name, ":;?", '~');
    name = urlDecode(name, false, false);
    replaceChars(name, "\\/:*?\"<>|", '-');
    applyExtensionRule(name);

    // Encyclopedia pages: prefix, article, date and language instead of the host.
    std::string marker = "_" + rules.encyclopediaDomain + "_wiki_";
    replaceChars(marker, ".", '_');
    const size_t at = name.find(marker);
    const bool encyclopedia = at != std::string::npos && at < 5;
    if (encyclopedia) {
        const size_t dot = name.rfind('.');
        const std::string ext = name.substr(dot);
        const std::string dated = name.substr(0, dot) + "__" +
                                  dateStamp(rules.today, false, false, false) + "__(" +
                                  name.substr(0, 2) + ")" + ext;
        name = rules.wpPraefix + dated.substr(at + marker.size(), 140);
    }

    // A "shortened" name must come out shorter: cutting names of 77 to 81 characters to 81
    // would only repeat their middle.
    if (name.size() > kLongestName) {
        size_t keep = encyclopedia ? rules.wpPraefix.size() : address.find('/') + 1;
        if (!encyclopedia && address.find('/') == std::string::npos) keep = 0;
        keep = std::min<size_t>(keep, kLongestName - 2);
        name = name.substr(0, keep) + "~~" + name.substr(name.size() - (kLongestName - 2 - keep));
    }
    makeOneComponent(name);
    return name;
}

}  // namespace quib
