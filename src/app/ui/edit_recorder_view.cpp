/*
 * Shows the given lines in a read-only, unwrapped text box with a default close button, in a modal
 * dialog that blocks until it is closed.
 */
#include "app/ui/edit_recorder_view.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_ui.h"

namespace quib::ui {

void showEditRecorderView(QWidget* parent, const std::vector<std::string>& lines) {
    QDialog dialog(parent);
    dialog.setObjectName("editRecorderView");
    dialog.setWindowTitle("Edit Recorder View");
    auto* memo = new QPlainTextEdit(&dialog);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList text;
    for (const std::string& line : lines) text << fromCore(line);
    memo->setPlainText(text.join('\n'));
    auto* close = new QPushButton("close view", &dialog);
    // As the default button, Return closes the view; Escape closes it through QDialog's own
    // reject.
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo);
    layout->addWidget(close);
    dialog.resize(560, 380);
    // The dialog lives on the stack, so the memo, button and layout it parents go with it when
    // this returns.
    dialog.exec();
}

}  // namespace quib::ui
