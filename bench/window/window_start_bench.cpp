// The program's start as a user sees it: from making the main window to its tree painted on
// the screen, for a store of a million items whose root has 275,022 children, next to a store
// of a thousand items (the anchor). Also the time until the wide store's level is listed and
// a paste of 100,000 lines and its undo in the window, next to the same commands on the core
// without a window. Runs on the offscreen platform unless
// another is set.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/txp1.h"
#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/search_result_model.h"
#include "app/ui/tree_model.h"
#include "platform/headless_platform.h"
#include "platform/instances.h"
#include "session/store_session.h"
#include "settings/data_folders.h"
#include "store/batch.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "wide_store.h"

namespace quib {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class Home {
public:
    Home() : m_path(fs::temp_directory_path() / "quib-window-bench") {
        fs::remove_all(m_path);
        fs::create_directories(m_path / "Documents");
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path / ".local/share").c_str(), 1);
    }
    ~Home() { fs::remove_all(m_path); }
    std::string store(const char* name) const { return (m_path / "Documents" / name).string(); }
    std::string folder() const { return m_path.string(); }

private:
    fs::path m_path;
};

QString programIcons() {
    return QString::fromStdString(toOsPath(findProgramData())) + "/icons";
}

// A root whose children carry every type id once, so the first paint asks the bank for
// every tree icon.
void writeEveryTypeStore(const std::string& path) {
    std::remove(path.c_str());
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
    std::vector<int32_t> kids;
    for (int id = 1; id <= 165; ++id)
        kids.push_back(
            store.insertItemBulk(root, id, store.internStringBulk("type " + std::to_string(id))));
    store.writeChildListBulk(root, kids);
    batch.commit();
    store.settingsRows().selected = 1;
    store.DB_close();
}

// Notes when the tree's viewport first paints.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(Clock::time_point start) : m_start(start) {}
    double seconds = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && seconds == 0) seconds = secondsSince(m_start);
        return QObject::eventFilter(watched, event);
    }

private:
    Clock::time_point m_start;
};

struct StartFigures {
    double painted = 0;  // the window's tree first painted
    double listed = 0;   // the store open and its first level listed
};

// `icons`: the image bank's folder; an empty one starts a window without pictures.
StartFigures startOnce(const std::string& path, const QString& icons = programIcons()) {
    const Clock::time_point start = Clock::now();
    StartFigures figures;
    {
        ui::MainWindow window(icons, nullptr);
        FirstPaint paint(start);
        window.treeView()->viewport()->installEventFilter(&paint);
        window.startShown(path);
        figures.listed = secondsSince(start);
        QApplication::processEvents();
        figures.painted = paint.seconds > 0 ? paint.seconds : secondsSince(start);
        window.treeView()->viewport()->removeEventFilter(&paint);
    }
    return figures;
}

// The median of three starts, each figure on its own.
StartFigures medianStart(const std::string& path, const QString& icons = programIcons()) {
    std::vector<double> painted, listed;
    for (int run = 0; run < 3; ++run) {
        StartFigures one = startOnce(path, icons);
        painted.push_back(one.painted);
        listed.push_back(one.listed);
    }
    std::sort(painted.begin(), painted.end());
    std::sort(listed.begin(), listed.end());
    return {painted[1], listed[1]};
}

void windowStartWideStore(benchmark::State& state) {
    Home home;
    const std::string small = home.store("small.quib");
    const std::string wide = home.store("wide.quib");
    writeWideStore(small, 275, 1000);
    writeWideStore(wide, 275022, 1000000);
    startOnce(small);  // the first window of a process loads fonts and styles for all
    for (auto _ : state) {
        const StartFigures anchor = medianStart(small);
        const StartFigures measured = medianStart(wide);
        state.SetIterationTime(measured.painted);
        state.counters["small_shown_s"] = anchor.painted;
        state.counters["wide_shown_s"] = measured.painted;
        state.counters["shown_ratio"] = measured.painted / anchor.painted;  // goal 1.5
        state.counters["small_listed_s"] = anchor.listed;
        state.counters["wide_listed_s"] = measured.listed;
    }
}

constexpr int kPasteLines = 100000;

std::string pasteText() {
    std::string text;
    for (int i = 0; i < kPasteLines; ++i) text += "pasted line " + std::to_string(i) + "\n";
    return text;
}

