/*
 * Connects the main window's target-folder combo box to TargetCommands. The box mirrors the
 * command list, and selection changes go back to the commands. An event filter turns focus, keys,
 * typing and drops into styling, commands or search input. The context menu, either found among
 * the box's children or made here, gets tagged entries that dispatch through the core, and
 * enableEntries sets their states from menuState each time it opens. The object is also
 * TargetCommands' dialog provider through setDialogs, and its targetsChanged calls refill. Drops
 * do their work after a zero-delay timer, so questions appear after the drag has ended.
 */
#include "app/ui/target_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "app/core_access.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/ui/backup_menu.h"
#include "app/ui/qt_ui.h"
#include "tree/node_registry.h"
#include "util/scoped_flag.h"

namespace quib::ui {

namespace {

// The format the tree's own drags carry: the ix of the dragged item.
const char* const kOwnFormat = "application/x-quib-item";

}  // namespace

TargetBox::TargetBox(CoreAccess core, TargetCommands& targets, BackupCommands& backup,
                     const WindowWidgets& parts, QObject* parent)
    : QObject(parent), m_core(core), m_targets(targets), m_backup(backup), m_parts(parts) {
    QComboBox* box = m_parts.targetBox;
    box->setToolTip(tr("targetBox  ( Ctrl+B )  OR  local menu  ( Shift+Ctrl+B )"));
    box->setAcceptDrops(true);
    box->view()->setTextElideMode(Qt::ElideMiddle);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    // Silver marks the box as unfocused; the event filter switches it to white on focus and back
    // on focus loss.
    box->setStyleSheet("QComboBox { background: silver; }");
    box->installEventFilter(this);
    // Registered before the deferred started() call below, so the commands can already use these
    // dialogs then.
    m_targets.setDialogs(this);
    connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
        // refill clears and refills the box, which fires this signal; m_filling keeps those
        // changes from reaching the commands as user selections.
        if (!m_filling) m_targets.select(index);
    });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), m_parts.window,
                  [this] { m_parts.targetBox->setFocus(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), m_parts.window, [this] {
        // As with the right-click menu, focus goes to the tree first, and the menu then opens just
        // below the box's left edge.
        m_parts.tree->setFocus();
        m_menu->popup(m_parts.targetBox->mapToGlobal(QPoint(0, m_parts.targetBox->height())));
    });
    // The menu is built before the first refill.
    buildMenu();
    refill();
    // The list lives in the settings file, which the start-up finds first: read it once the
    // window runs.
    QTimer::singleShot(0, this, [this] { m_targets.started(); });
}

// The core goes before the window's children and takes the dialogs set here with it.
TargetBox::~TargetBox() = default;

void TargetBox::refill() {
    // m_filling stays set for the whole refill, covering both the clear and the setCurrentIndex
    // below.
    ScopedFlag filling(m_filling);
    QComboBox* box = m_parts.targetBox;
    box->clear();
    for (const std::string& entry : m_targets.list().entries()) box->addItem(fromCore(entry));
    box->setCurrentIndex(m_targets.selected());
}

