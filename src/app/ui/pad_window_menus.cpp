// The pad window's popup and settings menus; their shortcuts work while the pad has the
// focus.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QScreen>
#include <QUrl>

#include "app/txp1.h"
#include "app/ui/colour_pecker.h"
#include "app/ui/main_window.h"
#include "app/ui/pad_window.h"
#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"

namespace quib::ui {

QAction* PadWindow::addItem(QMenu* menu, const QString& caption, const QKeySequence& key,
                            std::function<void()> run) {
    QAction* action = menu->addAction(uiText(caption));
    // An item without a key gets no shortcut; a keyed one is also added to the window, where
    // WidgetWithChildrenShortcut makes the key work while the pad or one of its children has the
    // focus, without opening the menu.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // A flag has no command of its own: its toggle does the work.
    if (run) connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

QAction* PadWindow::addFlag(QMenu* menu, const QString& caption, const QKeySequence& key, bool on,
                            std::function<void(bool)> set) {
    QAction* action = addItem(menu, caption, key, {});
    action->setCheckable(true);
    // The flag is checked before the toggled connection exists, so setting the initial state never
    // calls set.
    action->setChecked(on);
    connect(action, &QAction::toggled, this, [this, set = std::move(set)](bool checked) {
        set(checked);
        redraw();
    });
    return action;
}

void PadWindow::buildMenus() {
    m_popup = new QMenu(this);
    QMenu* m = m_popup;
    QAction* history =
        addFlag(m, "histBar visible  (drag up or arrow click or =>)", QKeySequence("Ctrl+H"),
                m_historyVisible, [this](bool on) { m_historyVisible = on; });
    QAction* images =
        addFlag(m, "imageBar visible  (drag down or arrow click or =>)", QKeySequence("Ctrl+I"),
                m_imageBarVisible, [this](bool on) { m_imageBarVisible = on; });
    m_historyAction = history;
    m_imageBarAction = images;
    // Unchecking both flags runs their toggled handlers, which hide the bars and redraw; a flag
    // that is already off stays as it is.
    addItem(m, "Hide Bars", QKeySequence("Ctrl+B"), [history, images] {
        history->setChecked(false);
        images->setChecked(false);
    });
    // The action is checked while the scroller is hidden, so the flag is stored inverted.
    addFlag(m, "Hide Zoom Scroller", QKeySequence("Ctrl+Z"), false,
            [this](bool on) { m_scrollerVisible = !on; });
    m->addSeparator();
    addItem(m, "Choise  (Click Item Text  OR  =>)", QKeySequence(Qt::Key_Return),
            [this] { m_pad->choose(); });
    addItem(m, "Execute  (Click Item Icon  OR  =>)", QKeySequence("Ctrl+Return"),
            [this] { m_pad->execute(); });
    addItem(m, "Choise Up List  (Back Key)", {}, [this] { m_pad->up(); });
    addItem(m, "goTree && Select  (AltGr + Return  OR  =>)", QKeySequence("Ctrl+1"),
            [this] { m_pad->goTree(true); });
    addItem(m, "goTree  (Escape  OR  =>)", QKeySequence("Shift+Ctrl+1"),
            [this] { m_pad->goTree(false); });
    addItem(m, "listMode / iconMode", QKeySequence(Qt::Key_Space), [this] { toggleMode(); });
    addItem(m, "Focus Switch  (content <> histBar)", QKeySequence(Qt::Key_Tab), [this] {
        m_pad->setHistoryFocus(!m_pad->historyFocus());
        redraw();
    });
    m->addSeparator();
    addItem(m, "Next Image (pageDown  OR  Down+Right)", QKeySequence(Qt::Key_PageDown),
            [this] { stepImage(true); });
    addItem(m, "Prior Image ( pageUp  OR  Down+Left )", QKeySequence(Qt::Key_PageUp),
            [this] { stepImage(false); });
    // The flag both tells the image bar that the show is running and starts or stops the timer
    // whose ticks step to the next picture.
    addFlag(m, "Timer 10 s View Next - Start/Stop", QKeySequence("Ctrl+T"), false, [this](bool on) {
        m_pad->imageBar().setShowRunning(on);
        if (on)
            m_showTimer.start();
        else
            m_showTimer.stop();
    });
    addFlag(m, "Timer revers (bottom-up)", {}, false,
            [this](bool on) { m_pad->imageBar().setReverse(on); });
    m->addSeparator();
    addItem(m, "Copy Visible Image", QKeySequence("Ctrl+C"), [this] {
        if (m_picture.isNull()) return;
        // The picture is fitted into the picture area, keeping its aspect, and then scaled by the
        // zoom percent: 1600 x 1200 in a 400 x 400 area fits at 400 x 300 and at 200 % copies as
        // 800 x 600; with the zoom-size flag off, the original is copied.
        const QSize fitted = m_picture.size().scaled(layout().picture.size(), Qt::KeepAspectRatio);
        QApplication::clipboard()->setImage(
            m_pad->zoom().copyZoomed()
                ? m_picture.scaled(fitted * m_pad->zoom().percent() / 100, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation)
                : m_picture);
    });
    addFlag(m, "Flag: Copy in zoomSize NOT originalSize", {}, true,
            [this](bool on) { m_pad->zoom().setCopyZoomed(on); });
    addFlag(m, "Flag: FIX Zoom Size", QKeySequence("Ctrl+F"), false,
            [this](bool on) { m_pad->zoom().setFixed(on); });
    addItem(m, "100 % / normal  Zoom  (Back Key)", {}, [this] {
        m_pad->zoom().setPercent(100);
        redraw();
    });
    addItem(m, "200 % / normal Zoom", QKeySequence("Ctrl+2"), [this] {
        m_pad->zoom().setPercent(m_pad->zoom().percent() == 200 ? 100 : 200);
        redraw();
    });
    addItem(m, "In  Zoom   (Click  OR  Ctrl+Up  OR =>)", QKeySequence("+"), [this] {
        m_pad->zoom().zoomIn(QApplication::keyboardModifiers() & Qt::ShiftModifier);
        redraw();
    });
    addItem(m, "Out  Zoom   (RClick  OR  Ctrl+Down  OR =>)", QKeySequence("-"), [this] {
        m_pad->zoom().zoomOut(QApplication::keyboardModifiers() & Qt::ShiftModifier);
        redraw();
    });
    // A disabled item that only carries the hint text.
    m->addAction(uiText("INFO: Add (Ctrl+) Shift to Zoom In/out => zoomLittle"))->setEnabled(false);
    addItem(m, "Fit picPad Size", QKeySequence("Shift+Ctrl+F"), [this] {
        if (m_picture.isNull()) return;
        const QRect pic = layout().picture;
        // Grows or shrinks the window by the gap between the fitted picture and the area: a 400 x
        // 400 area and a 1600 x 1200 picture give 400 x 300, so the window loses 100 pixels of
        // height.
        resize(size() + m_picture.size().scaled(pic.size(), Qt::KeepAspectRatio) - pic.size());
    });
    addItem(m, "Image Ratio ...", QKeySequence("Ctrl+R"), [this] {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, uiText("Image Ratio"), uiText("Ratio (width:height):"),
                                  QLineEdit::Normal, "4:3", &ok);
        if (!ok) return;
        const QStringList parts = text.split(':');
        // A missing part reads as an empty string and converts to 0, which the check below
        // rejects, as it does a negative value or a third part.
        const double w = parts.value(0).toDouble(), h = parts.value(1).toDouble();
        if (parts.size() != 2 || w <= 0 || h <= 0) return padMessage("illegal ratio value");
        // Only the height changes, and it never drops below the minimum: at width 420, 4:3 gives
        // 315, which is raised to 450.
        resize(width(), std::max(minimumHeight(), int(width() * h / w)));
    });
    m->addSeparator();
    addItem(m, "Norm / Original", QKeySequence(Qt::Key_F5), [this] {
        // Shares m_normalGeometry with border(), so F5 after a border extension restores the
        // geometry saved there; otherwise it saves the current geometry and goes to the default
        // 420 x 560.
        if (m_normalGeometry.isValid())
            setGeometry(m_normalGeometry), m_normalGeometry = {};
        else
            m_normalGeometry = geometry(), resize(420, 560);
    });
    addItem(m, "Centre / Right", QKeySequence(Qt::Key_F6), [this] {
        const QRect s = screen()->availableGeometry();
        // Only an exact centre match moves the window to the right edge; any other position
        // centres it horizontally, keeping its y.
        if (geometry().center().x() == s.center().x())
            move(s.right() - width(), y());
        else
            move(s.center().x() - width() / 2, y());
    });
    addItem(m, "Max / Norm  (Shift+Ctrl+Click the border)", QKeySequence("Ctrl+Y"),
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    addItem(m, "Minimized", QKeySequence("Shift+Ctrl+Y"), [this] { showMinimized(); });
    addItem(m, "Right max/norm  (Click left border-line)", QKeySequence("Ctrl+Space"),
            [this] { border(Qt::RightEdge); });
    addItem(m, "Bottom max/norm  (Click top border-line)", QKeySequence("Shift+Ctrl+Space"),
            [this] { border(Qt::BottomEdge); });
    addItem(m, "Left max/norm  (Click right borde-liner)", {}, [this] { border(Qt::LeftEdge); });
    addItem(m, "Top max/norm  (Click bottom border-line)", {}, [this] { border(Qt::TopEdge); });
    addItem(m, "Horz. max/norm  (Ctrl+Click left or right border-line)", {},
            [this] { border(Qt::LeftEdge | Qt::RightEdge); });
    addItem(m, "Vert. max/norm  (Ctrl+Click top or bottom border-line)", {},
            [this] { border(Qt::TopEdge | Qt::BottomEdge); });
    m->addSeparator();
    buildSettingsMenu();
    // The settings menu is built before this item, which opens it below the header's bottom right
    // corner.
    addItem(m, "padWin - Settings", QKeySequence("Ctrl+S"),
            [this] { m_settings->popup(mapToGlobal(layout().header.bottomRight())); });
}

void PadWindow::buildSettingsMenu() {
    m_settings = new QMenu(this);
    QMenu* s = m_settings;
    IniFile& ini = m_main.core().settingsIni();
    addFlag(s, "Rev. Zoom In/Out  (RMouse + Wheel + Arrow Keys)", {}, m_pad->zoom().reversed(),
            [this, &ini](bool on) {
                m_pad->zoom().setReversed(on);
                ini.writeBool("revZoom", "Status", on);
                ini.save(m_main.core().folders().settingsFile());
            });
    addFlag(s, "Additional Mouse Cursors (Scroller e.g.)", {}, true, [this](bool on) {
        m_extraCursors = on;
        // Drops any extra cursor now; with the flag on, updateCursor sets one again at the next
        // move.
        unsetCursor();
    });
    addFlag(s, "List Item Background", {}, true, [this](bool on) { m_listBackground = on; });
    addFlag(s, "3D Button", {}, true, [this](bool on) { m_button3d = on; });
    addFlag(s, "Font Color Lighter", {}, false, [this](bool on) { m_lighterFont = on; });
    s->addSeparator();
    QMenu* colours = s;
    // Before each showing, the colour entries are rebuilt from the current menu colours; the old
    // entries are found by their padColour property and deleted.
    connect(s, &QMenu::aboutToShow, this, [this, colours] {
        for (QAction* a : colours->actions())
            if (a->property("padColour").isValid()) delete a;
        // Once the old entries are gone, index 6 is the second separator (after five flags and the
        // first separator), so the new entries sit between the two separators; each entry's
        // property holds its menu index.
        QAction* before = colours->actions().value(6);
        const auto& menu = m_colors->menu();
        for (size_t i = 0; i < menu.size(); ++i) {
            auto* a = new QAction(fromCore(m_colors->label(menu[i])), colours);
            a->setProperty("padColour", int(i));
            a->setCheckable(true);
            // Only the selected colour's entry is checked, and only as things stand at this
            // showing.
            a->setChecked(int(i) == m_colors->selected());
            connect(a, &QAction::triggered, this, [this, i] {
                m_colors->choose(int(i));
                redraw();
            });
            colours->insertAction(before, a);
        }
    });
    s->addSeparator();
    addItem(s, "colorMapper ...", {},
            [this] { openMapper(m_main.core().folders().userSettings + "/colormap_padWin.bmp"); });
    addItem(s, "colorPecker ...", {}, [this] { pickWithPecker(); });
    addItem(s, "Color Name ...", {}, [this] { renameColourDialog(); });
    addItem(s, "Open colorNames", {}, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(pathFromCore(m_colors->namesPath())));
    });
    addItem(s, "Create Menu colorMap ...", {}, [this] { createMenuMap(); });
    addItem(s, "Create Named Colors colorMap ...", {}, [this] { createNamedMap(); });
    addItem(s, "Load colorMap ...", {}, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, uiText("Load colorMap"), pathFromCore(m_main.core().folders().userData),
            uiText("Color Maps (*.bmp *.png);;All Files (*)"));
        if (!path.isEmpty()) openMapper(pathToCore(path));
    });
}

