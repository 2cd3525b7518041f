/*
 * Builds the icon chooser drawer: a child widget laid over the main tree's left edge that holds a
 * QTreeWidget of type entries. open() widens it, the watch timer notices when the pointer has
 * left, and the shrink timer narrows it step by step until the list is hidden. Every command,
 * whether from a click, Return, a context-menu action or a shortcut, goes through runCommand by
 * tag and reads the list's current type. Retyping goes through applyChosenIcon with a Ui wrapper
 * whose question can clear the iconChangeDlg setting. The flags m_opened and m_closing order the
 * sequence open, watch, shrink and hide, and shrinkStep clears both at the end.
 */
#include "app/ui/icon_chooser_panel.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core_access.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/ui/icon_set.h"
#include "app/ui/qt_ui.h"
#include "app/ui/tree_model.h"
#include "model/type_table.h"
#include "session/icon_retype.h"
#include "tree/tree.h"

namespace quib::ui {

namespace {

// Tags are kept in each QAction's data and dispatched by runCommand, and action() looks them up by
// the same value. None of them is 0, because eventFilter uses 0 to mean "no command".
enum : int {
    kTagExpandAll = 600,
    kTagCollapseAll = 601,
    kTagCopyIconId = 930,
    kTagFindIconId = 931,
    kTagAgainNext = 3120,
    // The chooser's own entries without a number of their own.
    kTagApply = -1,
    kTagCopyPicture = -2,
    kTagSavePicture = -3,
    kTagIconInfo = -4,
};

// Periods are in milliseconds. Since watchTick needs two outside ticks in a row, closing starts
// 200 to 400 ms after the pointer leaves.
constexpr int kWatchInterval = 200;
// Closing from 120 to 7 pixels at 20 pixels a tick runs 120→100→80→60→40→20→7, which is six ticks,
// about 90 ms.
constexpr int kShrinkInterval = 15;
constexpr int kShrinkStep = 20;
// Pixels added on every side of the panel before testing the pointer, so a pointer just past the
// edge still counts as inside.
constexpr int kPointerMargin = 12;
// Item data role holding each entry's type id; the click handler, currentType and open() all read
// it.
constexpr int kTypeRole = Qt::UserRole;

// The chooser's question carries a box that switches the question off; everything else
// goes to the window's own Ui.
class ChangeIconUi : public Ui {
public:
    // Holds references only: the inner Ui and the flag must outlive it. applyIcon creates one on
    // the stack for a single call.
    ChangeIconUi(Ui& inner, bool& askOption, QWidget* parent)
        : m_inner(inner), m_ask(askOption), m_parent(parent) {}
    using Ui::message;
    void message(const std::string& text, const std::string& caption) override {
        m_inner.message(text, caption);
    }
    // Always shows a Yes/No box with a checkbox, whatever `buttons` asks for. Ticking the box
    // clears the referenced flag even when the answer is No, and any result other than Yes maps to
    // Answer::No.
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override {
        QMessageBox box(QMessageBox::Question, fromCore(caption), fromCore(text),
                        QMessageBox::Yes | QMessageBox::No, m_parent);
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        // setCheckBox gives the box ownership of the checkbox, so it is destroyed with the stack
        // box after its state has been read.
        auto* dontAsk = new QCheckBox(QStringLiteral("&Don't show this dialog again"));
        box.setCheckBox(dontAsk);
        const int answer = box.exec();
        if (dontAsk->isChecked()) m_ask = false;
        (void)buttons;
        return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    void sound(Sound kind) override { m_inner.sound(kind); }
    void setBusy(bool busy) override { m_inner.setBusy(busy); }
    void progressStart(const std::string& title, int maximum) override {
        m_inner.progressStart(title, maximum);
    }
    void progressSet(int position, const std::string& label) override {
        m_inner.progressSet(position, label);
    }
    bool progressCancelled() override { return m_inner.progressCancelled(); }
    void progressEnd() override { m_inner.progressEnd(); }
    void processEvents() override { m_inner.processEvents(); }

private:
    Ui& m_inner;
    bool& m_ask;
    QWidget* m_parent;
};

}  // namespace

// Order matters: build() must create m_list before buildMenu adds actions to it. m_chooser is
// built from the session's type table.
IconChooserPanel::IconChooserPanel(CoreAccess core, TargetCommands& targets, const IconSet& icons,
                                   const WindowWidgets& parts, QWidget* window)
    : QWidget(window),
      m_core(core),
      m_targets(targets),
      m_icons(icons),
      m_parts(parts),
      m_chooser(core.session().types()) {
    setObjectName("iconTree");
    setToolTip(uiText("iconTree  ( Strg+I )"));
    setAutoFillBackground(true);
    // A drawer over the tree's left edge: the tree keeps its place in the window's layout.
    setParent(parts.tree);
    // Resize events of the tree reach eventFilter, which keeps the panel as tall as the tree.
    parts.tree->installEventFilter(this);
    // Starts closed: kClosedWidth wide at the tree's top-left corner and full tree height.
    setGeometry(0, 0, kClosedWidth, parts.tree->height());
    // Stacks the strip above the tree's viewport so it stays visible and clickable.
    raise();
    setWidth(kClosedWidth);
    build();
    buildMenu();
    new QShortcut(QKeySequence("Ctrl+I"), window, [this] { open(); });
    new QShortcut(QKeySequence("Ctrl+Shift+I"), window, [this] { runCommand(kTagAgainNext); });
    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchInterval);
    // The pointer is sampled on each tick instead of followed through mouse events, so leaving is
    // seen even when the pointer moves over other widgets.
    connect(m_watch, &QTimer::timeout, this, [this] { watchTick(QCursor::pos()); });
    m_shrink = new QTimer(this);
    m_shrink->setInterval(kShrinkInterval);
    connect(m_shrink, &QTimer::timeout, this, [this] { shrinkStep(); });
}

IconChooserPanel::~IconChooserPanel() = default;

// Entries arrive in order: a level-0 entry becomes a top-level item and the current head, and any
// other level is placed under the latest head, so nesting is one level deep.
void IconChooserPanel::build() {
    m_list = new QTreeWidget(this);
    m_list->setHeaderHidden(true);
    m_list->setIndentation(10);
    m_list->setRootIsDecorated(true);
    m_list->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    QTreeWidgetItem* head = nullptr;
    QList<QTreeWidgetItem*> heads;
    for (const IconChooserEntry& e : iconChooserEntries(m_core.session().types())) {
        QTreeWidgetItem* item =
            e.level == 0 ? new QTreeWidgetItem(m_list) : new QTreeWidgetItem(head);
        item->setText(0, fromCore(e.caption));
        // Overlay -1 picks the plain, unlinked picture.
        item->setIcon(0, m_icons.icon(e.typeId, -1));
        item->setData(0, kTypeRole, e.typeId);
        if (e.level == 0) {
            head = item;
            if (e.expanded) heads << item;
        }
    }
    // Heads are expanded only once all items and their children exist.
    for (QTreeWidgetItem* item : heads) item->setExpanded(true);
    // A click applies the clicked item's own type without going through currentType.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { applyIcon(item->data(0, kTypeRole).toInt()); });
    // WidgetShortcut limits Return and Enter to the list, so they don't apply an icon while focus
    // is in the tree.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(
            QKeySequence(key), m_list, [this] { runCommand(kTagApply); }, Qt::WidgetShortcut);
}