QAction* TargetBox::addEntry(const QString& caption, int tag) {
    QAction* a = m_menu->addAction(caption);
    // The tag is stored on the action so enableEntries can find each entry by it.
    a->setData(tag);
    // Entries reach their commands through the core's dispatch by tag, the same way the box's
    // Delete and Arrow Right keys do.
    connect(a, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
    return a;
}

void TargetBox::buildMenu() {
    // The execution bindings made the menu with the box as its parent.
    m_menu = m_parts.targetBox->findChild<QMenu*>();
    // When no menu was found, one is made here and opened at the right-click point.
    if (!m_menu) {
        m_menu = new QMenu(m_parts.targetBox);
        m_parts.targetBox->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_parts.targetBox, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) {
                    m_parts.tree->setFocus();
                    m_menu->popup(m_parts.targetBox->mapToGlobal(p));
                });
    }
    m_menu->addSeparator();
    addEntry(tr("&MOVE   File to target DIR   (also DnD Item to Box)"), kTagFileMove);
    addEntry(tr("&COPY   File to target DIR   (also DnD+Ctrl Item to Box)"), kTagFileCopy);
    addEntry(tr("&LINK   File to target DIR   (also DnD Item to Box + Ctrl+Shift)"), kTagFileLink)
        ->setVisible(false);
    addEntry(tr("Dialog   MO&VE File ..."), kTagFileMoveDialog);
    addEntry(tr("Dialog   COP&Y File ..."), kTagFileCopyDialog);
    addEntry(tr("NEW   &Text File   (also DnD Item to Box) ..."), kTagNewTextFile);
    m_menu->addSeparator();
    addEntry(tr("OPEN   &Target DIR   (also Ctrl+B, then Arrow Right)"), kTagOpenTargetFolder);
    addEntry(tr("Create   DIR at target drive"), kTagCreateTargetFolder);
    addEntry(tr("ADD   DIR by Dialog"), kTagAddTargetByDialog);
    addEntry(tr("&ADD   Item DIR"), kTagAddItemFolder);
    addEntry(tr("&SELECT   Item DIR"), kTagSelectItemFolder);
    addEntry(tr("&REMOVE   DIR   (also delete-key targetBox)"), kTagRemoveTarget);
    m_menu->addSeparator();
    addEntry(tr("Referenced Files   missing at DRIVE ..."), kTagListMissingAtDrive);
    addEntry(tr("Referenced Files   found && miss - Target DIR"), kTagListReferencedInTarget);
    addEntry(tr("Referenced Files   fo&und && miss - Item TREE"), kTagListReferencedInTree);
    addEntry(tr("&Non-Referenced Files   in target DIR - flat file list"),
             kTagListUnreferencedFlat);
    addEntry(tr("&Non-Referenced Files   in target DIR - typed && titled tree-list"),
             kTagListUnreferencedTree);
    m_menu->addSeparator();
    addEntry(tr("Deleted Files   O&PEN deleted files DIR"), kTagOpenDeletedFiles);
    addEntry(tr("Deleted Files   MOVE all deleted files to the bitbucket"), kTagTrashDeletedFiles);
    // The backup entries are built by BackupMenu over this same menu, parented to this object.
    new BackupMenu(m_core, m_backup, m_menu, m_parts.window, this);
    m_menu->addSeparator();
    // The two option entries carry no tag. enableEntries sets their checks from fileOps(), and a
    // toggle writes through to TargetCommands.
    m_repeat = m_menu->addAction(tr("Repeat Copy and Move automaticly   (not by DnD)"));
    m_repeat->setCheckable(true);
    connect(m_repeat, &QAction::toggled, this, [this](bool on) { m_targets.setRepeatOption(on); });
    m_samePath = m_menu->addAction(tr("Ask gen/use same source file path at target drive"));
    m_samePath->setCheckable(true);
    connect(m_samePath, &QAction::toggled, this,
            [this](bool on) { m_targets.setSamePathOption(on); });
    // States are recomputed on each opening, so they follow whatever is current at that moment.
    connect(m_menu, &QMenu::aboutToShow, this, &TargetBox::enableEntries);
}

void TargetBox::enableEntries() {
    const TargetCommands::MenuState s = m_targets.menuState(false);
    // setChecked emits toggled only on a change, and then it writes back the value just read.
    m_repeat->setChecked(m_targets.fileOps().repeatOption);
    m_samePath->setChecked(m_targets.fileOps().samePathOption);
    for (QAction* a : m_menu->actions()) {
        switch (a->data().toInt()) {
            case kTagFileMove:
                a->setEnabled(s.move);
                break;
            case kTagFileCopy:
            case kTagFileLink:
            case kTagFileMoveDialog:
            case kTagFileCopyDialog:
                a->setEnabled(s.copy);
                break;
            case kTagNewTextFile:
                a->setEnabled(s.newTextFile);
                break;
            case kTagCreateTargetFolder:
                a->setEnabled(s.createFolder);
                break;
            case kTagAddItemFolder:
                a->setEnabled(s.addItemFolder);
                break;
            case kTagSelectItemFolder:
                a->setEnabled(s.selectItemFolder);
                break;
            case kTagListMissingAtDrive:
            case kTagListReferencedInTarget:
            case kTagListUnreferencedFlat:
            case kTagListUnreferencedTree:
                a->setEnabled(s.targetLists);
                break;
            case kTagListReferencedInTree:
                a->setEnabled(s.treeList);
                break;
            case kTagOpenDeletedFiles:
            case kTagTrashDeletedFiles:
                a->setEnabled(s.deletedFiles);
                break;
            // Actions without a matching tag, such as the option entries, keep their state.
            default:
                break;
        }
    }
}

