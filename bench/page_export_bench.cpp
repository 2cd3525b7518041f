// The tree page of a 100,000-item sub-tree next to (a) a plain walk reading the same rows with
// their texts and (b) writing the finished page's bytes, in the same run. The ratio counter is
// page / (walk + write); the page should stay within 1.5 of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "page/export/page_export.h"
#include "page/export/page_items.h"
#include "platform/headless_ui.h"
#include "settings/data_folders.h"
#include "store/batch.h"
#include "store/store.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

namespace fs = std::filesystem;

// 100 groups x 10 folders x 99 leaves gives 99,000 leaves plus 1,000 folders and 100 groups,
// 100,100 items below the exported item.
constexpr int kGroups = 100;
constexpr int kFolders = 10;
constexpr int kLeaves = 99;

// Root, the exported item and below it 100 groups of 10 folders of 99 items: notes, web
// addresses and a few links, 100,000 items and more in the sub-tree. Built once.
class GeneratedStore {
public:
    // On a failed mkdtemp the constructor returns with empty paths and no store written.
    GeneratedStore() {
        std::string pattern = (fs::temp_directory_path() / "quib-page-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_path = m_folder + "/page.quib";
        HeadlessUi ui;
        Store store(ui);
        store.DB_open(m_path);
        // The bulk cache stays on only around the batch and is switched off before the store is
        // closed.
        store.setBulkCache(true);
        {
            store::Batch batch(store);
            auto add = [&](int px, int tx, const std::string& text) {
                return store.insertItemBulk(px, tx, store.internStringBulk(text));
            };
            // The type numbers are passed through to insertItemBulk as they stand.
            const int root = add(0, 91, "Root");
            m_top = add(root, 5, "The page");
            std::vector<int32_t> groups;
            for (int g = 0; g < kGroups; ++g) {
                const int group = add(m_top, 30, "Group " + std::to_string(g));
                groups.push_back(group);
                std::vector<int32_t> folders;
                for (int f = 0; f < kFolders; ++f) {
                    const std::string name =
                        "Folder " + std::to_string(g) + "." + std::to_string(f);
                    const int folder = add(group, 5, name);
                    folders.push_back(folder);
                    std::vector<int32_t> leaves;
                    for (int i = 0; i < kLeaves; ++i) {
                        // Leaves are numbered across the whole tree: group 2, folder 3, leaf 5
                        // gives (2*10+3)*99+5 = 2282.
                        const std::string n = std::to_string((g * kFolders + f) * kLeaves + i);
                        // One leaf in ten is a web address; of the rest, i % 33 == 7 picks i = 7
                        // and 40 (73 is taken by the first test), so two leaves per folder, 2,000
                        // in all, get the negative type and the folder's name as text.
                        if (i % 10 == 3)
                            leaves.push_back(add(folder, 85, "example.org/page" + n + "?q=[x]"));
                        else if (i % 33 == 7)
                            leaves.push_back(add(folder, -5, name));
                        else
                            leaves.push_back(
                                add(folder, 5, "note " + n + " with !b some bold !/ & <text>"));
                    }
                    // Child lists are written bottom-up: each folder's leaves, then the group's
                    // folders, then the top's groups.
                    store.writeChildListBulk(folder, leaves);
                }
                store.writeChildListBulk(group, folders);
            }
            store.writeChildListBulk(m_top, groups);
            store.writeChildListBulk(root, {m_top});
            batch.commit();
        }
        store.setBulkCache(false);
        store.DB_close();
    }
    // The error_code overload keeps removal from throwing in a destructor.
    ~GeneratedStore() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    GeneratedStore(const GeneratedStore&) = delete;
    GeneratedStore& operator=(const GeneratedStore&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }
    int top() const { return m_top; }

private:
    std::string m_folder;
    std::string m_path;
    int m_top = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every row below `top` with its text, level by level, as a depth-first walk reads them.
size_t plainWalk(Store& store, int top) {
    // Returns 0 when `top` cannot be read.
    PageItems items(store);
    PageItem first;
    if (!items.item(top, first)) return 0;
    size_t rows = 0, bytes = 0;
    // An explicit stack holds one child vector per level with the next index to visit beside it,
    // so rows come in depth-first order without recursion.
    std::vector<std::vector<PageItem>> stack = {items.children(first)};
    std::vector<size_t> next = {0};
    while (!stack.empty()) {
        if (next.back() >= stack.back().size()) {
            stack.pop_back();
            next.pop_back();
            continue;
        }
        // The index is advanced before any descent, so when the child level is popped the walk
        // resumes at the next sibling; `item` is not used after the push.
        const PageItem& item = stack.back()[next.back()++];
        ++rows;
        bytes += item.text.size();
        // Items that report isLink are counted but not descended into.
        if (item.hasChildren && !item.isLink()) {
            std::vector<PageItem> kids = items.children(item);
            stack.push_back(std::move(kids));
            next.push_back(0);
        }
    }
    // Adds one only when every text was empty, so the byte total feeds the result.
    return rows + (bytes > 0 ? 0 : 1);
}

void treePageVsWalkAndWrite(benchmark::State& state) {
    // Built on the first call and shared by all iterations; its folder is removed at program exit.
    static const GeneratedStore generated;
    HeadlessUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(generated.path())) {
        state.SkipWithError("no store");
        return;
    }
    PageJob job;
    job.ix = generated.top();
    job.options = t2hOptions::startValues();
    job.options.set(kOptFlat, false);
    job.target = generated.file("page.html");
    const std::string data = findProgramData();
    if (!readPageTemplate(data, job.templateLines, ui)) {
        state.SkipWithError("no page template (build quib_resources)");
        return;
    }
    double page = 0, built = 0, walk = 0, write = 0;
    int rows = 0;
    size_t walked = 0, pageBytes = 0;
    for (auto _ : state) {
        // `page` covers build and write together, `built` the build alone.
        auto start = std::chrono::steady_clock::now();
        const PageBuild build = buildTreePage(store, ui, job);
        built += secondsSince(start);
        if (!build.ok || !writeTreePage(build, job.target, data + kPagePictureFolder, ui))
            state.SkipWithError("page not written");
        page += secondsSince(start);
        rows = build.rows;

        start = std::chrono::steady_clock::now();
        // The plain walk runs inside the store's inOneReadSnapshot call.
        store.inOneReadSnapshot([&] { walked = plainWalk(store, generated.top()); });
        walk += secondsSince(start);

        // The finished page is read back untimed; only writing its bytes to another file is timed.
        std::string bytes;
        readWholeFile(job.target, bytes);
        pageBytes = bytes.size();
        start = std::chrono::steady_clock::now();
        if (!writeFileAtomically(generated.file("copy.html"), bytes))
            state.SkipWithError("bytes not written");
        write += secondsSince(start);
    }
    store.DB_close();
    // Each counter is the mean per iteration; the ratio uses the totals, which gives the same
    // value: page 600 ms against walk 250 plus write 150 gives 1.5.
    const double n = static_cast<double>(state.iterations());
    state.counters["page_ms"] = page / n * 1000;
    state.counters["build_ms"] = built / n * 1000;
    state.counters["walk_ms"] = walk / n * 1000;
    state.counters["write_ms"] = write / n * 1000;
    state.counters["ratio"] = walk + write > 0 ? page / (walk + write) : 0;
    state.counters["rows"] = rows;
    state.counters["walked"] = static_cast<double>(walked);
    state.counters["MB"] = static_cast<double>(pageBytes) / (1 << 20);
}
// Five iterations timed by the real clock.
BENCHMARK(treePageVsWalkAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace quib
