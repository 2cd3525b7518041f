/*
 * Puts the search index entries into the Options menu and its state into a permanent status bar
 * label, which a 500 ms timer refreshes through poll. The option entries store their choice in the
 * settings at once, but the side index itself is switched only after allow(); until then a toggle
 * changes just the setting. apply copies the settings into the entries' checks and, once allowed,
 * into the index.
 */
#include "app/ui/search_index_actions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include "app/ui/qt_ui.h"
#include "session/store_session.h"
#include "settings/settings.h"

namespace quib::ui {

SearchIndexActions::SearchIndexActions(QMenu* options, QStatusBar* status, CoreAccess core,
                                       QObject* parent)
    : QObject(parent), m_core(core) {
    options->addSeparator();
    m_index = options->addAction("Search &index (cache folder, up to 3x the text)");
    m_index->setCheckable(true);
    connect(m_index, &QAction::triggered, this, [this](bool on) {
        m_core.settings().searchIndex = on;
        // The setting is always stored; the index follows it only when allowed.
        if (m_allowed) m_core.session().sideIndex().setEnabled(on);
        poll();
    });
    m_asYouType = options->addAction("Search as you &type");
    m_asYouType->setCheckable(true);
    connect(m_asYouType, &QAction::triggered, this,
            [this](bool on) { m_core.settings().searchAsYouType = on; });
    options->addAction("&Delete search index", this, [this] { removeIndex(); });
    m_state = new QLabel;
    status->addPermanentWidget(m_state);
    m_poll = new QTimer(this);
    m_poll->setInterval(500);
    connect(m_poll, &QTimer::timeout, this, [this] { poll(); });
    m_poll->start();
    apply();
}

void SearchIndexActions::allow() {
    m_allowed = true;
    apply();
}

void SearchIndexActions::apply() {
    const Settings& settings = m_core.settings();
    m_index->setChecked(settings.searchIndex);
    m_asYouType->setChecked(settings.searchAsYouType);
    if (m_allowed) m_core.session().sideIndex().setEnabled(settings.searchIndex);
}

void SearchIndexActions::poll() {
    SideIndex& index = m_core.session().sideIndex();
    // A finished build is taken over here, on the window's thread, between commands.
    if (!m_core.busy().active()) index.poll();
    m_state->setText(fromCore(index.statusText()));
}

void SearchIndexActions::removeIndex() {
    SideIndex& index = m_core.session().sideIndex();
    // The setting and the entry are turned off first, and the index is disabled whether the file
    // could be deleted or not; the message tells which happened.
    m_core.settings().searchIndex = false;
    m_index->setChecked(false);
    const bool removed = index.deleteIndexFile();
    index.setEnabled(false);
    m_core.ui().message(removed ? "The search index was deleted; searches scan the store until "
                                  "it is switched on again."
                                : "The search index could not be deleted:\r" + index.indexPath());
    poll();
}

}  // namespace quib::ui