bool TargetBox::eventFilter(QObject* watched, QEvent* event) {
    // Only the box's own events are handled; anything else passes through untouched.
    if (watched != m_parts.targetBox) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            m_parts.targetBox->setStyleSheet("QComboBox { background: white; }");
            return false;
        case QEvent::FocusOut:
            m_parts.targetBox->setStyleSheet("QComboBox { background: silver; }");
            return false;
        // Delete and Arrow Right are consumed so the combo box does not act on them as well.
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete) {
                m_core.dispatchCommand(kTagRemoveTarget);
                return true;
            }
            if (key->key() == Qt::Key_Right) {
                m_core.dispatchCommand(kTagOpenTargetFolder);
                return true;
            }
            // Other keys go to typedToSearch; the keys it does not take reach the box normally.
            return typedToSearch(key);
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(event);
            const QMimeData* data = move->mimeData();
            // Only the tree's own items, URLs or text are accepted; other drags fall through to
            // the box's own handling.
            if (!data->hasFormat(kOwnFormat) && !data->hasUrls() && !data->hasText()) return false;
            move->acceptProposedAction();
            return true;
        }
        case QEvent::Drop:
            return dropEvent(event);
        default:
            return false;
    }
}

bool TargetBox::typedToSearch(QKeyEvent* key) {
    // The box takes no text: what the user types is meant for the search box.
    const QString typed = key->text();
    // Empty text (such as from arrow keys), a non-printable first character or any Ctrl
    // combination is left to the box, so shortcuts still work.
    if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    // The first editable combo box of the window, other than this one, is taken as the search box,
    // in the order findChildren returns them.
    for (QComboBox* search : m_parts.window->findChildren<QComboBox*>()) {
        if (search == m_parts.targetBox || !search->isEditable()) continue;
        search->setEditText(typed);
        search->setFocus();
        // The cursor is moved after the typed character with nothing selected, so the next
        // keystrokes add to it.
        if (search->lineEdit()) search->lineEdit()->end(false);
        return true;
    }
    return false;
}

bool TargetBox::dropEvent(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const Qt::KeyboardModifiers mods = drop->modifiers();
    if (data->hasFormat(kOwnFormat)) {
        // The tree's drag stores the ix as decimal text; toInt gives 0 for anything that is not a
        // number.
        const int ix = data->data(kOwnFormat).toInt();
        // Notes whether the item was dragged from the content list rather than from the tree.
        const bool fromList = drop->source() == m_parts.contentList;
        drop->acceptProposedAction();
        // Questions come after the drag has ended: a modal box inside a drop would block it.
        QTimer::singleShot(0, this, [this, ix, mods, fromList] {
            // The node is looked up by its ix only when the timer fires, after the drag has ended.
            TreeNode* node = m_core.session().registry().find(ix);
            // Ctrl and Shift are passed as two separate flags, taken from the modifiers captured
            // at the drop.
            m_targets.itemDropped(node, mods & Qt::ControlModifier, mods & Qt::ShiftModifier,
                                  fromList);
        });
        return true;
    }
    // For outside drops, only local-file URLs become paths.
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(pathToCore(url.toLocalFile()));
    // A single web address (a browser's link) goes into the tree at the selection.
    QString address = data->hasText() ? data->text().trimmed() : QString();
    // When there is no text, the first URL's string is used as the address.
    if (address.isEmpty() && !data->urls().isEmpty()) address = data->urls().front().toString();
    const bool web = paths.empty() && !address.contains('\n') &&
                     (address.startsWith("http://") || address.startsWith("https://"));
    drop->acceptProposedAction();
    QTimer::singleShot(0, this, [this, paths, web, address] {
        // Everything is checked when the timer fires: during a busy operation, or with nothing
        // usable, the drop only beeps.
        if (m_core.busy().active() || (paths.empty() && !web)) {
            m_core.ui().beep();
        } else if (web) {
            TreeNode* at = m_core.session().tree().selected();
            // A web address is inserted at the tree's selected node, and nothing happens when
            // nothing is selected.
            if (at)
                m_core.session().dropFromOutside(ClipboardContent{toCore(address), {}, {}}, at,
                                                 false);
        } else {
            m_targets.addDropped(paths);
        }
    });
    return true;
}

