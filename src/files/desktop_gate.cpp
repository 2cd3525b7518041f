/*
 * Decides what a text may be handed to the desktop and hands it over. desktopTarget accepts http,
 * https and mailto addresses, and file addresses or absolute paths naming an existing file or
 * folder, possibly with an anchor. openOnDesktop refuses anything else with a message. It asks
 * before a program file is opened and starts non-launcher programs itself. It passes everything
 * else to openWebAddress, with notOpenedMessage wording a failure by kind.
 */
#include "files/desktop_gate.h"

#include "files/file_paths.h"
#include "files/program_check.h"
#include "files/program_start.h"
#include "net/http/open_web_address.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_address.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

bool isLocalFileOrFolder(const std::string& path) {
    return fileExists(path) || folderExists(path);
}

// A checked path: the whole text when it names a file or folder, else the file before an
// anchor ("page.htm#part").
DesktopTarget localTarget(const std::string& path) {
    DesktopTarget t;
    // Only absolute paths without an embedded NUL are checked. Anything else returns the untouched
    // default target.
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return t;
    if (isLocalFileOrFolder(path)) {
        t.file = path;
    } else if (isLocalFileOrFolder(withoutAnchor(path))) {
        t.file = withoutAnchor(path);
    } else {
        return t;
    }
    t.kind = DesktopTarget::Kind::LocalPath;
    t.target = path;
    return t;
}

bool runProgram(const std::string& path, Ui& ui) {
    const std::string why = startProgram(path);
    if (why.empty()) return true;
    ui.message("Could not start the program " + path + "\r\r" + why);
    return false;
}

}  // namespace

DesktopTarget desktopTarget(const std::string& text) {
    const std::string scheme = addressScheme(text);
    DesktopTarget t;
    if ((scheme == "http" || scheme == "https") && text.find("://") == scheme.size()) {
        t.kind = DesktopTarget::Kind::Web;
        t.target = text;
    } else if (scheme == "mailto") {
        t.kind = DesktopTarget::Kind::Mail;
        t.target = text;
    } else if (scheme == "file") {
        std::string anchor;
        // A file address becomes a local path, and its anchor is added back after '#'. The result
        // is then checked like a plain path.
        const std::string path = fromOsPath(fileAddressPath(toOsPath(text), &anchor));
        if (!path.empty()) return localTarget(anchor.empty() ? path : path + "#" + anchor);
    } else if (scheme.empty()) {
        return localTarget(text);
    }
    return t;
}

// Returns true when the text was handled, including when it was refused or running was declined.
// Returns false only when a program would not start or the desktop could not open the target.
bool openOnDesktop(const std::string& text, const WebOpenOptions& web, Ui& ui, Shell& shell) {
    const DesktopTarget t = desktopTarget(text);
    if (t.kind == DesktopTarget::Kind::Refused) {
        ui.beep();
        ui.message(
            "Not opened: only existing local files and folders, web and mail addresses "
            "are handed to the desktop\r\r" +
            text);
        return true;
    }
    // The desktop would start a program rather than show it: a stray Ctrl+Enter on a
    // downloaded file must not run it.
    if (t.kind == DesktopTarget::Kind::LocalPath && isProgramFile(t.file)) {
        if (ui.ask(runProgramQuestion(t.file), "Execute File?", Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return true;
        // A launcher is the desktop's own format; anything else is run as it stands.
        if (lowerExtension(t.file) != ".desktop") return runProgram(t.file, ui);
    }
    // The target is passed with its anchor, so a local page opens at its part.
    if (openWebAddress(t.target, true, web.tlsFirst, web.tlsQuestion, ui, shell)) return true;
    ui.message(notOpenedMessage(t));
    return false;
}

std::string notOpenedMessage(const DesktopTarget& target) {
    if (target.kind == DesktopTarget::Kind::LocalPath)
        return "Could not open " + target.target +
               "\r\rThe desktop found no program for this kind of file. Set a default "
               "program for it, and make sure xdg-utils is installed.";
    return "Could not open " + target.target + "\r\rThe desktop found no " +
           (target.kind == DesktopTarget::Kind::Mail ? "mail program" : "web browser") +
           " to hand it to. Set a default one, and make sure xdg-utils is installed.";
}

}  // namespace quib
