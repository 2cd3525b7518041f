#pragma once
// What the window tests share: a home folder with a store in its documents folder, and an
// answerer for the message boxes a window shows.
#include <QModelIndex>
#include <QTreeView>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quib {

class Store;

namespace ui {
class MainWindow;
class TreeModel;
}  // namespace ui

namespace test {

// Points HOME at `home` and writes the store "Documents/quIb - db-files/<name>" there with
// `fill`, in one transaction; the store's selected item is its first row. The store's path.
std::string homeStore(const TempDir& home, const std::string& name,
                      const std::function<void(Store&)>& fill);

// A new window started on `path`, shown and active, its root open and the tree focused; false
// when the start or the activation failed.
bool openTreeWindow(const std::string& path, std::unique_ptr<ui::MainWindow>& window,
                    QTreeView*& tree, ui::TreeModel*& model, QModelIndex& rootIndex);

// Returns once the calls queued so far (QTimer::singleShot(0, ...)) have run, such as the
// steps a window queues at its start; false when they did not end within `timeoutMs`. Calls
// those calls queue in turn may still be pending.
bool runQueuedCalls(int timeoutMs = 5000);

// Types `text` into `target` one character a key, as a keyboard of any layout (or an input
// method) sends it: a key event that carries the character, whatever script it is in.
// (QTest::keyClicks knows the ASCII keys only.)
void typeText(QWidget* target, const QString& text);

// Answers every message box the window shows with its default button, as a user pressing
// Enter would, and keeps the texts.
class BoxAnswerer {
public:
    BoxAnswerer();
    std::vector<std::string> texts;

private:
    QTimer m_timer;
};

}  // namespace test
}  // namespace quib
