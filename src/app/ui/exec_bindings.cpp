/*
 * Connects the window's views and panels to item execution in the core. The constructor hands the
 * core this object as its dialogs and the viewer as the text panel's view, sets window hooks, and
 * installs itself as event filter on the window and on the tree, the content list and the path
 * bar, each with its viewport. Key and double-click events from those views reach execute(), which
 * finds the node under the current row or the click and passes it to executeChain with its source.
 * The target box's menu and the viewer's actions dispatch commands or call the text panel and
 * search directly.
 */
#include "app/ui/exec_bindings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>
#include <algorithm>

#include "app/core_access.h"
#include "app/exec_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "app/ui/file_search_dialog.h"
#include "app/ui/file_viewer.h"
#include "app/ui/qt_ui.h"
#include "app/ui/search_dialogs.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_model.h"
#include "model/type_ids.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib::ui {

ExecBindings::ExecBindings(CoreAccess core, ExecCommands& exec, const WindowWidgets& parts,
                           QObject* parent)
    : QObject(parent), m_core(core), m_exec(exec), m_parts(parts) {
    // From here on the core's executor calls findFile and chooseSavePath on this object.
    exec.executor().setDialogs(this);
    exec.textPanel().setView(m_parts.viewer);
    // Three hooks: bring the window to the front, widen the list by centring the splitter, and let
    // pending non-user events run.
    exec.setWindowHooks({[this] {
                             m_parts.window->raise();
                             m_parts.window->activateWindow();
                         },
                         [this] {
                             // The splitter is centred only when the list is narrower than the
                             // tree and a centring function was given.
                             if (m_parts.contentList->width() < m_parts.tree->width() &&
                                 m_parts.centreSplitter)
                                 m_parts.centreSplitter();
                         },
                         [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }});
    // Closing the window closes the panel first, offering to save its text.
    m_parts.window->installEventFilter(this);
    // Each view's viewport is watched as well, since mouse events arrive there; execute() accepts
    // either object for a view.
    for (QTreeView* view : {m_parts.tree, m_parts.contentList, m_parts.pathBar}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    // The status shows a file item's facts when it becomes the list's current row.
    connect(m_parts.contentList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Only file rows update the status; a row without a node, or of another type,
                // changes nothing.
                if (TreeNode* node = m_core.session().contentList().nodeAt(current.row()))
                    if (node->type() == txFile) m_exec.executor().ex_fileInfo(node);
            });
    auto* executeItem =
        new QAction(tr("Execute Item  ( = Ctrl+Return/DClick)"), m_parts.contentList);
    connect(executeItem, &QAction::triggered, this,
            [this] { m_core.dispatchCommand(kTagExecuteListItem); });
    m_parts.contentList->addAction(executeItem);
    connect(m_parts.targetBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_exec.executor().setTargetFolder(toCore(text.trimmed()));
    });
    buildTargetMenu();
    bindViewer();
    m_parts.viewer->setHeightSource([this] {
        // The list's height H less max(H / 5, M); M is larger on dense screens.
        const int h = m_parts.contentList->height() + m_parts.viewer->height();
        // Example: list 400 and viewer 200 give h = 600, and h / 5 = 120 beats either margin, so
        // the height is 480; with h = 300 on a screen under 111 dpi, 60 < 70 and the height is
        // 230.
        const int margin = m_parts.window->logicalDpiY() < 111 ? 70 : 85;
        return h - std::max(h / 5, margin);
    });
}

