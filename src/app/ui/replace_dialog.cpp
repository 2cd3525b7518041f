// The dialog of "All replace ...".
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/qt_ui.h"
#include "app/ui/search_dialogs.h"

namespace quib::ui {

bool askReplaceTexts(QWidget* parent, std::string& original, std::string& replacement) {
    QDialog dialog(parent);
    dialog.setWindowTitle(uiText("Replace"));
    auto* from = new QLineEdit(fromCore(original));
    auto* to = new QLineEdit(fromCore(replacement));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(uiText("Abbrechen"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(uiText("Original ( ! case-sensitiv):"), from);
    layout->addRow(uiText("Replace with:"), to);
    layout->addRow(buttons);
    // OK stays off while either field is empty or both are equal; the comparison is exact, so
    // "Abc" to "abc" counts as a change.
    auto check = [&] {
        ok->setEnabled(!from->text().isEmpty() && !to->text().isEmpty() &&
                       from->text() != to->text());
    };
    QObject::connect(from, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(to, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Run once before showing, so OK starts right for the given texts and not only after the first
    // edit.
    check();
    to->setFocus();
    to->selectAll();
    // On Cancel or when the dialog is closed, the caller's strings are left as they were.
    if (dialog.exec() != QDialog::Accepted) return false;
    original = toCore(from->text());
    replacement = toCore(to->text());
    return true;
}

}  // namespace quib::ui
