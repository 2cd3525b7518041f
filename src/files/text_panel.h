#pragma once
// The text and picture panel below the content list: which file it shows, for which item,
// its edit mode, and the closing that offers to save. The control itself is behind
// TextPanelView; the Qt window supplies a plain-text editor, headless runs keep the text in
// memory (MemoryTextPanel).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/text_file.h"

namespace quib {

class Ui;

// The control. Texts are UTF-8 with "\n" line ends.
class TextPanelView {
public:
    virtual ~TextPanelView() = default;
    // Shows the text read-only, unmodified, with the focus.
    virtual void showText(const std::string& utf8) = 0;
    virtual std::string text() const = 0;
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;
    // Writable (tabs accepted, light red) or read-only (white after an edit).
    virtual void setEditMode(bool on) = 0;
    // A picture instead of the text; false when it cannot be loaded.
    virtual bool showPicture(const std::string& path) = 0;
    // Both panels shrink to nothing; the text is cleared.
    virtual void hidePanel() = 0;
};

// A panel without a window: the text lives here; `type` stands for the user typing.
class MemoryTextPanel : public TextPanelView {
public:
    void showText(const std::string& utf8) override;
    std::string text() const override { return m_text; }
    bool isModified() const override { return m_modified; }
    void setModified(bool modified) override { m_modified = modified; }
    void setEditMode(bool on) override { m_editMode = on; }
    bool showPicture(const std::string& path) override;
    void hidePanel() override;

    void type(const std::string& utf8);
    bool editMode() const { return m_editMode; }
    bool visible() const { return m_visible; }
    const std::string& picture() const { return m_picture; }

private:
    std::string m_text, m_picture;
    bool m_modified = false, m_editMode = false, m_visible = false;
};

// What closing the panel needs of the window.
struct TextPanelHost {
    // The current text of the item `ix`; none when the item no longer exists.
    std::function<std::optional<std::string>(int32_t ix)> itemText;
    // The save dialog, starting at `path`; empty when cancelled.
    std::function<std::string(const std::string& path)> chooseSavePath;
    // Status panel 3.
    std::function<void(const std::string&)> showStatus;
};

class TextPanel {
public:
    // `ui` and `host`'s functions must outlive the panel.
    TextPanel(Ui& ui, TextPanelHost host);
    TextPanel(const TextPanel&) = delete;
    TextPanel& operator=(const TextPanel&) = delete;

    // The view must outlive the panel or be unset; null for a memory panel of its own.
    void setView(TextPanelView* view) { m_view = view ? view : &m_memory; }
    TextPanelView& view() { return *m_view; }

    // Loads the file of item `ix` (path `itemPath`, its file `path`) read-only. False, with
    // the message, when it cannot be read; the panel then stays as it was.
    bool showFile(const std::string& itemPath, const std::string& path, int32_t ix);
    // Shows a picture in the panel, closing a text first.
    bool showPicture(const std::string& path);
    // Leaves edit mode, offering to save changes; with `hide` the panel goes. Always true.
    bool textPanelClose(bool hide);
    // The selection moved to item `ix` with `itemText`: a panel that shows nothing of it and
    // holds no unsaved change goes, so that it never shows an old entry beside other items.
    void selectionMoved(int32_t ix, const std::string& itemText);
    // F2 / Shift+Enter: read-only to writable; writable to textPanelClose(keep). Only with a
    // file loaded.
    void toggleEditMode();

    bool fileLoaded() const { return !m_viewerFilePath.empty(); }
    bool editMode() const { return m_editMode; }
    const std::string& viewerFilePath() const { return m_viewerFilePath; }
    int32_t viewerItemIx() const { return m_viewerItemIx; }
    const std::string& imagePanePath() const { return m_imagePanePath; }
    // The store closed: the panel is emptied without a question.
    void reset();

private:
    bool saveChanges();
    bool saveTo(const std::string& path);
    bool saveElsewhere(const std::string& suggested);

    Ui& m_ui;
    TextPanelHost m_host;
    MemoryTextPanel m_memory;
    TextPanelView* m_view = &m_memory;
    std::string m_viewerFilePath;  // the item's path, anchor included
    std::string m_filePath;        // the file read
    int32_t m_viewerItemIx = 0;
    std::string m_imagePanePath;
    LoadedText m_loaded;
    bool m_editMode = false;
    bool m_running = false;
    bool m_saveFailed = false;
};

}  // namespace quib
