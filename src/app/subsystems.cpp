#include "app/subsystems.h"

#include "app/backup_commands.h"
#include "app/command_tags.h"
#include "app/devo_commands.h"
#include "app/exec_commands.h"
#include "app/feed_commands.h"
#include "app/key_commands.h"
#include "app/modem_commands.h"
#include "app/music_commands.h"
#include "app/net_commands.h"
#include "app/page_export_commands.h"
#include "app/page_option_commands.h"
#include "app/report_commands.h"
#include "app/target_commands.h"
#include "app/value_commands.h"
#include "app/voktrain_commands.h"
#include "app/web_search_commands.h"
#include "net/http/download_names.h"

namespace quib {

Subsystems::Subsystems(const AppContext& app, CommandTable& commands,
                       std::function<void()> saveIfEdited)
    : m_session(app.session), m_xml(app.ui) {
    StoreSession& session = app.session;
    session.recognition().options().encyclopediaDomain = kEncyclopediaDomain;

    // Its commands reach the execution and the editing only once the window runs.
    m_targets = std::make_unique<TargetCommands>(app);
    m_targets->registerCommands(commands);
    session.setDeletedFileKeeper(m_targets.get());

    // A downloaded item tree file goes in as the Paste command pastes the clipboard.
    m_net = std::make_unique<NetCommands>(app, [&commands] { commands.at(kTagPaste)(); });
    m_net->setFileRecognizer(&session.recognition());
    m_net->registerCommands(commands);
    m_webSearch = std::make_unique<WebSearchCommands>(app, *m_net);
    m_webSearch->registerCommands(commands);

    m_pageOptions = std::make_unique<PageOptionCommands>(app);
    m_pageOptions->registerCommands(commands);
    m_pageExport = std::make_unique<PageExportCommands>(app, *m_pageOptions, *m_targets);
    m_pageExport->registerCommands(commands);

    m_exec = std::make_unique<ExecCommands>(app, *m_net);
    m_exec->registerCommands(commands);
    m_targets->setExec(m_exec.get());

    registerValueCommands(session, commands);
    registerReportCommands(session, commands);
    registerKeyCommands(session, commands);

    m_feeds = std::make_unique<FeedCommands>(app, *m_net, *m_exec, session.recognition(), m_xml);
    m_feeds->registerCommands(commands);
    m_exec->setFeeds(m_feeds.get());

    m_backup = std::make_unique<BackupCommands>(app, *m_targets, *m_exec, std::move(saveIfEdited));
    m_backup->registerCommands(commands);

    m_devo = std::make_unique<DevoCommands>(app, m_net->fetcher());
    m_devo->registerCommands(commands);

    m_modem = std::make_unique<ModemCommands>(app);
    m_modem->registerCommands(commands);
    m_exec->setModem(m_modem.get());

    m_music = std::make_unique<MusicCommands>(app, *m_exec);
    m_music->registerCommands(commands);

    m_vokTrain = std::make_unique<VokTrainCommands>(session);
    m_vokTrain->registerCommands(commands);
}

Subsystems::~Subsystems() {
    m_music.reset();   // it checks playlists for the execution
    m_exec->setModem(nullptr);
    m_modem.reset();   // the line is released as the program closes
    m_backup.reset();  // it reads the target folder
    m_exec->setFeeds(nullptr);
    m_feeds.reset();  // it pastes, fetches and shows through the others
    m_targets->setExec(nullptr);
    m_devo.reset();  // it fetches through the Internet commands
    m_exec.reset();  // it uses the Internet commands
    m_webSearch.reset();  // it uses the Internet options
    m_net.reset();
    m_session.setDeletedFileKeeper(nullptr);
    m_targets.reset();  // before the editing it edits through
}

}  // namespace quib
