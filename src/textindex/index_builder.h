#pragma once
// Building the side index from the store, in slices: each slice is read in a read
// transaction of its own and written in one transaction, so no lock is held for long, a stop
// takes effect after the slice, and a build broken off resumes where it ended while the store
// is unchanged.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "store/store_file_state.h"
#include "textindex/index_file.h"

namespace quib {

enum class BuildResult { Done, Stopped, StoreChanged, Failed };

struct BuildProgress {
    std::atomic<int64_t> done{0};   // the last sx indexed
    std::atomic<int64_t> total{0};  // the largest sx of the store
};

// Builds (or resumes) the index of the store at `storeOsPath` in `index`. On Done, `built` is
// the store state the index describes. StoreChanged: the store changed under the build.
BuildResult buildTrigramIndex(const std::string& storeOsPath, TrigramIndexFile& index,
                              const std::atomic<bool>& stop, BuildProgress& progress,
                              StoreFileState& built, std::string& error);

// The same on a thread of its own, with its own connections.
class IndexBuilder {
public:
    IndexBuilder(std::string storeOsPath, std::string indexOsPath);
    ~IndexBuilder();
    IndexBuilder(const IndexBuilder&) = delete;
    IndexBuilder& operator=(const IndexBuilder&) = delete;

    void stop();
    bool finished() const { return m_finished.load(); }
    // Valid once finished.
    BuildResult result() const { return m_result; }
    const StoreFileState& built() const { return m_built; }
    const std::string& error() const { return m_error; }
    const BuildProgress& progress() const { return m_progress; }

private:
    void run();

    std::string m_storePath;
    std::string m_indexPath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    BuildProgress m_progress;
    BuildResult m_result = BuildResult::Failed;
    StoreFileState m_built;
    std::string m_error;
    std::thread m_thread;
};

}  // namespace quib