// The pad's own pecker, in OK mode: its colour counts only when left with "&OK", when it
// differs from the colour in use and is not black; it then goes to the front of the menu.
void PadWindow::pickWithPecker() {
    const PadColour inUse = m_colors->inUse();
    // Unpacks the colour in use in rgbOf's byte order.
    const Rgb current{int(inUse & 255), int(inUse >> 8 & 255), int(inUse >> 16 & 255)};
    if (!m_pecker) {
        m_pecker = new ColourPecker(m_main.core().session().ui(), nullptr, true, this);
        watchActivation(m_pecker);
    }
    m_pecker->setInitialColourText(colourSampleText(current));
    m_pecker->exec();
    const Rgb picked = m_pecker->colour();
    if (!m_pecker->exitFlag() || picked == current || picked == Rgb{}) return;
    const auto colour = static_cast<PadColour>(picked.red | picked.green << 8 | picked.blue << 16);
    // insertPicked's result decides whether anything is redrawn.
    if (m_colors->insertPicked(colour)) redraw();
}

void PadWindow::renameColourDialog() {
    const PadColour colour = m_colors->inUse();
    QString name = fromCore(m_colors->label(colour));
    // Asks again until a name is accepted: cancelling or an empty name leaves without a redraw,
    // and a name already in use shows a message and reopens the dialog with that name filled in.
    for (;;) {
        bool ok = false;
        name = QInputDialog::getText(this, uiText("Color Name"), uiText("New Color Name:"),
                                     QLineEdit::Normal, name, &ok);
        if (!ok || name.isEmpty()) return;
        if (m_colors->rename(colour, toCore(name)) != PadColors::Rename::NameUsed) break;
        m_main.core().session().ui().message("name already used");
    }
    redraw();
}

// Extends the window to the screen edges named and back.
void PadWindow::border(Qt::Edges edges) {
    // A second call restores the saved geometry whatever edges it names; F5 also restores this
    // saved geometry.
    if (m_normalGeometry.isValid()) {
        setGeometry(m_normalGeometry);
        m_normalGeometry = {};
        return;
    }
    m_normalGeometry = geometry();
    const QRect s = screen()->availableGeometry();
    QRect g = geometry();
    // Each named edge moves to the screen's available area: with Left and Right on a 1920-wide
    // screen, a window at x 300 becomes as wide as the screen, keeping its top and bottom.
    if (edges & Qt::RightEdge) g.setRight(s.right());
    if (edges & Qt::LeftEdge) g.setLeft(s.left());
    if (edges & Qt::BottomEdge) g.setBottom(s.bottom());
    if (edges & Qt::TopEdge) g.setTop(s.top());
    setGeometry(g);
}

}  // namespace quib::ui