// The tag stored in the action's data is what action() matches. A non-empty key only fires while
// the list has focus, and adding the action to m_list puts it in the list's context menu in
// insertion order.
QAction* IconChooserPanel::addCommand(const QString& caption, int tag, const QKeySequence& key) {
    auto* action = new QAction(caption, m_list);
    action->setData(tag);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(action, &QAction::triggered, this, [this, tag] { runCommand(tag); });
    m_list->addAction(action);
    return action;
}

void IconChooserPanel::buildMenu() {
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    addCommand("Apply Icon (= click or return)", kTagApply);
    addCommand("again, next Item (available in TreeView)", kTagAgainNext);
    addCommand("expand all nodes", kTagExpandAll);
    addCommand("collapse all nodes", kTagCollapseAll);
    // Ctrl+Ins and F3 belong to the tree and the search box too; the chooser claims them
    // only while it has the keys (see eventFilter).
    addCommand("Copy Icon-ID", kTagCopyIconId);
    addCommand("Find Icon-ID  ( F3 or )", kTagFindIconId);
    // The filter lets the list claim F3 and Ctrl+Ins while it has focus.
    m_list->installEventFilter(this);
    addCommand("Copy to clipboard", kTagCopyPicture);
    addCommand("Save to targetBox-DIR", kTagSavePicture);
    // The three flag actions carry no tag data, so action() and runCommand never match them;
    // picturePng reads their checked state.
    for (QAction** flag : {&m_small, &m_transparent, &m_asLink}) {
        const char* caption = flag == &m_small         ? "Flag:  16x16 / not 20x20"
                              : flag == &m_transparent ? "Flag:  transparent"
                                                       : "Flag:  copy as link";
        *flag = new QAction(caption, m_list);
        (*flag)->setCheckable(true);
        m_list->addAction(*flag);
    }
    // Default pictures are 16 pixels on a transparent background, with the link overlay off.
    m_small->setChecked(true);
    m_transparent->setChecked(true);
    addCommand("Icon Info  (quib-help)", kTagIconInfo);
}

