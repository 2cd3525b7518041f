#pragma once
// An image window: one picture in a borderless top-level window that keeps the picture's
// ratio on every resize, moves when the picture is dragged, marks itself with a red bar when
// activated, and sends every command that concerns more than itself to its ImageWindows.
#include <QImage>
#include <QWidget>
#include <string>

#include "images/window_geometry.h"

class QMenu;
class QTimer;

namespace quib::ui {

class ImageWindows;

class PictureView : public QWidget {
    Q_OBJECT
public:
    // `owner` outlives the window. Call load() before showing it.
    PictureView(ImageWindows& owner, int slot, const std::string& path);

    // Loads the picture; with `initialSize` the window takes the opening size. False when the
    // picture cannot be read (nothing is shown).
    bool load(bool initialSize, std::string& error);
    const std::string& filePath() const { return m_path; }
    int slot() const { return m_slot; }
    Size pictureSize() const { return {m_picture.width(), m_picture.height()}; }
    const QImage& picture() const { return m_picture; }
    bool keepOpen() const { return m_keepOpen; }
    void setKeepOpen(bool on);
    void setMaxState(bool on) { m_maxState = on; }
    bool maxState() const { return m_maxState; }
    // Applies `size` through the ratio correction with the lead the change gives.
    void resizeKeepingRatio(Size size, Lead lead);
    void sizeCommand(SizeCommand command);
    void maxNorm();
    QString caption() const { return windowTitle(); }
    // 0 the bare picture, 1 the sizing border, 2 title bar and border (shown while hovering).
    int decorState() const { return m_decor; }
    void setDecorState(int state);
    QMenu* buildMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateCaption();
    SizeLimits limits() const;
    bool fillsScreen() const;
    void borderTick();
    // A size the user dragged the frame to: corrected with the lead of the whole drag and,
    // with Ctrl held, centred in the dragged rectangle.
    void frameSized(QSize oldSize);

    ImageWindows& m_owner;
    int m_slot;
    std::string m_path;
    QImage m_picture;
    bool m_keepOpen = false;
    bool m_maxState = false;
    Bounds m_normalBounds;  // height 0: none remembered
    std::pair<int, int> m_maxPos{0, 0};
    bool m_dragging = false;
    bool m_dragMoved = false;
    QPoint m_dragStart;
    QPoint m_dragAnchor;
    bool m_correcting = false;
    bool m_redBar = false;
    QTimer* m_activateTimer;
    QTimer* m_borderTimer;
    int m_decor = 0;
    qint64 m_decorChangedAt = 0;  // ms since epoch; the activation that follows is ours
    Bounds m_sizingStart;         // height 0: no frame drag under way
    std::pair<int, int> m_sizingCarry{0, 0};
};

}  // namespace quib::ui
