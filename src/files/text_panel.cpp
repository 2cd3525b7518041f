/*
 * Keeps the text panel's state (which item and file it shows, a picture path, edit mode) and
 * drives a TextPanelView, by default the in-memory MemoryTextPanel. showFile and showPicture close
 * what is shown first; closing and leaving edit mode go through textPanelClose, which asks to save
 * a modified text and calls saveChanges. saveChanges asks the host whether the item still names
 * the file and checks whether the file changed on disk, then writes through saveTo or, via the
 * host's save dialog, saveElsewhere. saveTo records a failure in m_saveFailed, which
 * textPanelClose reads.
 */
#include "files/text_panel.h"

#include "files/file_paths.h"
#include "platform/ui.h"
#include "util/scoped_flag.h"

namespace quib {

// A new text starts unmodified and read-only and replaces any picture.
void MemoryTextPanel::showText(const std::string& utf8) {
    m_text = utf8;
    m_picture.clear();
    m_modified = false;
    m_editMode = false;
    m_visible = true;
}

// Always succeeds and keeps the current text beside the picture path.
bool MemoryTextPanel::showPicture(const std::string& path) {
    m_picture = path;
    m_visible = true;
    return true;
}

void MemoryTextPanel::hidePanel() {
    m_text.clear();
    m_picture.clear();
    m_modified = false;
    m_visible = false;
}

// Typing counts only in edit mode, as in the window's read-only state.
void MemoryTextPanel::type(const std::string& utf8) {
    if (!m_editMode) return;
    m_text += utf8;
    m_modified = true;
}

TextPanel::TextPanel(Ui& ui, TextPanelHost host) : m_ui(ui), m_host(std::move(host)) {}

bool TextPanel::showFile(const std::string& itemPath, const std::string& path, int32_t ix) {
    // Closing first may ask to save the previous text; the new file's fields are set only after it
    // was read.
    textPanelClose(true);
    LoadedText loaded;
    m_ui.setBusy(true);
    const bool read = loadTextFile(path, loaded);
    m_ui.setBusy(false);
    if (!read) {
        m_ui.message("Cannot read the file:\r" + path);
        return false;
    }
    m_imagePanePath.clear();
    m_viewerFilePath = itemPath;
    m_filePath = path;
    m_viewerItemIx = ix;
    m_loaded = std::move(loaded);
    m_editMode = false;
    m_view->showText(m_loaded.utf8);
    m_view->setModified(false);
    return true;
}

bool TextPanel::showPicture(const std::string& path) {
    textPanelClose(true);
    if (!m_view->showPicture(withoutAnchor(path))) {
        m_ui.message("Cannot show the picture:\r" + path);
        return false;
    }
    m_imagePanePath = path;
    m_viewerItemIx = 0;
    return true;
}

void TextPanel::selectionMoved(int32_t ix, const std::string& itemText) {
    // While a close runs, or while the text is edited or modified, the panel stays whatever gets
    // selected.
    if (m_running || m_editMode || m_view->isModified()) return;
    // Index 0 never matches, as close and reset set it to 0; the item's text is also compared with
    // the shown file's path and the picture path.
    const bool showsIt = (ix != 0 && ix == m_viewerItemIx) ||
                         (!m_viewerFilePath.empty() && itemText == m_viewerFilePath) ||
                         (!m_imagePanePath.empty() && itemText == m_imagePanePath);
    if (!showsIt) textPanelClose(true);
}

void TextPanel::toggleEditMode() {
    if (!fileLoaded()) return;
    if (m_editMode) {
        // Leaving edit mode is a close without hiding: the save offer, then read-only again.
        textPanelClose(false);
        return;
    }
    m_editMode = true;
    m_view->setEditMode(true);
}

bool TextPanel::textPanelClose(bool hide) {
    // m_running, held by `running` for this call, makes a call during a running close return at
    // once, so the save question is not asked twice.
    if (m_running) return true;
    ScopedFlag running(m_running);
    if (m_view->isModified() && fileLoaded()) {
        if (m_ui.ask("Save changes to the text-file?", "Save text file?", Buttons::YesNo,
                     Answer::Yes) == Answer::Yes) {
            m_saveFailed = false;
            saveChanges();
            // When the user answers No, the edit is dropped below: modified is cleared and, with
            // `hide`, the panel goes. A save dialog cancelled in saveElsewhere sets no
            // m_saveFailed, so that close goes on as well.
            if (m_saveFailed) {
                // The text exists nowhere else: the panel keeps it, still modified.
                return true;
            }
        }
    }
    m_editMode = false;
    m_view->setEditMode(false);
    m_view->setModified(false);
    if (hide) {
        m_view->hidePanel();
        m_viewerFilePath.clear();
        m_filePath.clear();
        m_viewerItemIx = 0;
        m_imagePanePath.clear();
    }
    return true;
}

// The same end state as textPanelClose(true), but with no save question and no m_running check.
void TextPanel::reset() {
    m_view->setModified(false);
    m_editMode = false;
    m_view->setEditMode(false);
    m_view->hidePanel();
    m_viewerFilePath.clear();
    m_filePath.clear();
    m_viewerItemIx = 0;
    m_imagePanePath.clear();
}

bool TextPanel::saveChanges() {
    // Without an itemText function the item counts as deleted.
    const std::optional<std::string> current =
        m_host.itemText ? m_host.itemText(m_viewerItemIx) : std::nullopt;
    // The item still names the file that was loaded, so the text is saved in place.
    if (current && *current == m_viewerFilePath) {
        // Another program may have written the file meanwhile: its version is not replaced
        // unasked.
        if (changedOnDisk(m_filePath, m_loaded) &&
            m_ui.ask("The file has been changed on disk since it was loaded:\r" + m_filePath +
                         "\r\rReplace it with the text of the panel?",
                     "Save text file?", Buttons::YesNo, Answer::No) != Answer::Yes)
            return saveElsewhere(m_filePath);
        if (!saveTo(m_filePath)) return false;
        if (m_host.showStatus) m_host.showStatus("   SAVED: " + m_filePath);
        return true;
    }
    // The item is gone or renamed: the save dialog opens at the loaded file's path, or at the
    // item's new path without anchor when the user agrees.
    std::string path = m_filePath;
    if (!current) {
        m_ui.message(
            "File-item has been deleted.\rThe old file address is used = " + m_viewerFilePath,
            "Note on file erasing");
    } else if (m_ui.ask("File-item has been changed.\rThe NEW file address is used = " + *current,
                        "Note on change", Buttons::YesNo, Answer::Yes) == Answer::Yes) {
        path = withoutAnchor(*current);
    }
    return saveElsewhere(path);
}

bool TextPanel::saveElsewhere(const std::string& suggested) {
    const std::string chosen = m_host.chooseSavePath ? m_host.chooseSavePath(suggested) : "";
    if (chosen.empty()) return false;
    if (!saveTo(chosen)) return false;
    // After a save elsewhere the panel follows the new file, so selectionMoved compares items with
    // it.
    m_viewerFilePath = chosen;
    m_filePath = chosen;
    m_ui.message("Changes have been saved to: \r" + chosen, "Text-file saved");
    return true;
}

bool TextPanel::saveTo(const std::string& path) {
    // On success saveTextFile updates m_loaded's encoding, size and time.
    if (!saveTextFile(path, m_view->text(), m_loaded)) {
        m_ui.message("The text-file could not be saved:\r" + path);
        m_saveFailed = true;
        return false;
    }
    m_view->setModified(false);
    return true;
}

}  // namespace quib
