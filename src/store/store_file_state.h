#pragma once
// Which state of a store file something describes: the file (device, inode, path), its size
// and time, and the change counter the engine bumps in the header at every committed write.
#include <cstdint>
#include <string>

namespace quib {

struct StoreFileState {
    std::string path;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint32_t changeCounter = 0;
    bool operator==(const StoreFileState&) const = default;
};

// Reads the state of the store file at `osPath`. False when it cannot be read or is no SQLite
// file. Consistent only while the caller holds a read lock on the store.
bool readStoreFileState(const std::string& osPath, StoreFileState& state);

}  // namespace quib