void ExecBindings::buildTargetMenu() {
    m_targetMenu = new QMenu(m_parts.targetBox);
    // Each entry stores its command tag in its data, which the aboutToShow handler reads to pick
    // the enabling rule.
    auto add = [this](const QString& caption, int tag) {
        QAction* a = m_targetMenu->addAction(caption);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
        return a;
    };
    add(tr("OPEN   &Item DIR   (also Shift+Ctrl+Return/DClick)"), kTagOpenItemFolder);
    add(tr("VIEW   text or picture file   (also Ctrl+Return/DClick)"), kTagViewFile);
    add(tr("EXECUTE   file / interNet / eMail   (also Ctrl+Return/DClick)"), kTagExecuteFile);
    add(tr("DOWNLOAD   interNet file   (also Shift+Ctrl+Return/DClick)"), kTagDownloadInternetFile);
    m_targetMenu->addSeparator();
    add(tr("Search  Disk   Item &File DUBLICATES ..."), kTagSearchItemFile);
    QAction* txtView = m_targetMenu->addAction(tr("txtView first: .m3u / .xml / .htm"));
    txtView->setCheckable(true);
    connect(txtView, &QAction::toggled, this,
            [this](bool on) { m_exec.executor().setTxtView(on); });
    // Entries follow the selected item when the menu opens.
    connect(m_targetMenu, &QMenu::aboutToShow, this, [this] {
        const TreeNode* node = m_core.session().tree().selected();
        // A node whose data is not positive counts as no item, type -1, so every tagged entry is
        // disabled.
        const int type = node && node->data() > 0 ? node->type() : -1;
        std::string ext;
        if (type == txFile) {
            const std::string& path = node->text();
            // The extension runs from the last dot; for "notes.TXT" it is ".TXT", lowered to
            // ".txt", so the view entry is enabled.
            const size_t dot = path.rfind('.');
            if (dot != std::string::npos) ext = lowerAscii(path.substr(dot));
        }
        const bool view =
            type == txFile && (ext == ".txt" || ext == ".msg" || ext == ".eml" || ext == ".bmp" ||
                               ext == ".jpg" || ext == ".png" || ext == ".jpeg");
        // Untagged actions, such as the txtView toggle, carry no data and fall to default, so
        // their state is left alone.
        for (QAction* a : m_targetMenu->actions()) {
            switch (a->data().toInt()) {
                case kTagOpenItemFolder:
                    a->setEnabled(type == txFile);
                    break;
                case kTagViewFile:
                    a->setEnabled(view);
                    break;
                case kTagExecuteFile:
                    // Execute is offered only where view is not, so a text or picture file is
                    // viewed rather than executed.
                    a->setEnabled(!view && (type == txFile || type == txMailto ||
                                            type == txInternet || type == 125 || type == 126));
                    break;
                case kTagDownloadInternetFile:
                    a->setEnabled(type == txInternet);
                    break;
                case kTagSearchItemFile:
                    a->setEnabled(type == txFile);
                    break;
                default:
                    break;
            }
        }
    });
    // The menu opens only on right click; the tree gets focus first, so the selected item the
    // entries follow is the tree's.
    m_parts.targetBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_parts.targetBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        m_parts.tree->setFocus();
        m_targetMenu->popup(m_parts.targetBox->mapToGlobal(p));
    });
}

void ExecBindings::bindViewer() {
    FileViewerActions& actions = m_parts.viewer->actions();
    TextPanel& panel = m_exec.textPanel();
    // The viewer's actions are plain callbacks into the text panel and the executor, captured by
    // reference, so the panel must outlive the viewer's use of them.
    actions.fileLoaded = [&panel] { return panel.fileLoaded(); };
    actions.toggleEdit = [&panel] { panel.toggleEditMode(); };
    // Closing passes true, as the window's close does, and then hands focus back to the tree.
    actions.close = [this, &panel] {
        panel.textPanelClose(true);
        m_parts.tree->setFocus();
    };
    actions.standardEditor = [this] {
        m_exec.openInStandardEditor();
        m_parts.tree->setFocus();
    };
    actions.openAddress = [this](const std::string& address) { m_exec.openAddress(address); };
    actions.searchDatabase = [this](const QString& selected) {
        QString text = selected;
        // An address in brackets is searched without them.
        if (text.startsWith("[http") && text.endsWith("]")) text = text.mid(1, text.size() - 2);
        // Nothing runs while the core is busy; the scope marks it busy for the length of the
        // search.
        if (text.isEmpty() || m_core.busy().active()) return;
        BusyState::Scope busy(m_core.busy());
        m_core.session().search().searchFor(toCore(text));
    };
    actions.searchElements = [this](const QString& selected) {
        if (selected.isEmpty() || m_core.busy().active()) return;
        BusyState::Scope busy(m_core.busy());
        // The search-elements dialog as for the selected item, with the selection as its text.
        const TreeNode* node = m_core.session().tree().selected();
        // With no real item selected the dialog is opened as for a note.
        const int type = node && node->data() > 0 ? node->type() : txNote;
        const std::string text = askElementSearch(
            m_parts.window, type, m_core.session().types().tx_tx2TxChars(type, false, true),
            toCore(selected));
        // An empty answer from the dialog means it was left, so nothing is searched.
        if (!text.empty()) m_core.session().search().searchFor(text);
    };
    actions.typedWhileReadOnly = [this](const QString& typed) {
        QComboBox* box = m_parts.search->searchBox();
        box->setEditText(typed);
        box->setFocus();
        // Moves the cursor to the end of the typed text, without selecting, so typing continues in
        // the search box.
        if (box->lineEdit()) box->lineEdit()->end(false);
    };
}

