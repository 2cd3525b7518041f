#pragma once
// The full-text query that finds every string a LIKE pattern part can match, from the
// trigrams of its literal runs.
#include <string>

namespace quib {

// `word` is the part between the pattern's outer '%' ("!" escapes the next character, '_' and
// '%' match any). The result ANDs every trigram of every literal run of three or more
// characters, each quoted for the query syntax; empty when there is no such run. Characters
// are counted as the engine decodes the bytes, so the trigrams match those it indexed.
std::string trigramMatch(const std::string& word);

}  // namespace quib
