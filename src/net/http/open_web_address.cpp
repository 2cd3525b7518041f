#include "net/http/open_web_address.h"

#include "platform/shell.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

std::string fileAddress(const std::string& path, const std::string& anchor) {
    std::string out = "file://";
    out += percentEscapeBytes(cp1252ToUtf8(path), true);
    if (!anchor.empty()) {
        out += '#';
        out += percentEscapeBytes(cp1252ToUtf8(anchor), false);
    }
    return out;
}

bool openWebAddress(const std::string& address, bool /*activate*/, bool tlsFirst,
                    const std::string& tlsQuestion, Ui& ui, Shell& shell) {
    const std::string lower = lowerAscii(address);
    const size_t dot = address.rfind('.');
    const size_t hash = dot == std::string::npos ? std::string::npos : address.find('#', dot);
    if (lower.rfind("http", 0) != 0 && hash != std::string::npos) {
        // A local page and a place in it: only a browser given the whole address finds both.
        const std::string file = address.substr(0, hash);
        if (!fileExists(file)) return false;
        return shell.openDocument(fileAddress(file, address.substr(hash + 1)));
    }
    std::string target = address;
    const size_t slashes = address.find("//");
    if (tlsFirst && lower.rfind("http", 0) == 0 && slashes != std::string::npos) {
        if (!tlsQuestion.empty()) {
            switch (ui.ask(tlsQuestion, "InterNet Connection", Buttons::YesNoCancel, Answer::Yes)) {
                case Answer::Cancel:
                    return true;
                case Answer::Yes:
                    target = "https:" + address.substr(slashes);
                    break;
                default:
                    break;
            }
        } else {
            target = "https://" + address.substr(slashes + 2);
        }
    }
    return shell.openDocument(target);
}

}  // namespace quib
