#pragma once
// The pad window: a frameless, self-drawn window on black that shows one tree level at a
// time with large icons (list or icon mode), a history bar of visited levels, an image bar
// of the level's pictures and the picture shown with its zoom scroller. It holds the pad's
// core and hands its requests to the main window as queued calls. Made on first use by the
// main window, which owns it (a child top-level window) and outlives it.
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/ui/image_bank.h"
#include "pad/pad.h"
#include "pad/pad_border.h"
#include "pad/pad_colors.h"

class QMenu;

namespace quib::ui {
class ColourMapper;
class ColourPecker;
}

namespace quib::ui {

class MainWindow;

class PadWindow : public QWidget, private PadHost {
    Q_OBJECT
public:
    explicit PadWindow(MainWindow& main);
    ~PadWindow() override;

    // Shows the pad on the level of `node` (the tree's selection) and minimises the main
    // window.
    void openOn(TreeNode* node);
    Pad& pad() { return *m_pad; }
    bool iconMode() const { return m_iconMode; }
    const QString& messageLine() const { return m_message; }
    // Thumbnails loaded for the current level so far.
    int thumbnailsLoaded() const { return m_thumbsLoaded; }
    bool historyBarVisible() const { return m_historyVisible; }
    bool imageBarVisible() const { return m_imageBarVisible; }
    // The clock is lit while the pad or one of its colour tools is the active window.
    bool clockLit() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PadHost
    void post(std::function<void()> call) override;
    bool execute(TreeNode* node) override;
    void restoreMainWindow() override;
    void focusTree() override;
    void closeKeyManager() override;
    void levelChanged() override;
    void padMessage(const std::string& text) override;
    void showPicture(const std::string& path) override;

    // Layout and drawing (pad_window_paint.cpp).
    struct Layout {
        QRect header, history, content, picture, scroller, imageBar, message;
    };
    Layout layout() const;
    void redraw();
    void drawHeader(QPainter& p, const QRect& r);
    void drawHistory(QPainter& p, const QRect& r);
    void drawContent(QPainter& p, const QRect& r);
    void drawPicture(QPainter& p, const QRect& r, const QRect& scroller);
    void drawImageBar(QPainter& p, const QRect& r);
    QRect entryRect(const QRect& content, int index) const;
    QRect entryIconRect(const QRect& cell) const;
    int entryAt(const QPoint& at) const;
    int columns(const QRect& content) const;
    QColor background() const;

    // Menus (pad_window_menus.cpp).
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& key,
                     std::function<void()> run);
    QAction* addFlag(QMenu* menu, const QString& caption, const QKeySequence& key, bool on,
                     std::function<void(bool)> set);
    void buildSettingsMenu();
    void renameColourDialog();
    void pickWithPecker();
    // The colour mapper (pad_window_colours.cpp) on a colour map picture; the two creation
    // commands write a map of the menu colours or of the named colours first.
    void openMapper(const std::string& picturePath);
    // The clock follows the colour tools' activation as it follows the pad's own.
    void watchActivation(QWidget* tool);
    void createMenuMap();
    void createNamedMap();

    // Commands.
    void toggleMode();
    void moveSelection(int step);
    void stepImage(bool forward);
    void loadNextThumbnail();
    void showCurrentBarPicture();
    void border(Qt::Edges edges);
    void clickHeader(const QPoint& at, const QRect& header);
    void clickBorder(PadSide side, Qt::KeyboardModifiers modifiers);
    // The extra cursors over the zoom scroller and the picture, when the option is on.
    void updateCursor(const QPoint& at);
    // A left click below the header: history bar, image bar, picture or an entry.
    void clickBody(const QPoint& at, Qt::KeyboardModifiers modifiers);

    MainWindow& m_main;
    std::unique_ptr<Pad> m_pad;
    std::unique_ptr<PadColors> m_colors;
    ColourPecker* m_pecker = nullptr;  // made on first use, a child of the pad
    ColourMapper* m_mapper = nullptr;  // the same
    QPixmap m_buffer;
    bool m_bufferValid = false;
    bool m_iconMode = false;
    bool m_historyVisible = true;
    bool m_imageBarVisible = true;
    bool m_scrollerVisible = true;
    bool m_listBackground = true;
    bool m_button3d = true;
    bool m_lighterFont = false;
    bool m_extraCursors = true;
    PadCursor m_cursorShown = PadCursor::Zoom;  // which extra cursor is set, while one is
    int m_scroll = 0;  // first visible row
    QString m_message;
    QString m_picturePath;
    QImage m_picture;
    std::vector<QImage> m_thumbs;
    int m_thumbsLoaded = 0;
    uint64_t m_thumbSerial = 0;
    QTimer m_thumbTimer;
    QTimer m_showTimer;
    QTimer m_clockTimer;
    QRect m_normalGeometry;
    QMenu* m_popup = nullptr;
    QAction* m_historyAction = nullptr;   // "histBar visible", also switched by a drag up
    QAction* m_imageBarAction = nullptr;  // "imageBar visible", by a drag down
    QPoint m_pressAt;
    bool m_pressed = false;  // a left press below the header, waiting for its release
    QMenu* m_settings = nullptr;
};

}  // namespace quib::ui
