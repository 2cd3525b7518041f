/*
 * Implements the PageExportDialogs interface with Qt's save dialog. choosePagePath converts the
 * core strings to Qt text and turns the "Caption|patterns" filter into Qt's form. It then converts
 * the chosen path back, adding the default extension when the name has none.
 */
#include "app/ui/page_export_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "app/ui/qt_ui.h"

namespace quib::ui {

namespace {

// "Caption|*.A;*.B" as the dialog's "Caption (*.a *.b *.A *.B)".
QString qtFilter(const std::string& filter) {
    const size_t bar = filter.find('|');
    // For example, "Pages|*.HTM;*.TXT" becomes "Pages (*.htm *.txt *.HTM *.TXT)". A filter without
    // a bar is used whole as the caption.
    if (bar == std::string::npos) return coreText(filter);
    QString patterns = fromCore(filter.substr(bar + 1)).replace(';', ' ');
    return coreText(filter.substr(0, bar)) + " (" + patterns.toLower() + ' ' + patterns + ')';
}

}  // namespace

// As a QObject child of parent, it is destroyed along with the parent.
PageExportDialog::PageExportDialog(QWidget* parent) : QObject(parent), m_parent(parent) {}

std::string PageExportDialog::choosePagePath(const std::string& title, const std::string& filter,
                                             const std::string& defaultExtension,
                                             const std::string& folder, const std::string& name) {
    // Without a folder, the dialog starts at the bare name.
    const QString start = pathFromCore(folder.empty() ? name : folder + "/" + name);
    // The command asks its own questions about an existing page.
    QString path = QFileDialog::getSaveFileName(m_parent, coreText(title), start, qtFilter(filter),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog gives an empty string to the caller.
    if (path.isEmpty()) return {};
    // Typing "notes" with the default "htm" gives "notes.htm"; a name that already has any suffix
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += '.' + fromCore(defaultExtension);
    return pathToCore(path);
}

}  // namespace quib::ui
