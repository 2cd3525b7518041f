#pragma once
// The link helper that paste and the search box share: a web address with "&" parameters
// (tracking tails, session ids) may lose them before it is stored or searched. It needs only
// the Ui, so the paste below the network layer can use it without pulling in HTTP.
#include <string>

namespace quib {

class Ui;

// For an address starting with "http://" or "https://" (any case) that holds a "&", asks
// "Cut "&"-parameter => " + the part from the first "&" (at most 256 characters) + "\r\r" +
// "in => " + the address (caption "Clear Link Parameter?", Yes/No). Yes gives the address
// up to the first "&"; No, or any other text, gives it unchanged. The question is modal, so
// the window that shows it comes to the front with it. Callers that paste feed entries do
// not call it.
std::string linkParameterCheck(const std::string& address, Ui& ui);
// The same for a text that may show the address typed, as a web item holds it ("#" in front
// of the address): the check sees the address, the "#" stays.
std::string typedLinkParameterCheck(const std::string& text, Ui& ui);

}  // namespace quib
