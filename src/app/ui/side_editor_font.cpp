/*
 * Keeps a side editor's font in step with the tree's. followTreeFont copies the font once, then
 * attaches a FontFollower that watches the tree's events and copies the font on each FontChange.
 * The option is read again at every change, so turning it on later takes effect at the next font
 * change.
 */
#include "app/ui/side_editor_font.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "settings/settings.h"

namespace quib::ui {

namespace {

// Watches the tree for font changes and passes them on to one editor.
class FontFollower : public QObject {
public:
    // Parented to the editor, so it is freed with it. The QPointer also checks the editor before
    // each copy.
    FontFollower(QWidget* tree, QWidget* editor, const Settings& settings)
        : QObject(editor), m_editor(editor), m_settings(settings) {
        tree->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && m_editor && sideEditorsTakeTreeFont(m_settings))
            m_editor->setFont(static_cast<QWidget*>(watched)->font());
        // Returns false so the tree still handles every event itself.
        return false;
    }

private:
    QPointer<QWidget> m_editor;
    const Settings& m_settings;
};

}  // namespace

bool sideEditorsTakeTreeFont(const Settings& settings) { return settings.fontSideWindows; }

void followTreeFont(QWidget* tree, QWidget* editor, const Settings& settings) {
    if (sideEditorsTakeTreeFont(settings) && editor->font() != tree->font())
        editor->setFont(tree->font());
    new FontFollower(tree, editor, settings);
}

}  // namespace quib::ui
