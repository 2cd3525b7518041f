/*
 * Builds what the window tests stand on: a store written into a temporary home before any window
 * opens, key events that carry any character, a window opened with its tree focused, a wait for
 * queued calls, and a timer that closes message boxes. homeStore changes HOME for the whole
 * process, so it must run before the window it serves starts.
 */
#include "app_ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/test_ui.h"

namespace quib::test {

std::string homeStore(const TempDir& home, const std::string& name,
                      const std::function<void(Store&)>& fill) {
    // HOME stays overwritten for the rest of the process, and dropping XDG_CONFIG_HOME keeps a
    // value set outside the test from pointing configuration elsewhere.
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
    const std::string path = home.file("Documents/quIb - db-files/" + name);
    TestUi ui;
    Store store(ui);
    EXPECT_TRUE(store.DB_open(path));
    writeTree(store, [&] { fill(store); });
    store.settingsRows().selected = 1;
    store.DB_close();
    return path;
}

void typeText(QWidget* target, const QString& text) {
    // Iterates by code point rather than by UTF-16 unit, so a character outside the Basic
    // Multilingual Plane goes out as one key event that carries its surrogate pair.
    for (char32_t cp : text.toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        // Key_unknown with the text set: a widget that inserts the event's text takes the
        // character whatever the keyboard layout.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

bool openTreeWindow(const std::string& path, std::unique_ptr<ui::MainWindow>& window,
                    QTreeView*& tree, ui::TreeModel*& model, QModelIndex& rootIndex) {
    window = std::make_unique<ui::MainWindow>();
    if (!window->start(path)) return false;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return false;
    tree = window->treeView();
    model = window->treeModel();
    rootIndex = model->index(0, 0, {});
    tree->expand(rootIndex);
    tree->setFocus();
    return true;
}

bool runQueuedCalls(int timeoutMs) {
    // Queued calls run in the order they were queued: once this one has run, so have they.
    QObject marker;
    bool reached = false;
    // The marker is the receiver, so when the wait times out the marker dies on return and Qt
    // drops the call instead of letting it write to the dead `reached`.
    QTimer::singleShot(0, &marker, [&reached] { reached = true; });
    return QTest::qWaitFor([&reached] { return reached; }, timeoutMs);
}

BoxAnswerer::BoxAnswerer() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text().toStdString());
            // The box is closed with the standard button behind its default, as Enter would press
            // it, or with Ok when it has no default.
            box->done(box->defaultButton() ? box->standardButton(box->defaultButton())
                                           : QMessageBox::Ok);
        }
    });
    m_timer.start();
}

}  // namespace quib::test