int ExecBindings::rowAt(QTreeView* view, const QPoint* at) const {
    // With no point given, the current index is used; an invalid index gives -1.
    const QModelIndex index = at ? view->indexAt(*at) : view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

bool ExecBindings::execute(QObject* watched, bool alternate, bool doubleClick, const QPoint* at) {
    ExecCommands& exec = m_exec;
    // Each view is matched by itself or its viewport; a watched object of none of them is not
    // executed and returns false.
    if (watched == m_parts.tree || watched == m_parts.tree->viewport()) {
        const QModelIndex index = at ? m_parts.tree->indexAt(*at) : m_parts.tree->currentIndex();
        TreeNode* node = m_parts.model->nodeAt(index);
        if (!node) return false;
        // The core selects the node first, so its selection matches what is executed.
        if (node != m_core.session().tree().selected()) m_core.session().nodeSelected(node);
        exec.executeChain(ExecSource::Tree, node, index.row(), alternate, doubleClick);
        return true;
    }
    if (watched == m_parts.contentList || watched == m_parts.contentList->viewport()) {
        const int row = rowAt(m_parts.contentList, at);
        TreeNode* node = m_core.session().contentList().nodeAt(row);
        if (!node) return false;
        exec.executeChain(ExecSource::List, node, row, alternate, doubleClick);
        return true;
    }
    if (watched == m_parts.pathBar || watched == m_parts.pathBar->viewport()) {
        const int row = rowAt(m_parts.pathBar, at);
        const auto& bar = m_core.session().contentList().pathBar();
        // A row outside the path bar's entries, including -1, executes nothing.
        if (row < 0 || row >= static_cast<int>(bar.size())) return false;
        exec.executeChain(ExecSource::PathBar, bar[static_cast<size_t>(row)].node, row, alternate,
                          doubleClick);
        return true;
    }
    return false;
}

bool ExecBindings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parts.window) {
        // Only when the core is idle is the text panel closed; returning false lets the window
        // close go on either way.
        if (event->type() == QEvent::Close && !m_core.busy().active())
            m_exec.textPanel().textPanelClose(true);
        return false;
    }
    // Ctrl+Return with or without Shift belongs to execution here, before any shortcut of
    // the window (the web download's Shift+Ctrl+Return is execution's alternate anyway).
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            // Accepting the override makes Qt deliver Ctrl+Return as a key press to this view
            // instead of firing a window shortcut for it.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || !(key->modifiers() & Qt::ControlModifier)) return false;
        // Shift turns the execution into the alternate one; the result tells Qt whether the key
        // was used.
        return execute(watched, key->modifiers() & Qt::ShiftModifier, false, nullptr);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
            return false;
        // The point is in the watched object's coordinates, which for the viewport is what indexAt
        // expects.
        const QPoint at = mouse->position().toPoint();
        return execute(watched, mouse->modifiers() & Qt::ShiftModifier, true, &at);
    }
    return false;
}

FoundFile ExecBindings::findFile(const std::string& name, const std::vector<std::string>& roots) {
    FileSearchDialog dialog(m_parts.window, m_core.ui(), name, roots);
    // Cancelling gives an empty FoundFile.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.chosen();
}

std::string ExecBindings::chooseSavePath(const std::string& path) {
    const QString chosen =
        QFileDialog::getSaveFileName(m_parts.window, tr("Save text file"), pathFromCore(path));
    // An empty string tells the core the save was cancelled.
    return chosen.isEmpty() ? std::string() : pathToCore(chosen);
}

}  // namespace quib::ui