// Presses Yes (or the default button) in every message box, as a user who agrees.
class YesAnswerer {
public:
    YesAnswerer() {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (!yes) yes = box->button(QMessageBox::Ok);
            (yes ? yes : static_cast<QAbstractButton*>(box->defaultButton()))->click();
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
};

struct PasteFigures {
    double paste = 0;
    double undo = 0;
    int items = 0;  // after the undo: as many as before the paste
};

// The paste and its undo through the keys of the window.
PasteFigures pasteInWindow(const std::string& path, const std::string& text) {
    PasteFigures figures;
    ui::MainWindow window;
    window.startShown(path);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);  // offscreen windows may never be active
    TreeNode* first = window.core().session().tree().top(0)->child(0);
    window.treeView()->setCurrentIndex(window.treeModel()->indexOf(first));
    window.treeView()->setFocus();
    QApplication::clipboard()->setText(QString::fromStdString(text));
    YesAnswerer answerer;
    Clock::time_point start = Clock::now();
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::processEvents();
    figures.paste = secondsSince(start);
    window.activateWindow();  // back from the question box
    (void)QTest::qWaitForWindowActive(&window);  // offscreen windows may never be active
    start = Clock::now();
    QTest::keyClick(window.treeView(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    figures.undo = secondsSince(start);
    figures.items = window.core().session().store().pix_Count();
    return figures;
}

// The same commands on the window's core without a window: the anchor.
PasteFigures pasteInCore(const std::string& path, const std::string& text, const Home& home) {
    PasteFigures figures;
    HeadlessUi ui;
    RecordingShell shell;
    SettableClock clock;
    LocalInstances instances;
    MemoryClipboard clipboard;
    shell.useHome(home.folder());
    Txp1 core(Platform{ui, shell, clock, instances, nullptr, &clipboard});
    core.start(path);
    core.session().tree().select(core.session().tree().top(0)->child(0));
    clipboard.setText(text);
    ui.answerNext(Answer::Yes);  // insert so many items
    ui.answerNext(Answer::Ok);   // undo: delete them
    ui.answerNext(Answer::Ok);   // with their sub-items
    Clock::time_point start = Clock::now();
    core.dispatchCommand(1710);
    figures.paste = secondsSince(start);
    start = Clock::now();
    core.session().editor().undo();
    figures.undo = secondsSince(start);
    figures.items = core.session().store().pix_Count();
    return figures;
}

void windowPasteAndUndo(benchmark::State& state) {
    Home home;
    const std::string path = home.store("paste.quib");
    const std::string text = pasteText();
    const int before = 996;  // the items writeWideStore makes of 1000
    for (auto _ : state) {
        writeWideStore(path, 275, 1000);
        const PasteFigures core = pasteInCore(path, text, home);
        writeWideStore(path, 275, 1000);  // should the undo have failed
        const PasteFigures window = pasteInWindow(path, text);
        state.SetIterationTime(window.paste + window.undo);
        state.counters["core_paste_s"] = core.paste;
        state.counters["core_undo_s"] = core.undo;
        state.counters["window_paste_s"] = window.paste;
        state.counters["window_undo_s"] = window.undo;
        state.counters["paste_ratio"] = window.paste / core.paste;
        state.counters["undo_ratio"] = window.undo / core.undo;
        if (core.items != before || window.items != before) state.SkipWithError("undo left items");
    }
}

// The start to the shown root with the image bank next to the same start without pictures;
// the goal is at most 10 % more.
void windowStartImageBank(benchmark::State& state) {
    Home home;
    const std::string path = home.store("types.quib");
    writeEveryTypeStore(path);
    startOnce(path);
    for (auto _ : state) {
        std::vector<double> with, without;
        // Alternating rounds so that neither side profits from a warmer cache.
        for (int round = 0; round < 5; ++round) {
            without.push_back(medianStart(path, QString()).painted);
            with.push_back(medianStart(path).painted);
        }
        std::sort(with.begin(), with.end());
        std::sort(without.begin(), without.end());
        state.SetIterationTime(with[2]);
        state.counters["with_bank_s"] = with[2];
        state.counters["without_s"] = without[2];
        state.counters["bank_ratio"] = with[2] / without[2];  // goal 1.1
    }
}

// Search as you type on the wide store of a million items, its index built first: from a key
// typed into the search box to the result list holding the new hits, for each key of a word
// (the first text listed as typed: "top 2" lists its first 300 texts).
void windowSearchAsTyped(benchmark::State& state) {
    Home home;
    setenv("XDG_CACHE_HOME", (home.folder() + "/cache").c_str(), 1);
    const std::string path = home.store("wide.quib");
    writeWideStore(path, 275022, 1000000);
    for (auto _ : state) {
        ui::MainWindow window;
        window.allowSearchIndex();
        window.startShown(path);
        const Clock::time_point building = Clock::now();
        while (!window.core().session().sideIndex().isCurrent() && secondsSince(building) < 120)
            QTest::qWait(50);
        if (!window.core().session().sideIndex().isCurrent()) {
            state.SkipWithError("the index was not built");
            break;
        }
        QLineEdit* box = window.searchPanel()->searchBox()->lineEdit();
        box->setFocus();
        // Every new list resets the model; so does the box turning red for no hit.
        int shown = 0;
        auto* model = window.searchPanel()->hitModel();
        QObject::connect(model, &QAbstractItemModel::modelReset, [&shown] { ++shown; });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, [&shown] { ++shown; });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [&shown] { ++shown; });
        std::vector<double> keys;
        std::string typedText;
        for (const char key : std::string("top 2701")) {
            typedText += key;
            const int before = shown;
            const Clock::time_point typed = Clock::now();
            QTest::keyClick(box, key);
            while (shown == before && secondsSince(typed) < 2) QApplication::processEvents();
            if (typedText.size() >= 3) keys.push_back(secondsSince(typed));
        }
        std::sort(keys.begin(), keys.end());
        state.SetIterationTime(keys[keys.size() / 2]);
        state.counters["key_to_list_median_ms"] = keys[keys.size() / 2] * 1000;
        state.counters["key_to_list_worst_ms"] = keys.back() * 1000;
        state.counters["goal_ms"] = 50;
    }
}

BENCHMARK(windowStartImageBank)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(windowStartWideStore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(windowPasteAndUndo)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(windowSearchAsTyped)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
