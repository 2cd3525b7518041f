#pragma once
// The search index beside a store: answers the first stage of a search from a trigram index
// in the cache folder while that index describes the store as it is, keeps it so through our
// own writes, and otherwise lets the search scan while a thread builds it anew.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"
#include "store/string_index.h"
#include "textindex/index_builder.h"
#include "textindex/index_file.h"

namespace quib {

class SideIndex : public StringIndex {
public:
    // `buildInBackground`: a stale index is built anew on a thread (the window); without it
    // the search just scans (quib-cli search).
    explicit SideIndex(bool buildInBackground = true, bool enabled = true)
        : m_background(buildInBackground), m_enabled(enabled) {}
    ~SideIndex() override;
    SideIndex(const SideIndex&) = delete;
    SideIndex& operator=(const SideIndex&) = delete;

    // After the store opened: takes its index when current, else starts a build. Off: the
    // store is left to scan.
    void attach(Store& store);
    // Before the store goes (also called from the store's closing()).
    void detach();
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }

    // The index answers for the store as it is now.
    bool isCurrent();
    // A finished build is taken over or started again; a window calls it from a timer.
    void poll();
    bool building() const { return m_builder != nullptr; }
    // "Search index: 40 %" while a build runs; what went wrong last; else empty.
    std::string statusText() const;
    // Builds or completes the index in this thread (quib-cli index). False with a message.
    bool buildNow(std::string& message);
    // Stops a build and removes the file. False when it could not be removed.
    bool deleteIndexFile();
    const std::string& indexPath() const { return m_indexPath; }

    // StringIndex
    std::optional<std::vector<int32_t>> candidates(const std::string& word) override;
    void committed() override;
    void closing() override;

private:
    bool openFile();
    void becomeCurrent(const StoreFileState& state);
    void becomeStale();
    void startBuild();
    void flush();

    bool m_background;
    bool m_enabled;
    Store* m_store = nullptr;
    std::string m_storePath;  // as the operating system spells it
    std::string m_indexPath;
    TrigramIndexFile m_file;
    bool m_current = false;
    StoreFileState m_state;  // what the index holds while current
    std::unique_ptr<IndexBuilder> m_builder;
    int m_restarts = 0;
    std::string m_problem;
};

}  // namespace quib
