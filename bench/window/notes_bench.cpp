// The notes side window: typing 1,000 characters at the end of a 28,000-character note with
// the caption counting the free bytes on every change, next to a bare QPlainTextEdit given
// the same keys (the anchor); and closing a store with a modified full note next to closing
// it with the notes unchanged, on an empty store and on one of 100,000 items. Runs on the offscreen
// platform unless another is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/hot_notes_window.h"
#include "app/ui/notes_edit.h"
#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "settings/settings.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {
namespace {

constexpr int kTyped = 1000;

QString fullNote() {
    QString line = QString(79, 'n') + '\n';
    QString text;
    while (text.size() + line.size() <= 28000) text += line;
    return text.leftJustified(28000, 'x');
}

void typeInto(QPlainTextEdit* edit, benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(fullNote());
        edit->moveCursor(QTextCursor::End);
        state.ResumeTiming();
        for (int i = 0; i < kTyped; ++i) QTest::keyClick(edit, Qt::Key(Qt::Key_A + i % 26));
    }
    state.SetItemsProcessed(state.iterations() * kTyped);
}

void BM_Notes_TypeWithCaption(benchmark::State& state) {
    HeadlessUi ui;
    Store store(ui);
    HotNotes notes(store);
    SettableClock clock;
    ui::HotNotesWindow window(notes, clock, "/tmp/bench.quib", {});
    typeInto(window.edit(), state);
}
BENCHMARK(BM_Notes_TypeWithCaption)->Unit(benchmark::kMillisecond);

void BM_Notes_TypeBarePlainTextEdit(benchmark::State& state) {
    QPlainTextEdit edit;
    typeInto(&edit, state);
}
BENCHMARK(BM_Notes_TypeBarePlainTextEdit)->Unit(benchmark::kMillisecond);

// A root holding `items` items, so the close meets a store of the given size.
void fillStore(Store& store, int items) {
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    std::vector<int32_t> children;
    children.reserve(static_cast<size_t>(items));
    for (int i = 0; i < items; ++i)
        children.push_back(
            store.insertItemBulk(root, 5, store.internStringBulk("item " + std::to_string(i))));
    store.writeChildListBulk(root, children);
    batch.commit();
}

// Open and close a store of state.range(0) items with the notes window attached.
void closeStore(benchmark::State& state, bool modified) {
    const auto folder = std::filesystem::temp_directory_path() / "quib_notes_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "notes.quib").string();
    std::filesystem::remove(path);
    HeadlessUi ui;
    Settings settings;
    HeadlessSession session(ui, settings);
    Store& store = session->store();
    store.DB_open(path);
    if (state.range(0) > 0) fillStore(store, static_cast<int>(state.range(0)));
    store.DB_close();
    ui::HotNotesWindow window(session->notes(), session.clock, path, {});
    session->notes().attach(window);
    const std::string text = window.notesText();
    for (auto _ : state) {
        state.PauseTiming();
        store.DB_open(path);
        window.edit()->setPlainText(fullNote());
        window.setNotesModified(modified);
        state.ResumeTiming();
        store.DB_close();
    }
    session->notes().detach();
    std::filesystem::remove_all(folder);
}

void BM_Notes_CloseWithModifiedFullNote(benchmark::State& state) {
    closeStore(state, true);
}
BENCHMARK(BM_Notes_CloseWithModifiedFullNote)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Notes_CloseWithoutModifiedNote(benchmark::State& state) {
    closeStore(state, false);
}
BENCHMARK(BM_Notes_CloseWithoutModifiedNote)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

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
