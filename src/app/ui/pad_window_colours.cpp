// The pad's colour mapper and the colour map pictures it is opened on.
#include "app/txp1.h"
#include "app/ui/colour_mapper.h"
#include "app/ui/main_window.h"
#include "app/ui/pad_window.h"
#include "colours/colour_map_file.h"
#include "colours/key_tran.h"
#include "util/file_helpers.h"

namespace quib::ui {

namespace {

Rgb rgbOf(PadColour c) {
    // The low byte is red, the next green and the third blue; pickWithPecker packs colours back in
    // the same order.
    return {int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
}

}  // namespace

void PadWindow::openMapper(const std::string& picturePath) {
    Ui& ui = m_main.core().session().ui();
    if (!fileExists(picturePath)) {
        ui.message("File not found: " + picturePath);
        return;
    }
    // Made once and kept; later calls only give it new files.
    if (!m_mapper) {
        m_mapper = new ColourMapper(
            *m_colors, ui, [this] { redraw(); }, this);
        watchActivation(m_mapper);
    }
    m_mapper->setFiles(picturePath, m_colors->namesPath());
    // Runs modally, so changed is read after the user has closed the mapper.
    m_mapper->exec();
    // A tried colour or a deleted menu colour stays: the section is written as it now is.
    if (m_mapper->changed()) m_colors->save();
    redraw();
}

void PadWindow::createMenuMap() {
    std::vector<Rgb> cells;
    for (PadColour colour : m_colors->menu()) cells.push_back(rgbOf(colour));
    const std::string path = m_main.core().folders().userData + "/colormap_menu.bmp";
    std::string error;
    // The bitmap goes to the user data folder under a fixed name, replacing any earlier one; on
    // failure the error text follows the path on its own line.
    if (!writeFileAtomically(path, colourMapBitmap(cells), &error)) {
        m_main.core().session().ui().message("The colour map could not be written:\r" + path +
                                             "\r" + error);
        return;
    }
    openMapper(path);
}

void PadWindow::createNamedMap() {
    Ui& ui = m_main.core().session().ui();
    const std::string& names = m_colors->namesPath();
    TKeyTran keys(ui);
    if (!keys.load(names)) {
        ui.message("File not found: " + names);
        return;
    }
    std::vector<Rgb> cells;
    for (const std::string& line : keys.lines()) {
        // Only the text before the first '=' of each line is parsed, or the whole line when it has
        // none; lines that give no colour are skipped.
        const auto colour = parsePadColour(line.substr(0, line.find('=')));
        if (colour) cells.push_back(rgbOf(*colour));
    }
    keys.close(false);
    const std::string path = m_main.core().folders().userData + "/colormap_colorNames.bmp";
    std::string error;
    if (!writeFileAtomically(path, colourMapBitmap(cells), &error)) {
        ui.message("The colour map could not be written:\r" + path + "\r" + error);
        return;
    }
    openMapper(path);
}

}  // namespace quib::ui
