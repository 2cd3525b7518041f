#pragma once
// The layout picker of the options board: the eight layout previews in a 4 x 2 grid,
// chosen by click, double click (chooses and closes) or the arrow keys, which wrap around.
#include <QDialog>
#include <array>

namespace quib::ui {

class ToptionView : public QDialog {
    Q_OBJECT
public:
    // The layout code shown in each cell, row by row.
    static constexpr std::array<int, 8> kCellCodes = {3, 2, 7, 6, 1, 0, 5, 4};

    explicit ToptionView(QWidget* parent = nullptr);

    // Opens on `code`; the chosen code, or -1 when cancelled.
    int choose(int code);
    int currentCode() const { return kCellCodes[m_cell]; }
    int currentCell() const { return m_cell; }
    void setCurrentCode(int code);
    // The cell under a point of the dialog, or -1.
    int cellAt(const QPoint& point) const;
    QRect cellRect(int cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_cell = 0;
};

}  // namespace quib::ui
