#pragma once
// Keys are words that end in two or more colons, such as project:: or idea:::, anywhere in an
// item text. This file takes them out of a text; the key manager (key_manager.h) gathers them
// over the whole store.
#include <string>
#include <vector>

namespace quib {

// Takes the first candidate out of `text`: the part up to the first "::" and up to three more
// colons right after it. `text` keeps what follows (empty when that is shorter than three
// characters, as no key fits in it). Returns the candidate's last word without leading
// quotes and opening brackets; empty when the text holds no "::" or the candidate is no key
// (shorter than three characters, or the bare ":::").
std::string km_nextKey(std::string& text);

// Every key of `text` in order, repeats included. Candidates that are no key are passed
// over while the rest still holds "::", so ":::  plan::" still gives plan::.
std::vector<std::string> keysOfText(std::string text);

}  // namespace quib
