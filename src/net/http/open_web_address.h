#pragma once
#include <string>

namespace quib {

class Shell;
class Ui;

// Hands a web address (with scheme) to the desktop. With the TLS setting on, "http" addresses
// become "https" ones: after `tlsQuestion` (caption "InterNet Connection", Yes/No/Cancel)
// when it is set, else at once. A local page with an anchor ("page.html#part") is handed
// over as a file address so that the anchor reaches the browser. True when the address was
// handed over or the user cancelled. `activate` is the caller's wish to bring the program
// to the front; the desktop decides that here.
bool openWebAddress(const std::string& address, bool activate, bool tlsFirst,
                    const std::string& tlsQuestion, Ui& ui, Shell& shell);

// The "file://" address of a local path (Windows-1252) with an anchor, every byte that is
// not plainly allowed in an address percent-escaped as UTF-8.
std::string fileAddress(const std::string& path, const std::string& anchor);

}  // namespace quib
