/*
 * Binds Ctrl+D on `owner`, or on `edit` when it is null, to insert the local date stamp at the
 * cursor.
 */
#include "app/ui/date_key.h"

#include <QLineEdit>
#include <QShortcut>

#include "app/ui/qt_ui.h"
#include "util/date_stamp.h"

namespace quib::ui {

void addDateKey(QLineEdit* edit, QWidget* owner) {
    new QShortcut(
        QKeySequence("Ctrl+D"), owner ? owner : edit,
        [edit] { edit->insert(fromCore(dateStamp(localNow()))); }, Qt::WidgetWithChildrenShortcut);
}

}  // namespace quib::ui
