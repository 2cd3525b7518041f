#pragma once
// Where the side index of a store lives: in the user's cache folder, named by a hash of the
// store's real path, so that the name tells nothing of the store.
#include <string>

namespace quib {

// $XDG_CACHE_HOME/quib, or ~/.cache/quib; empty when neither is known.
std::string sideIndexFolder();
// The index file of the store at `storeOsPath`; empty when there is no cache folder.
std::string sideIndexPath(const std::string& storeOsPath);
// Makes the cache folder (owner only). False when it cannot be made.
bool makeSideIndexFolder();
// Removes the index file with its journal files. False when one stays.
bool removeSideIndex(const std::string& indexOsPath);

}  // namespace quib
