// Text rules of editing that need neither the store nor the tree.
#include "editing/edit_plan.h"
#include "model/type_ids.h"
#include "util/text_checks.h"

namespace quib {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool isFunctionalType(int id) {
    switch (id) {
        case txBlankLine:
        case txMoney:
        case txMoneyDir:
        case txFile:
        case txMailto:
        case txInternet:
        case txWorksReport:
        case txFoundsReport:
        case 125:
        case 126:
            return true;
        default:
            return false;
    }
}

std::string removeNameBlanks(const std::string& text) {
    std::string out = text;
    replaceAll(out, "\\ ", "\\");
    replaceAll(out, "/ ", "/");
    replaceAll(out, " .", ".");
    return out;
}

bool filePathAllowed(const std::string& path) {
    const bool drive = path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':';
    for (size_t i = drive ? 2 : 0; i < path.size(); ++i) {
        switch (path[i]) {
            case '*':
            case '?':
            case '<':
            case '>':
            case '|':
            case '"':
            case ':':
                return false;
            case '/':
                if (drive) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

std::string moneyDirKey(const std::string& text) {
    // The same rule as the value-account index, so the refusal of a taken name and the index
    // agree. "\\" ends the name before the computed part even when an address ("//") comes
    // first; trimmed on both sides, "Rent" and "Rent \\ n= ..." are one account.
    const std::string whole = trimmed(text);
    size_t end = whole.find("\\\\");
    if (end == std::string::npos) end = whole.find("//");
    return trimmed(whole.substr(0, end)) + "\\\\";
}

PathParts splitFilePath(const std::string& path) {
    PathParts parts;
    size_t sep = path.find_last_of("/\\");
    parts.folder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        parts.name = name;
        return parts;
    }
    size_t inner = name.rfind('.', dot - 1);
    if (inner != std::string::npos && inner > 0 &&
        name.substr(inner, dot - inner).find(". ") == std::string::npos)
        dot = inner;
    parts.name = name.substr(0, dot);
    parts.extension = name.substr(dot);
    return parts;
}

}  // namespace quib