// Linear scan that returns the first action whose data is valid and equal to tag, or null.
QAction* IconChooserPanel::action(int tag) const {
    for (QAction* a : m_list->actions())
        if (a->data().isValid() && a->data().toInt() == tag) return a;
    return nullptr;
}

// 0 when no item is current. Commands treat any type <= 0 as "nothing chosen" and beep.
int IconChooserPanel::currentType() const {
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->data(0, kTypeRole).toInt() : 0;
}

void IconChooserPanel::runCommand(int tag) {
    const int type = currentType();
    switch (tag) {
        case kTagApply:
            applyIcon(type);
            return;
        case kTagAgainNext:
            againNextItem();
            return;
        case kTagExpandAll:
            m_list->expandAll();
            return;
        case kTagCollapseAll:
            m_list->collapseAll();
            return;
        case kTagCopyIconId:
            if (type <= 0) return m_core.ui().beep();
            m_core.clipboard().setText(m_chooser.iconIdText(type));
            m_core.ui().sound(Sound::CopyOrSave);
            return;
        case kTagFindIconId: {
            // Needs the window's search box. The chooser derives new text from the box's current
            // text and the type and writes it back without starting a search.
            if (type <= 0 || !m_parts.searchBox) return m_core.ui().beep();
            const std::string text = toCore(m_parts.searchBox->currentText());
            m_parts.searchBox->setCurrentText(fromCore(m_chooser.findIconIdText(type, text)));
            return;
        }
        case kTagCopyPicture:
            copyPicture();
            return;
        case kTagSavePicture:
            savePicture();
            return;
        case kTagIconInfo:
            if (type <= 0) return m_core.ui().beep();
            // Runs a search for the chooser's info text for this type through the session's
            // search.
            m_core.session().search().searchFor(m_chooser.iconInfoSearchText(type));
            return;
        default:
            return;
    }
}

// The selected node may be null; applyChosenIcon receives it as is. The tree viewport is repainted
// only when something actually changed.
bool IconChooserPanel::applyIcon(int typeId) {
    TreeNode* node = m_core.session().tree().selected();
    ChangeIconUi ui(m_core.ui(), m_core.settings().iconChangeDlg, window());
    const bool changed = applyChosenIcon(m_core.session(), m_chooser, node, typeId, ui);
    if (changed && m_parts.tree) m_parts.tree->viewport()->update();
    return changed;
}

void IconChooserPanel::againNextItem() {
    TreeNode* node = m_core.session().tree().selected();
    TreeNode* parent = node ? node->parent() : nullptr;
    // Example: the selected node at row 2 of a parent with 5 children gives hasNext true, and the
    // next node is row 3.
    const bool hasNext = parent && node->row() + 1 < parent->childCount();
    // A zero type means there is nothing to do.
    const int type = m_chooser.againNextItem(hasNext, m_core.ui());
    if (type == 0) return;
    TreeNode* next = parent->child(node->row() + 1);
    if (m_parts.tree && m_parts.model) m_parts.tree->setCurrentIndex(m_parts.model->indexOf(next));
    // The icon is applied only if the selection really moved to the next node, which is not the
    // case when the tree or model is missing.
    if (m_core.session().tree().selected() == next) applyIcon(type);
}

void IconChooserPanel::open() {
    // Stops a shrink in progress, so opening during closing wins.
    m_shrink->stop();
    m_closing = false;
    m_opened = true;
    m_outsideTicks = 0;
    setWidth(kOpenWidth);
    m_list->show();
    // Start at the selected item's own type, so a neighbour is one key away.
    if (TreeNode* node = m_core.session().tree().selected()) {
        // Walks every item depth-first and makes the first one with the node's type current. If
        // none matches, the current item stays as it was.
        for (QTreeWidgetItemIterator it(m_list); *it; ++it)
            if ((*it)->data(0, kTypeRole).toInt() == node->type()) {
                m_list->setCurrentItem(*it);
                break;
            }
    }
    m_list->setFocus();
    m_watch->start();
}

