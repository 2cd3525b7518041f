#pragma once
// The colour mapper: the pad's colour chooser. It shows the pad's menu colours in a grid and
// a colour map picture below; a click takes the colour drawn there, tries it on the pad,
// frames where it is found in the map and the menu and names it from the colour names file.
// "Add Menu", "Del Menu" and "Reset Color" change the menu and go back. The drawing and its
// searches are colours/mapper_picture.h; this is the window around them.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "colours/key_tran.h"
#include "colours/mapper_picture.h"

class QLabel;
class QPushButton;

namespace quib {
class PadColors;
class Ui;
}  // namespace quib

namespace quib::ui {

class ColourMapper : public QDialog {
    Q_OBJECT
public:
    // `colors` and `ui` outlive the window; `repaintPad` shows the pad with a tried colour.
    ColourMapper(PadColors& colors, Ui& ui, std::function<void()> repaintPad, QWidget* parent);

    // Set before each showing: the colour map picture and the colour names file.
    void setFiles(const std::string& picturePath, const std::string& namesPath);
    // After the run: true when the chosen colour differs from the one in use at the start, or a
    // menu colour was deleted.
    bool changed() const { return m_changed; }

    // The window's own drawing and a click on it (window coordinates), for the tests too.
    const MapperPicture& picture() const { return m_picture; }
    const MapperLayout& layout() const { return m_layout; }
    void clickAt(int x, int y);
    Rgb chosen() const { return m_chosen; }
    PixelRect mapFrame() const { return m_mapFrame; }
    int menuFrameIndex() const { return m_menuIndex; }
    void addMenu();
    void deleteMenu();
    void resetColour();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    std::vector<Rgb> menuColours() const;
    void redrawPicture();
    void loadMap();
    void lookUpMenu(const Rgb& colour);
    void searchMap(const Rgb& colour);
    void frameMapAt(int x, int y);
    void choose(const Rgb& colour);
    std::string nameOf(const Rgb& colour, const char* none);
    void setPanel(QLabel* panel, const Rgb& colour);

    PadColors& m_colors;
    Ui& m_ui;
    std::function<void()> m_repaintPad;
    TKeyTran m_names;
    std::string m_picturePath;
    std::string m_namesPath;
    MapperLayout m_layout;
    MapperPicture m_picture;
    std::vector<Rgb> m_map;
    int m_mapWidth = 0;
    Rgb m_reset;
    Rgb m_chosen;
    PixelRect m_mapFrame;
    PixelRect m_menuFrame;
    int m_menuIndex = -1;
    bool m_deleted = false;
    bool m_changed = false;
    bool m_searchOnPaint = false;
    QString m_baseCaption;
    QLabel* m_chosenPanel = nullptr;
    QLabel* m_resetPanel = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_resetButton = nullptr;
};

}  // namespace quib::ui
