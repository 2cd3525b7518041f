#pragma once
// The picture side of the text and picture panel: the shown picture zoomed in and out, a
// rubber-band selection, copying the view or a colour sample, and the desktop commands. The
// unscaled picture is kept, so every zoom draws from it.
#include <QImage>
#include <QLabel>
#include <functional>
#include <string>

#include "images/colour_sample.h"
#include "images/desktop_picture.h"

class QRubberBand;
class QMenu;

namespace quib {
class Ui;
}

namespace quib::ui {

// What the panel reaches outside it. Unset functions do nothing.
struct ImagePanelActions {
    std::function<void(const std::string& path)> openWindow;  // Return, double click
    std::function<void()> executeFile;                        // Ctrl+Return, Ctrl+double click
    // The desktop picture operation for the panel's picture (show timers stopped first).
    std::function<void(Placement placement, std::optional<Bounds> part)> desktopPicture;
    std::function<void(const Rgb& colour)> desktopColour;
    std::function<void()> colourPecker;
};

class ImagePanel : public QLabel {
    Q_OBJECT
public:
    explicit ImagePanel(QWidget* parent = nullptr);
    // Beeps and sounds go there (none while unset); it must outlive the panel.
    void setUi(Ui* ui) { m_ui = ui; }
    ImagePanelActions& actions() { return m_actions; }

    // Loads the picture at zoom 100 %; false when it is no readable picture.
    bool load(const std::string& path);
    void clearPicture();
    const std::string& path() const { return m_path; }

    void zoomIn();
    void zoomOut();
    void zoomReset();
    void copySelectedView();
    void copyColourSample();
    int zoomFactor() const { return m_zoom; }
    QRect viewRect() const { return m_viewRect; }
    bool hasSelection() const { return m_selection == 2; }
    // The picked pixel's colour; none outside the picture.
    std::optional<Rgb> pickedColour() const;
    QMenu* buildMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showZoom(int factor);
    // The selection (or the whole view) in the unscaled picture's pixels.
    Bounds partInPicture() const;
    void desktopPicture(Placement placement);

    void sound(int kind);

    Ui* m_ui = nullptr;
    ImagePanelActions m_actions;
    std::string m_path;
    QImage m_original;
    QImage m_view;
    int m_zoom = 1;
    QRect m_viewRect;
    int m_selection = 0;  // 0 none, 1 being drawn, 2 made
    QPoint m_bandStart;
    QRubberBand* m_band = nullptr;
    bool m_atTop = false;
    bool m_afterDoubleClick = false;
};

}  // namespace quib::ui
