#pragma once
// The text and picture panel below the content list. The text side is a plain-text editor:
// feed and page texts are shown as the characters they are, never rendered as HTML. Read-only
// it is light grey (the window colour while focused), in edit mode light red, white after an
// edit. Addresses in the text open on a click.
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <functional>

#include "files/text_panel.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace quib::ui {

class ImagePanel;

// What the panel's keys and menu reach outside it. Unset functions do nothing.
struct FileViewerActions {
    std::function<void()> toggleEdit;      // F2, Shift+Enter
    std::function<void()> close;           // "Schließen"
    std::function<void()> standardEditor;  // Ctrl+Enter, Ctrl+double-click
    std::function<void()> sideEditor;      // the file shown, in the side text editor
    std::function<bool()> fileLoaded;
    std::function<void(const std::string&)> openAddress;     // a clicked address
    std::function<void(const QString&)> searchDatabase;      // Ctrl+F with the selection
    std::function<void(const QString&)> searchElements;      // Ctrl+Q with the selection
    std::function<void(const QString&)> typedWhileReadOnly;  // into the search box
    std::function<bool()> feedItemShown;                     // a feed entry, no file
    std::function<void()> saveFeedItem;                      // "Save Feed Item ..."
    std::function<bool()> sitemapShown;                      // the file is a sitemap.xml
    std::function<void()> updateSitemap;                     // "update sitemap.xml to clipBoard"
};

class TextPanelEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPanelEdit(QWidget* parent = nullptr);
    void setActions(FileViewerActions* actions) { m_actions = actions; }
    void setEditMode(bool on);
    bool editMode() const { return m_editMode; }
    // A new file: read-only in the grey of a text not yet edited.
    void startFresh();
    // The address at a point of the viewport, with "http://" in front unless it starts with
    // "mailto:", "http://" or "https://"; empty for none.
    QString addressAt(const QPoint& point) const;
    QMenu* buildMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paint();
    QString selectionForSearch() const;

    FileViewerActions* m_actions = nullptr;
    bool m_editMode = false;
    bool m_edited = false;  // left edit mode at least once: white
    QPoint m_pressAt;
};

class FileViewer : public QStackedWidget, public TextPanelView {
    Q_OBJECT
public:
    explicit FileViewer(QWidget* parent = nullptr);

    TextPanelEdit* textEdit() const { return m_text; }
    ImagePanel* pictureLabel() const { return m_picture; }
    FileViewerActions& actions() { return m_actions; }
    // The panel's height while shown: the list's height H less max(H / 5, M).
    void setHeightSource(std::function<int()> height) { m_height = std::move(height); }

    // TextPanelView
    void showText(const std::string& utf8) override;
    std::string text() const override;
    bool isModified() const override;
    void setModified(bool modified) override;
    void setEditMode(bool on) override;
    bool showPicture(const std::string& path) override;
    void hidePanel() override;
    QToolButton* closeButton() const { return m_closeButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPanel();
    void close();

    TextPanelEdit* m_text;
    QScrollArea* m_pictureArea;
    ImagePanel* m_picture;
    QToolButton* m_closeButton;
    FileViewerActions m_actions;
    std::function<int()> m_height;
};

}  // namespace quib::ui
