#pragma once
// The save dialog of the tree page command.
#include <QObject>

#include "app/page_export_commands.h"

class QWidget;

namespace quib::ui {

class PageExportDialog : public QObject, public PageExportDialogs {
public:
    // Lives as a child of `parent`, which the dialog is shown over.
    explicit PageExportDialog(QWidget* parent);

    std::string choosePagePath(const std::string& title, const std::string& filter,
                               const std::string& defaultExtension, const std::string& folder,
                               const std::string& name) override;

private:
    QWidget* m_parent;
};

}  // namespace quib::ui
