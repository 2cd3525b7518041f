#pragma once
// Plain-text recognition of pasted lines: web, mail and file addresses become the typed texts
// of internet, mailto and file items ("www.x.de" -> "#http://www.x.de"). Texts are
// Windows-1252. The pure rules are free functions; the two questions a pasted address may
// raise (a local encyclopedia address, a link parameter) go through the Ui given.
#include <string>

#include "images/colour_sample.h"

namespace quib {

struct Settings;
class Ui;

// A pasted line "[http...]" without its square brackets; any other line as it is.
std::string stripLinkBrackets(const std::string& line);

// The typed text of a web, mail or file address; any other line comes back unchanged.
// A line starting with "/" counts as a path only when it names an existing file or folder.
std::string recognizeAddress(const std::string& line);

// The local encyclopedia address `line` turned into the online one ("#http://" + the online
// prefix without its scheme + the rest after the local prefix); empty when `line` starts
// with neither of the two local prefixes of the settings.
std::string wikiAddressFor(const std::string& line, const Settings& settings);

// recognizeAddress for the first line of a paste, which may ask: a local encyclopedia address
// asks "Convert?", a web address with a parameter asks "Clear Link Parameter?" unless
// `skipLinkParameter` is set.
std::string recognizeFirstAddress(const std::string& line, const Settings& settings, Ui& ui,
                                  bool skipLinkParameter);

}  // namespace quib
