#pragma once
// The colour pecker: takes a colour from any point of the screen (drag from its colour panel
// with the left button held), lets the user edit it as three channel fields, shows it as a
// short name, an HTML colour and a colour value, remembers one more colour, copies a colour
// as a colour sample and sets the desktop colour. The rules it follows live in
// colours/pecker_rules.h; this is the window around them.
//
// The main window keeps one modeless pecker for the program's life; the pad window keeps its
// own in OK mode and runs it modally, taking the colour only when exitFlag() is set.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "images/colour_sample.h"

class QColorDialog;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quib {
class Desktop;
class Ui;
}  // namespace quib

namespace quib::ui {

// The 2 x 2 pixels of the screen at `global` through Qt; null where the platform refuses.
QImage grabScreenPixels(const QPoint& global);

class ColourPecker : public QDialog {
    Q_OBJECT
public:
    // `ui` and `desktop` (null: no "&bkgrd") must outlive the window. `okMode`: the exit button
    // reads "&OK" and the desktop colour is not offered.
    ColourPecker(Ui& ui, Desktop* desktop, bool okMode, QWidget* parent);

    // A colour sample text the opener hands over: shown (fields and background) on show.
    void setInitialColourText(const std::string& text) { m_initialText = text; }
    Rgb colour() const { return m_colour; }
    Rgb memorised() const { return m_memory; }
    bool exitFlag() const { return m_exitFlag; }
    void setColour(const Rgb& colour);
    // Puts a colour sample text's colour in the fields and the background; false when the
    // text holds none.
    bool takeSampleText(const std::string& text);

    // One sampling step at a point of the screen: the four pixels there go to the magnifier
    // and their mean becomes the colour; with `ctrl` the background takes it too. False (and
    // sampling ends) when the screen cannot be read.
    bool sampleAt(const QPoint& global, bool ctrl);
    // Reads the 2 x 2 pixels at a point of the screen; a null image when the platform refuses.
    std::function<QImage(const QPoint&)> grabScreen;

    // For the window's tests.
    QString fieldText(int channel) const;
    QString infoText(int index) const;
    QRect magnifierCell(int index) const;
    bool memoryShown() const;
    Rgb background() const;
    void copyColour(const Rgb& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildFields(QGridLayout* grid);
    void buildPanels(QGridLayout* grid);
    void buildButtons(QGridLayout* grid, bool okMode);
    void installHints();
    bool channelKey(int channel, QKeyEvent* key);
    bool infoEvent(QLineEdit* field, QEvent* event);
    bool panelEvent(QEvent* event);
    void fieldsChanged();
    void showColour();
    void showMemory();
    void setBackground(const Rgb& colour);
    void adjustLabelColours();
    void showMagnifier(const std::array<Rgb, 4>& pixels);
    void openColourDialog();
    void copyInfo(QLineEdit* field);
    bool hintAllowed(QObject* watched);

    Ui& m_ui;
    Desktop* m_desktop;
    Rgb m_colour{255, 255, 255};
    Rgb m_memory{128, 128, 128};
    Rgb m_background;
    std::string m_initialText;
    QString m_baseCaption;
    bool m_exitFlag = false;
    bool m_updating = false;
    bool m_sampling = false;
    bool m_arrowMove = false;
    std::array<QLineEdit*, 3> m_fields{};
    std::array<QLineEdit*, 3> m_info{};
    std::array<QLabel*, 4> m_cells{};
    QWidget* m_magnifier = nullptr;
    QLabel* m_lupe = nullptr;
    QLabel* m_panel = nullptr;
    QLabel* m_memoryPanel = nullptr;
    QPushButton* m_copyMemory = nullptr;
    QColorDialog* m_colourDialog = nullptr;
    std::map<QObject*, int> m_hintGroup;  // widget -> index into m_hintsShown
    std::array<int, 5> m_hintsShown{};
};

}  // namespace quib::ui
