// File -> save as from the window's own menu, with the store file in place and after it was
// deleted while open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/command_tags.h"
#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "editing/item_editor.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

struct SaveAsCase {
    const char* name;
    bool removeFirst;  // the store file is deleted before Save As
    // The message boxes and status panel 3 afterwards, given the store and the copy.
    std::vector<std::string> (*boxes)(const std::string& store, const std::string& copy);
    std::string (*status)(const std::string& store, const std::string& copy);
    bool goesOnWithCopy;
};

class SaveAsWindow : public testing::TestWithParam<SaveAsCase> {};

TEST_P(SaveAsWindow, the_menu_entry_copies_every_item_and_tells_the_user) {
    const SaveAsCase& c = GetParam();
    test::TempDir home;
    const std::string path = test::homeStore(home, "p.quib", [](Store& store) {
        const int root = test::addItemTo(store, 0, 91, "Root");
        const int alpha = test::addItemTo(store, root, 5, "alpha");
        test::addItemTo(store, alpha, 5, "inner");
        test::addItemTo(store, root, 5, "beta");
    });
    const std::string copy = home.file("copy.quib");
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    // An edit undone: nothing is pending, so Save waits for the next edit.
    ItemEditor& editor = window.core().session().editor();
    ASSERT_TRUE(editor.beginEdit(window.core().session().tree().top(0)->child(0)).has_value());
    editor.endEdit(". alpha edited");
    editor.undo();
    if (c.removeFirst) {
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }

    // The user types the copy's name into the file dialog and confirms every box.
    std::vector<std::string> boxes;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Typed as a whole path at every tick until the dialog reports it: while the
            // dialog loads its folder, it selects the name it was opened with in its list.
            const QString wanted = QString::fromStdString(copy);
            if (dialog->selectedFiles() == QStringList{wanted}) {
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
            for (auto* list : dialog->findChildren<QAbstractItemView*>())
                if (list->selectionModel()) list->selectionModel()->clearSelection();
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(wanted);
        }
    });
    answerer.start();
    QAction* saveAs = nullptr;
    QAction* save = nullptr;
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->data().toInt() == kTagSaveAs) saveAs = a;
        if (a->data().toInt() == kTagSave) save = a;
    }
    // Nothing is pending: Save (Ctrl+A) waits for an edit, unless the file is gone, where it
    // is the way to a rescue.
    window.core().clockTick(1.0);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->isEnabled(), c.removeFirst);
    ASSERT_TRUE(saveAs && saveAs->isEnabled());
    saveAs->trigger();
    answerer.stop();

    EXPECT_EQ(boxes, c.boxes(path, copy));
    EXPECT_EQ(window.statusPanel(3).toStdString(), c.status(path, copy));
    EXPECT_EQ(std::filesystem::exists(path), !c.removeFirst) << "no empty store in its place";
    EXPECT_EQ(test::RawDb(copy).queryInt("SELECT COUNT(*) FROM itemsTab"), 4);
    EXPECT_EQ(window.core().session().store().currentTreeFileName(),
              c.goesOnWithCopy ? copy : path);
    EXPECT_EQ(window.core().session().store().pix_Count(), 4) << "the window shows it all";
}

INSTANTIATE_TEST_SUITE_P(
    SaveAsWindow, SaveAsWindow,
    testing::Values(SaveAsCase{"file_in_place", false,
                               [](const std::string&, const std::string&) {
                                   return std::vector<std::string>{};
                               },
                               [](const std::string& store, const std::string& copy) {
                                   return Txp1::savedAsText(copy, store);
                               },
                               false},
                    SaveAsCase{"file_deleted_while_open", true,
                               [](const std::string& store, const std::string& copy) {
                                   std::string text = Txp1::copiedVanishedText(store, copy);
                                   std::replace(text.begin(), text.end(), '\r', '\n');
                                   return std::vector<std::string>{text};
                               },
                               [](const std::string&, const std::string& copy) {
                                   return "   SAVED: " + copy;
                               },
                               true}),
    test::byName);

}  // namespace
}  // namespace quib
