// The window's language: English unless the desktop is German, with no German caption left
// in the menus and dialogs; the system's own texts on a German desktop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>
#include <memory>

#include "app/ui/file_viewer.h"
#include "app/ui/main_window.h"
#include "app/ui/search_dialogs.h"
#include "app/ui/translation.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

const char* const kGermanWords[] = {
    "Verbindungsproblem", "Keine",      "Fehler",    "Verzeichnis",   "auswählen", "Dateien",
    "Optionen",           "Strg",       "Schließen", "Zeilenumbruch", "abbrechen", "Abbrechen",
    "Einfügen",           "Rückgängig", "Kopieren",  "markieren",     "Suche",     "Datenbank",
    "Bearbeiten",         "oder",       "deletet",   "hight",         "Foreward",  "shure",
    "sensitiv:"};

// Every German word of the list found in `texts`, with the text it stands in.
QStringList germanIn(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        for (const char* word : kGermanWords)
            if (text.contains(QString::fromUtf8(word))) found << text;
    return found;
}

void addMenuTexts(QMenu* menu, QStringList& texts) {
    texts << menu->title();
    for (QAction* action : menu->actions()) {
        texts << action->text() << action->toolTip();
        if (action->menu()) addMenuTexts(action->menu(), texts);
    }
}

// The texts of every action of the window (menu bar, context menus, shortcuts), of its
// menus, tool tips and the list's header, and of the text panel's menu.
QStringList windowTexts(ui::MainWindow& window) {
    QStringList texts;
    for (QAction* action : window.findChildren<QAction*>()) texts << action->text();
    for (QMenu* menu : window.findChildren<QMenu*>()) addMenuTexts(menu, texts);
    for (QAction* top : window.menuBar()->actions()) texts << top->text();
    for (QWidget* widget : window.findChildren<QWidget*>()) texts << widget->toolTip();
    for (QHeaderView* header : window.findChildren<QHeaderView*>())
        if (header->model())
            texts << header->model()->headerData(0, header->orientation()).toString();
    auto* panel = window.findChild<ui::TextPanelEdit*>();
    if (panel) {
        std::unique_ptr<QMenu> menu(panel->buildMenu());
        addMenuTexts(menu.get(), texts);
    }
    return texts;
}

// The captions of the dialog `open` shows: its title, labels and buttons; it is cancelled.
QStringList dialogTexts(const std::function<void()>& open) {
    QStringList texts;
    QTimer::singleShot(50, [&texts] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        texts << dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) texts << b->text();
        dialog->reject();
    });
    open();
    return texts;
}

// The language is chosen at the program's start, before the window builds its menus.
class WindowLanguage : public testing::Test {
protected:
    void open(Language language) {
        ASSERT_TRUE(ui::useLanguage(language));
        const std::string path = test::homeStore(home, "language.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "alpha");
        });
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, root));
    }
    void TearDown() override { ui::useLanguage(Language::German); }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex root;
};

TEST_F(WindowLanguage, in_english_no_menu_or_dialog_shows_a_german_word) {
    open(Language::English);
    QStringList texts = windowTexts(*window);
    std::string original = "alpha", replacement = "beta";
    texts << dialogTexts([&] { ui::askReplaceTexts(window.get(), original, replacement); });
    texts << dialogTexts([&] { ui::askElementSearch(window.get(), 5, "", "alpha"); });
    EXPECT_EQ(germanIn(texts).join(" | ").toStdString(), "");
    // The walk reached the menus named in the translation.
    EXPECT_TRUE(texts.contains("treePage  -  &Options ..."));
    EXPECT_TRUE(texts.contains("Line Wrap"));
    EXPECT_TRUE(texts.contains("Move &Forward"));
    EXPECT_TRUE(texts.contains("Search: Elements"));
}

TEST_F(WindowLanguage, on_a_german_desktop_the_original_texts_show) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const Language desktop = desktopLanguage();
    unsetenv("LC_ALL");
    ASSERT_EQ(desktop, Language::German);
    open(desktop);
    const QStringList texts = windowTexts(*window);
    for (const char* original : {"treePage  -  &Optionen ...", "Zeilenumbruch", "Move &Foreward",
                                 "iconTree  ( Strg+I )", "data (sort: user [Strg+S])"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(original))) << original;
}

}  // namespace
}  // namespace quib
