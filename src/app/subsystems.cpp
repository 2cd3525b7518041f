#include "app/subsystems.h"

#include "app/backup_commands.h"
#include "app/exec_commands.h"
#include "app/feed_commands.h"
#include "app/net_commands.h"
#include "app/page_export_commands.h"
#include "app/page_option_commands.h"
#include "app/target_commands.h"
#include "app/txp1.h"
#include "app/value_commands.h"
#include "net/http/download_names.h"

namespace quib {

namespace {

constexpr int kPaste = 1710;

}  // namespace

Subsystems::Subsystems(Txp1& owner, CommandTable& commands)
    : m_owner(owner), m_xml(owner.ui()) {
    StoreSession& session = owner.session();
    session.recognition().options().encyclopediaDomain = kEncyclopediaDomain;

    // Its commands reach the execution and the editing only once the window runs.
    m_targets = std::make_unique<TargetCommands>(owner);
    m_targets->registerCommands(commands);
    session.setDeletedFileKeeper(m_targets.get());

    // A downloaded item tree file goes in as the Paste command pastes the clipboard.
    m_net = std::make_unique<NetCommands>(owner, [&commands] { commands.at(kPaste)(); });
    m_net->setFileRecognizer(&session.recognition());
    m_net->registerCommands(commands);

    m_pageOptions = std::make_unique<PageOptionCommands>(owner);
    m_pageOptions->registerCommands(commands);
    m_pageExport = std::make_unique<PageExportCommands>(owner);
    m_pageExport->registerCommands(commands);

    m_exec = std::make_unique<ExecCommands>(owner);
    m_exec->registerCommands(commands);

    registerValueCommands(session, commands);

    m_feeds = std::make_unique<FeedCommands>(owner, *m_net, session.recognition(), m_xml);
    m_feeds->registerCommands(commands);

    m_backup = std::make_unique<BackupCommands>(owner);
    m_backup->registerCommands(commands);
}

Subsystems::~Subsystems() {
    m_backup.reset();  // it reads the target folder
    m_feeds.reset();   // it pastes, fetches and shows through the others
    m_exec.reset();  // it uses the Internet commands
    m_net.reset();
    m_owner.session().setDeletedFileKeeper(nullptr);
    m_targets.reset();  // before the editing it edits through
}

}  // namespace quib
