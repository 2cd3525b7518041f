#pragma once
// The one door to the desktop's opener. Whatever reaches it (an item's text, a pasted or
// imported address, a link clicked in the text panel, a written page) passes here first: web
// and mail addresses go on; a "file:" address is decoded to its path; a path must be absolute
// and name an existing regular file or folder; a program is run only after a question whose
// default is No. Anything else (another scheme, another host, a FIFO or device) is refused
// with a message.
#include <string>

namespace quib {

class Shell;
class Ui;

// How a web address goes out: with `tlsFirst`, "http" becomes "https" (after `tlsQuestion`
// when it is set).
struct WebOpenOptions {
    bool tlsFirst = false;
    std::string tlsQuestion;
};

// What the text names for the desktop, after decoding a "file:" address.
struct DesktopTarget {
    enum class Kind { Web, Mail, LocalPath, Refused };
    Kind kind = Kind::Refused;
    std::string target;  // the address, or the path (Windows-1252) with its anchor
    std::string file;    // a local path without its anchor
};
DesktopTarget desktopTarget(const std::string& text);

// Hands `text` (Windows-1252) to the desktop after the checks above; a program the user
// agreed to run is started directly in its own folder (a ".desktop" launcher goes to the
// desktop). True when handed over or started, or when the user declined or was refused;
// false when the desktop or the program failed: the user was told what and why.
bool openOnDesktop(const std::string& text, const WebOpenOptions& web, Ui& ui, Shell& shell);

// "Could not open <target>" and why: the desktop had no program for it.
std::string notOpenedMessage(const DesktopTarget& target);

}  // namespace quib
