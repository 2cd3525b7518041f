/*
 * Runs the colour chooser dialog: each showing reloads the names file and the map picture, starts
 * from the pad's colour in use, and clicks pick a colour from the drawn picture, preview it on the
 * pad and frame it in the map and the menu grid. The picture is redrawn from the menu colours and
 * the map before each read or paint, with the map and menu frames outlined on top. Add, delete and
 * reset change the menu or go back, and done records whether anything changed.
 */
#include "app/ui/colour_mapper.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "colours/colour_map_file.h"
#include "pad/pad_colors.h"
#include "platform/ui.h"

namespace quib::ui {

namespace {

// Red sits in the low byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
Rgb rgbOf(PadColour c) {
    return {int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
}
// The inverse of rgbOf: red 0, green 128, blue 255 gives 0xFF8000 again.
PadColour padColourOf(const Rgb& c) {
    return static_cast<PadColour>(c.red | c.green << 8 | c.blue << 16);
}

}  // namespace

ColourMapper::ColourMapper(PadColors& colors, Ui& ui, std::function<void()> repaintPad,
                           QWidget* parent)
    : QDialog(parent),
      m_colors(colors),
      m_ui(ui),
      m_repaintPad(std::move(repaintPad)),
      m_names(ui),
      m_layout(mapperLayout(parent ? parent->logicalDpiX() : 96)),
      m_picture(m_layout.width, m_layout.height) {
    setWindowTitle("ColorMapper");
    m_baseCaption = windowTitle();
    setFixedSize(m_layout.width, m_layout.height);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    const int cell = m_layout.cellWidth;
    const int bar = m_layout.topBar.height;
    m_chosenPanel = new QLabel(this);
    m_chosenPanel->setGeometry(m_layout.menuGrid.left, 4, cell / 2, bar - 8);
    m_add = new QPushButton(uiText("Add Menu"), this);
    m_add->setGeometry(m_layout.menuGrid.left + cell / 2 + 4, 4, cell + 8, bar / 2 - 6);
    m_delete = new QPushButton(uiText("Del Menu"), this);
    m_delete->setGeometry(m_add->x(), bar / 2 + 2, cell + 8, bar / 2 - 6);
    m_resetPanel = new QLabel(this);
    m_resetPanel->setGeometry(m_layout.menuGrid.left + m_layout.menuGrid.width - cell / 2, 4,
                              cell / 2, bar - 8);
    m_resetButton = new QPushButton(uiText("Reset Color"), this);
    m_resetButton->setGeometry(m_resetPanel->x() - cell - 12, 4, cell + 8, bar - 8);
    // All three stay disabled until a showing or a click enables them; without auto-default, Enter
    // in the dialog does not press them.
    for (QPushButton* button : {m_add, m_delete, m_resetButton}) {
        button->setEnabled(false);
        button->setAutoDefault(false);
    }
    connect(m_add, &QPushButton::clicked, this, [this] { addMenu(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteMenu(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { resetColour(); });
}

void ColourMapper::setFiles(const std::string& picturePath, const std::string& namesPath) {
    m_picturePath = picturePath;
    m_namesPath = namesPath;
}

std::vector<Rgb> ColourMapper::menuColours() const {
    std::vector<Rgb> colours;
    for (PadColour c : m_colors.menu()) colours.push_back(rgbOf(c));
    return colours;
}

void ColourMapper::loadMap() {
    m_map.clear();
    m_mapWidth = 0;
    QImageReader reader(pathFromCore(m_picturePath));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    // An unreadable picture leaves an empty map with width 0.
    if (image.isNull()) return;
    m_mapWidth = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels are stored row by row, so (x, y) sits at y * width + x.
            m_map.push_back({qRed(p), qGreen(p), qBlue(p)});
        }
}

void ColourMapper::showEvent(QShowEvent* event) {
    m_names.close(false);
    m_names.load(m_namesPath);
    loadMap();
    // The colour in use when the dialog opens is what Reset goes back to and what done compares
    // with.
    m_reset = rgbOf(m_colors.inUse());
    m_deleted = false;
    m_changed = false;
    m_mapFrame = {};
    redrawPicture();
    lookUpMenu(m_reset);
    // This overrides lookUpMenu's rule: the map frame was just cleared, yet a colour missing from
    // the menu may still be added.
    m_add->setEnabled(m_menuIndex < 0);
    m_chosen = m_reset;
    setPanel(m_chosenPanel, m_reset);
    setPanel(m_resetPanel, m_reset);
    m_resetButton->setEnabled(false);
    // The map search for the starting colour runs on the first paint, not here.
    m_searchOnPaint = true;
    QDialog::showEvent(event);
}

void ColourMapper::redrawPicture() {
    paintMapper(m_picture, m_layout, menuColours(), m_map, m_mapWidth);
}

void ColourMapper::paintEvent(QPaintEvent*) {
    if (m_searchOnPaint) {
        m_searchOnPaint = false;
        searchMap(m_reset);
    }
    // The picture is rebuilt on each paint, then copied pixel by pixel into an image with the
    // frames and labels over it.
    redrawPicture();
    m_picture.outline(m_mapFrame, kFrameColour);
    m_picture.outline(m_menuFrame, kFrameColour);
    QImage image(m_picture.width(), m_picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = m_picture.at(x, y);
            image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    painter.setPen(Qt::white);
    const int labelTop = m_layout.menuGrid.top - m_layout.gap - m_layout.labelHeight;
    painter.drawText(QRect(0, labelTop, width(), m_layout.labelHeight), Qt::AlignCenter,
                     uiText("menu colors"));
    painter.drawText(
        QRect(m_layout.mapArea.left, m_layout.mapArea.top - m_layout.gap - m_layout.labelHeight,
              m_layout.mapArea.width, m_layout.labelHeight),
        Qt::AlignLeft | Qt::AlignVCenter, uiText("map colors"));
}

void ColourMapper::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clickAt(event->pos().x(), event->pos().y());
}

void ColourMapper::clickAt(int x, int y) {
    // The colour is read from the same picture the user sees, with both outlines drawn.
    redrawPicture();
    m_picture.outline(m_mapFrame, kFrameColour);
    m_picture.outline(m_menuFrame, kFrameColour);
    const std::optional<Rgb> colour = clickedColour(m_picture, x, y, m_mapFrame, m_menuFrame);
    // A click that yields no colour changes nothing.
    if (!colour) return;
    choose(*colour);
    if (m_layout.mapArea.contains(x, y)) {
        frameMapAt(x, y);
        // The menu is looked up only when the map click framed an area.
        if (!m_mapFrame.empty()) lookUpMenu(*colour);
    } else if (m_layout.menuGrid.contains(x, y)) {
        lookUpMenu(*colour);
        searchMap(*colour);
    }
    update();
}

void ColourMapper::choose(const Rgb& colour) {
    m_chosen = colour;
    setPanel(m_chosenPanel, colour);
    m_colors.preview(padColourOf(colour));
    if (m_repaintPad) m_repaintPad();
    m_resetButton->setEnabled(!(colour == m_reset));
}

std::string ColourMapper::nameOf(const Rgb& colour, const char* none) {
    // Falls back to `none` when no names file is loaded or the colour has no entry.
    std::string name = m_names.loaded() ? m_names.giveItem(colourKey(colour), true) : "";
    return name.empty() ? none : name;
}

void ColourMapper::frameMapAt(int x, int y) {
    // The area is found on the bare picture, without outlines.
    redrawPicture();
    const std::optional<PixelRect> area = frameArea(m_picture, m_layout.mapArea, x, y);
    m_mapFrame = area.value_or(PixelRect{});
    if (area)
        setWindowTitle(m_baseCaption + " / " + fromCore(nameOf(m_picture.at(x, y), "noName")));
}

void ColourMapper::lookUpMenu(const Rgb& colour) {
    m_menuIndex = menuIndexOf(menuColours(), colour);
    m_menuFrame = m_menuIndex >= 0 ? menuCell(m_layout, m_menuIndex) : PixelRect{};
    if (m_menuIndex >= 0)
        setWindowTitle(m_baseCaption + " / " + fromCore(nameOf(colour, "unNamed")));
    m_delete->setEnabled(m_menuIndex >= 0);
    // Add needs a colour missing from the menu and a framed map area.
    m_add->setEnabled(m_menuIndex < 0 && !m_mapFrame.empty());
}

void ColourMapper::searchMap(const Rgb& colour) {
    redrawPicture();
    // The qualified name calls the free search, not this member; it returns the x, y of a hit.
    const auto hit = quib::searchMap(m_picture, m_layout.mapArea, colour);
    if (hit)
        frameMapAt(hit->first, hit->second);
    else
        m_mapFrame = {};
}

void ColourMapper::addMenu() {
    if (m_ui.ask("Farbe zum Men\xFC hinzuf\xFCgen?", "Add Menu Color", Buttons::YesNo,
                 Answer::Yes) != Answer::Yes)
        return;
    // When the insert fails, the frames and buttons stay as they were.
    if (!m_colors.insertPicked(padColourOf(m_chosen))) return;
    m_menuFrame = {};
    redrawPicture();
    // With the old menu frame cleared, the lookup frames the new cell.
    lookUpMenu(m_chosen);
    repaint();
}

void ColourMapper::deleteMenu() {
    // The default answer here is No, and nothing happens without a framed menu colour.
    if (m_ui.ask("Farbe im Men\xFC entfernen?", "Delete Menu Color", Buttons::YesNo, Answer::No) !=
            Answer::Yes ||
        m_menuIndex < 0)
        return;
    // At or below the minimum count, the colour stays and the user only hears a beep and sees a
    // message.
    if (static_cast<int>(m_colors.menu().size()) <= kMinMenuColours) {
        m_ui.beep();
        m_ui.message("Minimum Menu Colors reached");
        return;
    }
    m_colors.remove(m_menuIndex);
    m_add->setEnabled(true);
    m_delete->setEnabled(false);
    m_menuFrame = {};
    m_menuIndex = -1;
    // A deletion counts as a change even when the chosen colour is back at the start.
    m_deleted = true;
    repaint();
}

void ColourMapper::resetColour() {
    m_resetButton->setEnabled(false);
    // The pad previews the starting colour again and the map frame is dropped.
    m_colors.preview(padColourOf(m_reset));
    if (m_repaintPad) m_repaintPad();
    m_mapFrame = {};
    lookUpMenu(m_reset);
    m_add->setEnabled(m_menuIndex < 0);
    m_chosen = m_reset;
    setPanel(m_chosenPanel, m_reset);
    update();
}

void ColourMapper::setPanel(QLabel* panel, const Rgb& colour) {
    // QColor::name gives "#rrggbb": red 255, green 128, blue 0 becomes "#ff8000".
    panel->setStyleSheet(
        QString("background-color: %1;").arg(QColor(colour.red, colour.green, colour.blue).name()));
}

void ColourMapper::done(int result) {
    // Set on accept and reject alike, since both end here.
    m_changed = !(m_chosen == m_reset) || m_deleted;
    QDialog::done(result);
}

}  // namespace quib::ui
