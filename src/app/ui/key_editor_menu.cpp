/*
 * Adds the key-edit commands to a line edit's context menu and carries them out. The selection is
 * turned from character positions into core byte offsets, `keyEdit` computes the new text and
 * caret, and both are written back with the caret turned into a character position again.
 */
#include "app/ui/key_editor_menu.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"

namespace quib::ui {

namespace {

// Positions in the line edit count characters; the core counts Windows-1252 bytes, where a
// character outside it takes a whole reference.
size_t corePosition(const QString& text, int at) {
    // The byte offset is the core length of the text before `at`, so a character outside
    // Windows-1252 ahead of the position moves it by more than one.
    return toCore(text.left(at)).size();
}

}  // namespace

void keyEditCommand(QLineEdit* edit, KeyEditCommand command, CoreAccess core) {
    const QString text = edit->text();
    // With no selection, the start is the cursor and `selectedText` is empty, so the length passed
    // on is 0.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selEnd = selStart + int(edit->selectedText().size());
    const size_t start = corePosition(text, selStart);
    const std::optional<KeyEdit> changed =
        keyEdit(command, toCore(text), start, corePosition(text, selEnd) - start);
    // No result means the command found nothing to act on: the text stays unchanged and the user
    // hears a beep.
    if (!changed) {
        core.ui().beep();
        return;
    }
    edit->setText(fromCore(changed->text));
    // The caret is a byte offset into the new core text; converting that prefix back and counting
    // its characters gives the cursor position.
    edit->setCursorPosition(int(fromCore(changed->text.substr(0, changed->caret)).size()));
    core.ui().sound(Sound::NewItem);
}

void addKeyEditCommands(QLineEdit* edit, CoreAccess core) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QLineEdit::customContextMenuRequested, edit, [edit, core](QPoint at) {
        // Because this is a QPointer, it becomes null if the menu is destroyed during `exec`, and
        // deleting a null pointer does nothing.
        QPointer<QMenu> menu = edit->createStandardContextMenu();
        menu->addSeparator();
        const struct {
            const char* caption;
            KeyEditCommand command;
        } entries[] = {
            {"use as key (::)", KeyEditCommand::UseAsKey},
            {"add end as key", KeyEditCommand::AddEndAsKey},
            {"add lead as key", KeyEditCommand::AddLeadAsKey},
        };
        for (const auto& entry : entries) {
            QAction* action = menu->addAction(uiText(entry.caption));
            action->setObjectName(entry.caption);
            const KeyEditCommand command = entry.command;
            QObject::connect(action, &QAction::triggered, edit,
                             [edit, command, core] { keyEditCommand(edit, command, core); });
        }
        menu->exec(edit->mapToGlobal(at));
        delete menu;
    });
}

}  // namespace quib::ui