Answer TargetBox::askCopy(Ui&, const std::string& text, bool& addCopyItem) {
    QMessageBox box(QMessageBox::Question, tr("File Copy"), fromCore(text),
                    QMessageBox::Yes | QMessageBox::No, m_parts.window);
    // setCheckBox gives the message box ownership of the checkbox, which stays valid until the box
    // goes out of scope.
    auto* check = new QCheckBox(tr("&Flag: AddNewCopyItem"));
    check->setChecked(addCopyItem);
    box.setCheckBox(check);
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    // The checkbox state is written back whatever the answer, so it also changes after No.
    addCopyItem = check->isChecked();
    // Closing the box without pressing Yes counts as No.
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::string TargetBox::chooseSavePath(const std::string& title, const std::string& startPath,
                                      bool textFile) {
    // An empty title falls back to "Save".
    QFileDialog dialog(m_parts.window, title.empty() ? tr("Save") : fromCore(title),
                       pathFromCore(startPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The start path is also preselected as the file name.
    dialog.selectFile(pathFromCore(startPath));
    if (textFile) {
        dialog.setNameFilter(tr("Plain-Text (*.txt)"));
        // The txt suffix is added when the typed name has none.
        dialog.setDefaultSuffix("txt");
    } else {
        // The file operation asks itself before anything is replaced.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // Cancelling, or a selection with no files, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return pathToCore(dialog.selectedFiles().front());
}

std::string TargetBox::chooseFolder(const std::string& start) {
    const QString chosen =
        QFileDialog::getExistingDirectory(m_parts.window, tr("ADD   DIR"), pathFromCore(start));
    // A cancelled dialog returns an empty QString, which becomes an empty path.
    return chosen.isEmpty() ? std::string() : pathToCore(chosen);
}

std::string TargetBox::chooseDrive(const std::vector<std::string>& drives) {
    QStringList items;
    for (const std::string& d : drives) items << fromCore(d);
    bool ok = false;
    // A fixed list with the first drive preselected, which the user cannot edit.
    const QString chosen = QInputDialog::getItem(m_parts.window, tr("Select a Drive"), tr("Drive"),
                                                 items, 0, false, &ok);
    // Cancelling returns an empty string.
    return ok ? toCore(chosen) : std::string();
}

void TargetBox::raiseWindow() {
    // Raising the window and activating it are both needed: the first brings it to the front, the
    // second gives it keyboard focus.
    m_parts.window->raise();
    m_parts.window->activateWindow();
}

void TargetBox::showWarningStatus(const std::string& text) {
    // Without a status panel, warnings are dropped.
    if (!m_parts.statusPanel) return;
    if (text.empty()) {
        // Empty text clears only the yellow highlight and leaves the last warning text in place.
        m_parts.statusPanel->setStyleSheet({});
        return;
    }
    m_parts.statusPanel->setText(fromCore(text));
    m_parts.statusPanel->setStyleSheet("QLabel { background: yellow; }");
}

}  // namespace quib::ui
