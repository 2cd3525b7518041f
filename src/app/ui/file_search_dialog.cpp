/*
 * A dialog that searches the listed folders for a file name and lets the user pick a hit to
 * re-point the item at or to open its folder. Folders are kept as one ";"-separated line, built
 * from the given roots and extended by browsing. Searching fills the hit list, with a disabled
 * placeholder line when nothing is found; choosing stores the action and the hit text in m_chosen
 * and accepts the dialog.
 */
#include "app/ui/file_search_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_ui.h"
#include "files/file_search.h"
#include "platform/progress_steps.h"
#include "platform/ui.h"

namespace quib::ui {

namespace {

// Folders are listed in one line, separated by ";" as search paths are.
std::vector<std::string> splitFolders(const QString& line) {
    std::vector<std::string> out;
    // SkipEmptyParts drops only empty parts, so blank ones are dropped after trimming: "a; ;b;"
    // gives "a" and "b".
    for (const QString& part : line.split(';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) out.push_back(toCore(part.trimmed()));
    return out;
}

}  // namespace

FileSearchDialog::FileSearchDialog(QWidget* parent, Ui& ui, const std::string& name,
                                   const std::vector<std::string>& roots)
    : QDialog(parent),
      m_ui(ui),
      m_name(new QLineEdit(fromCore(name))),
      m_folders(new QLineEdit),
      m_hits(new QListWidget),
      m_rePoint(new QPushButton(tr("&Point item at file"))),
      m_openFolder(new QPushButton(tr("&Open folder"))) {
    setWindowTitle(tr("Search for file"));
    QStringList folders;
    for (const std::string& root : roots) folders << fromCore(root);
    // Roots are joined with "; ", the same separator addFolder uses.
    m_folders->setText(folders.join("; "));
    auto* browse = new QPushButton(tr("&Folder ..."));
    auto* run = new QPushButton(tr("&Search"));
    run->setDefault(true);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folders, 1);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(tr("File name:"), m_name);
    form->addRow(tr("Look in:"), folderRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // The re-point button is wired to choose(), not to the box's accepted signal, so the dialog is
    // accepted only once a hit is stored.
    buttons->addButton(m_rePoint, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_openFolder, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(run, 0, Qt::AlignRight);
    layout->addWidget(m_hits, 1);
    layout->addWidget(buttons);
    // Both choice buttons stay off until the hit list has a current row.
    m_rePoint->setEnabled(false);
    m_openFolder->setEnabled(false);
    connect(browse, &QPushButton::clicked, this, &FileSearchDialog::addFolder);
    connect(run, &QPushButton::clicked, this, &FileSearchDialog::search);
    connect(m_hits, &QListWidget::currentRowChanged, this, [this](int row) {
        m_rePoint->setEnabled(row >= 0);
        m_openFolder->setEnabled(row >= 0);
    });
    connect(m_hits, &QListWidget::itemDoubleClicked, this,
            [this] { choose(FoundFile::Action::RePoint); });
    connect(m_rePoint, &QPushButton::clicked, this, [this] { choose(FoundFile::Action::RePoint); });
    connect(m_openFolder, &QPushButton::clicked, this,
            [this] { choose(FoundFile::Action::OpenFolder); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, 380);
}

void FileSearchDialog::addFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Look in"));
    if (folder.isEmpty()) return;
    // A chosen folder is appended after "; ", or becomes the whole line when it was empty.
    m_folders->setText(m_folders->text().isEmpty() ? folder : m_folders->text() + "; " + folder);
}

void FileSearchDialog::search() {
    m_hits->clear();
    const std::string name = toCore(m_name->text().trimmed());
    if (name.empty()) return;
    // Progress runs over 100 steps and is ended once the search returns, cancelled or not.
    m_ui.progressStart("search => " + name, 100);
    const FileSearchResult result =
        searchFiles(name, splitFolders(m_folders->text()), [this](int visited) {
            // Letting the window breathe at every folder would cost more than the walk.
            if (visited % 64 != 0) return false;
            // Example: at 640 folders the bar shows 10, at 6400 it wraps to 0; a true return from
            // the cancel check stops the walk.
            m_ui.progressSet(visited / 64 % 100, std::to_string(visited) + " folders");
            return stepCancelled(m_ui);
        });
    m_ui.progressEnd();
    for (const std::string& hit : result.hits) m_hits->addItem(fromCore(hit));
    if (result.hits.empty())
        m_hits->addItem(result.cancelled ? tr("- search cancelled -") : tr("- not found -"));
    // The first hit becomes current; the message line loses all flags so it cannot be chosen.
    if (!result.hits.empty())
        m_hits->setCurrentRow(0);
    else
        m_hits->item(0)->setFlags(Qt::NoItemFlags);
}

void FileSearchDialog::choose(FoundFile::Action action) {
    QListWidgetItem* item = m_hits->currentItem();
    // A missing or disabled item, such as the message line, is ignored and the dialog stays open.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    m_chosen = {action, toCore(item->text())};
    accept();
}

}  // namespace quib::ui
