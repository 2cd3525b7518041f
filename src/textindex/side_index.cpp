#include "textindex/side_index.h"

#include <algorithm>

#include "textindex/index_location.h"
#include "textindex/trigram_query.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// More changes than this at once (a large paste, an import) are left to a build on the
// thread rather than written while the window waits.
constexpr size_t kMostChangesApplied = 20000;

}  // namespace

SideIndex::~SideIndex() {
    detach();
}

void SideIndex::attach(Store& store) {
    detach();
    m_store = &store;
    m_problem.clear();
    m_restarts = 0;
    m_storePath = toOsPath(store.currentTreeFileName());
    m_indexPath = sideIndexPath(m_storePath);
    store.setStringIndex(this);
    if (!m_enabled || !store.isOpen() || !openFile()) return;
    StoreFileState now;
    const std::optional<StoreFileState> held = m_file.completeState();
    if (held && store.fileState(now) && now == *held)
        becomeCurrent(*held);
    else
        startBuild();
}

void SideIndex::detach() {
    m_builder.reset();
    m_file.close();
    m_current = false;
    if (m_store && m_store->stringIndex() == this) m_store->setStringIndex(nullptr);
    m_store = nullptr;
}

void SideIndex::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    Store* store = m_store;
    if (!store) return;
    if (on) {
        attach(*store);
    } else {
        m_builder.reset();
        m_file.close();
        m_current = false;
        store->stopLoggingStringChanges();
    }
}

bool SideIndex::openFile() {
    if (m_indexPath.empty() || !makeSideIndexFolder()) {
        m_problem = "Search index off: no cache folder (set XDG_CACHE_HOME or HOME)";
        return false;
    }
    std::string error;
    if (m_file.open(m_indexPath, error)) return true;
    // A damaged file or one of another format is no loss: it is built anew.
    removeSideIndex(m_indexPath);
    if (m_file.open(m_indexPath, error)) return true;
    m_problem = "Search index off: " + error;
    return false;
}

void SideIndex::becomeCurrent(const StoreFileState& state) {
    // Our own writes from here on are logged; the log stays empty for a store we only read.
    if (!m_store->isReadOnly() && !m_store->isWriteProtected()) m_store->logStringChanges();
    StoreFileState now;
    if (!m_store->fileState(now) || !(now == state)) {
        startBuild();
        return;
    }
    m_state = state;
    m_current = true;
    m_restarts = 0;
    m_problem.clear();
}

void SideIndex::becomeStale() {
    m_current = false;
}

void SideIndex::startBuild() {
    m_current = false;
    if (!m_background || !m_file.isOpen()) return;
    m_builder = std::make_unique<IndexBuilder>(m_storePath, m_indexPath);
}

bool SideIndex::isCurrent() {
    if (!m_current || !m_store) return false;
    flush();
    StoreFileState now;
    if (m_current && m_store->fileState(now) && now == m_state) return true;
    becomeStale();
    startBuild();
    return false;
}

void SideIndex::flush() {
    if (!m_current || !m_store || m_store->isReadOnly() || m_store->isWriteProtected()) return;
    std::vector<Store::StringChange> changes;
    StoreFileState now;
    if (!m_store->takeStringChanges(changes, now)) {
        becomeStale();  // another program wrote the store
        startBuild();
        return;
    }
    if (changes.empty() && now == m_state) return;
    if (changes.size() > kMostChangesApplied) {
        becomeStale();
        startBuild();
        return;
    }
    if (!m_file.apply(changes, m_state, now)) {
        m_problem = "Search index out of date (" + m_file.errorText() + "); searching without it";
        becomeStale();
        startBuild();
        return;
    }
    m_state = now;
}

void SideIndex::poll() {
    if (!m_builder || !m_builder->finished() || !m_store) return;
    const BuildResult result = m_builder->result();
    const StoreFileState built = m_builder->built();
    const std::string error = m_builder->error();
    m_builder.reset();
    switch (result) {
        case BuildResult::Done:
            becomeCurrent(built);
            break;
        case BuildResult::StoreChanged:
            // The store changed under the build (an edit of ours or another program's).
            startBuild();
            break;
        case BuildResult::Failed:
            m_problem = "Search index not built: " + error + "; searching without it";
            // One more try on a fresh file: the old one may be damaged.
            if (m_restarts++ == 0 && removeSideIndex(m_indexPath) && openFile()) startBuild();
            break;
        case BuildResult::Stopped:
            break;
    }
}

std::string SideIndex::statusText() const {
    if (m_builder) {
        const BuildProgress& progress = m_builder->progress();
        const int64_t total = progress.total.load();
        const int64_t percent = total > 0 ? progress.done.load() * 100 / total : 0;
        return "Search index: " + std::to_string(percent) + " %";
    }
    return m_problem;
}

bool SideIndex::buildNow(std::string& message) {
    if (!m_store || !m_store->isOpen()) {
        message = "no store open";
        return false;
    }
    m_builder.reset();
    if (!m_file.isOpen() && !openFile()) {
        message = m_problem;
        return false;
    }
    StoreFileState now;
    const std::optional<StoreFileState> held = m_file.completeState();
    if (held && m_store->fileState(now) && now == *held) {
        becomeCurrent(*held);
        return m_current;
    }
    std::atomic<bool> stop{false};
    BuildProgress progress;
    StoreFileState built;
    std::string error;
    const BuildResult result = buildTrigramIndex(m_storePath, m_file, stop, progress, built, error);
    if (result == BuildResult::Done) {
        becomeCurrent(built);
        if (m_current) return true;
        message = "the store changed while the index was built; run it again";
        return false;
    }
    message = result == BuildResult::StoreChanged
                  ? "the store changed while the index was built; run it again"
                  : error;
    return false;
}

bool SideIndex::deleteIndexFile() {
    m_builder.reset();
    m_file.close();
    m_current = false;
    if (m_store) m_store->stopLoggingStringChanges();
    return m_indexPath.empty() || removeSideIndex(m_indexPath);
}

std::optional<std::vector<int32_t>> SideIndex::candidates(const std::string& word) {
    const std::string match = trigramMatch(word);
    if (match.empty() || !isCurrent()) return std::nullopt;
    // A candidate is checked with a lookup of its own; when a good part of the pool is
    // named, the one pass of the scan is cheaper. The index stops reading past that.
    const size_t most = static_cast<size_t>(std::max(m_store->psx_Count(), 0)) / 8 + 1000;
    std::optional<std::vector<int32_t>> found = m_file.match(match, most + 1);
    if (found && found->size() > most) return std::nullopt;
    if (!found) {
        // A damaged index: this search scans, and the file is built anew.
        m_problem = "Search index damaged; it is built anew";
        m_file.close();
        removeSideIndex(m_indexPath);
        if (openFile()) startBuild();
        m_current = false;
    }
    return found;
}

void SideIndex::committed() {
    if (m_current) flush();
}

void SideIndex::closing() {
    flush();
    detach();
}

}  // namespace quib