void IconChooserPanel::watchTick(const QPoint& globalPointer) {
    // Ignored while the panel is closed or already shrinking.
    if (!m_opened || m_closing) return;
    // Example: a panel at global (100,50) sized 120×400 tests x 88 to 231 and y 38 to 461.
    const QRect area =
        QRect(mapToGlobal(QPoint(0, 0)), size())
            .adjusted(-kPointerMargin, -kPointerMargin, kPointerMargin, kPointerMargin);
    // A chooser worked from the keyboard stays while it has the keys.
    const bool keysHere = m_list->hasFocus() && QApplication::focusWidget() &&
                          QApplication::activeWindow() == window();
    if (area.contains(globalPointer) || keysHere) {
        m_outsideTicks = 0;
        return;
    }
    // The first outside tick only counts; the second in a row starts closing.
    if (++m_outsideTicks < 2) return;
    // m_closing stops further ticks, and the watch stays off until the next open().
    m_closing = true;
    m_watch->stop();
    m_shrink->start();
}

void IconChooserPanel::shrinkStep() {
    // Each step takes 20 pixels, clamped at kClosedWidth. Reaching that width hides the list and
    // clears both flags.
    const int next = std::max(kClosedWidth, width() - kShrinkStep);
    setWidth(next);
    if (next > kClosedWidth) return;
    m_shrink->stop();
    m_list->hide();
    m_opened = m_closing = false;
    if (m_list->hasFocus() && m_parts.tree) m_parts.tree->setFocus();
}

bool IconChooserPanel::eventFilter(QObject* watched, QEvent* event) {
    // The panel follows the tree's height; the event still goes on to the base filter below.
    if (watched == m_parts.tree && event->type() == QEvent::Resize)
        setGeometry(0, 0, width(), m_parts.tree->height());
    if (watched == m_list &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped so the keypad's Ins counts like Ins.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        int tag = 0;
        if (key->key() == Qt::Key_F3 && mods == Qt::NoModifier) tag = kTagFindIconId;
        if (key->key() == Qt::Key_Insert && mods == Qt::ControlModifier) tag = kTagCopyIconId;
        if (tag != 0) {
            event->accept();
            if (event->type() == QEvent::KeyPress) runCommand(tag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IconChooserPanel::setWidth(int width) {
    setFixedWidth(width);
    // Also pins the panel back to the tree's top-left corner at the tree's full height.
    if (m_parts.tree) setGeometry(0, 0, width, m_parts.tree->height());
}

void IconChooserPanel::mousePressEvent(QMouseEvent* event) {
    // A click on the closed strip opens it; the event is still passed on.
    if (!m_opened) open();
    QWidget::mousePressEvent(event);
}

// Paints the current type's icon into a 16- or 20-pixel square on white or transparent, with
// overlay 1 when linked, and encodes it as PNG in memory.
QByteArray IconChooserPanel::picturePng() const {
    const int type = currentType();
    const int side = m_small->isChecked() ? 16 : 20;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(m_transparent->isChecked() ? Qt::transparent : Qt::white);
    {
        QPainter painter(&image);
        m_icons.icon(type, m_asLink->isChecked() ? 1 : -1).paint(&painter, image.rect());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void IconChooserPanel::copyPicture() {
    if (currentType() <= 0) return m_core.ui().beep();
    const QByteArray png = picturePng();
    // The explicit length keeps any zero bytes of the PNG in the string.
    m_core.clipboard().setPicturePng(std::string(png.constData(), static_cast<size_t>(png.size())));
    m_core.ui().sound(Sound::CopyOrSave);
}

void IconChooserPanel::savePicture() {
    const int type = currentType();
    const std::string folder = m_targets.selectedFolder();
    std::error_code error;
    // The error_code forms don't throw, so a folder that can't be checked counts as not a folder
    // and beeps.
    if (type <= 0 || folder.empty() || !std::filesystem::is_directory(folder, error))
        return m_core.ui().beep();
    // Example: type 42 in folder /x gives /x/quibIcon_42.png.
    const std::string path = folder + "/quibIcon_" + std::to_string(type) + ".png";
    // The question defaults to No, and only Yes overwrites an existing file.
    if (std::filesystem::exists(path, error) &&
        m_core.ui().ask("The file exists. Replace it?\r\r" + path, "Save to targetBox-DIR",
                        Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    const QByteArray png = picturePng();
    // Writing to a .part file and renaming it afterwards leaves an existing picture untouched when
    // the write fails.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.constData(), png.size());
        // flush() yields a false stream if either the write or the flush failed.
        if (!out.flush()) {
            m_core.ui().message("cannot write " + temporary);
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The error_code reports a failed rename, after which the partial file is removed.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        m_core.ui().message("cannot write " + path);
        std::filesystem::remove(temporary, error);
        return;
    }
    m_core.ui().sound(Sound::CopyOrSave);
}

}  // namespace quib::ui
