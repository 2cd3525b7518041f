#pragma once
// The subsystems the main window owns but does not implement: Internet commands and page
// download, item execution with the text panel, file recognition, the feed parser's
// document. Each is an object of its own with a narrow interface and registers its own
// commands; this holder makes them in order, wires them to each other and to the paste, and
// ends them before the editing they use. Made by Txp1 after its editing part.
#include <functional>
#include <map>
#include <memory>

#include "app/app_context.h"
#include "net/xml/xml_object.h"

namespace quib {

class PageOptionCommands;
class PageExportCommands;
class NetCommands;
class DevoCommands;
class ExecCommands;
class TargetCommands;
class FeedCommands;
class BackupCommands;
class ModemCommands;
class MusicCommands;
class WebSearchCommands;
class VokTrainCommands;

class Subsystems {
public:
    using CommandTable = std::map<int, std::function<void()>>;
    // Registers the subsystems' commands in `commands`, which must outlive this object.
    // `saveIfEdited` saves a changed store before a backup run.
    Subsystems(const AppContext& app, CommandTable& commands, std::function<void()> saveIfEdited);
    ~Subsystems();
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;

    NetCommands& net() { return *m_net; }
    WebSearchCommands& webSearch() { return *m_webSearch; }
    PageOptionCommands& pageOptions() { return *m_pageOptions; }
    PageExportCommands& pageExport() { return *m_pageExport; }
    ExecCommands& exec() { return *m_exec; }
    TargetCommands& targets() { return *m_targets; }
    TxmlObjectMaster& xml() { return m_xml; }
    FeedCommands& feeds() { return *m_feeds; }
    BackupCommands& backup() { return *m_backup; }
    ModemCommands& modem() { return *m_modem; }
    MusicCommands& music() { return *m_music; }
    VokTrainCommands& vokTrain() { return *m_vokTrain; }

private:
    StoreSession& m_session;
    std::unique_ptr<TargetCommands> m_targets;  // target folders and file operations
    std::unique_ptr<NetCommands> m_net;
    std::unique_ptr<WebSearchCommands> m_webSearch;  // engines, web search, sitemap update
    std::unique_ptr<ExecCommands> m_exec;
    std::unique_ptr<PageOptionCommands> m_pageOptions;  // the tree page options and board
    std::unique_ptr<PageExportCommands> m_pageExport;   // the tree page itself (Ctrl+5)
    TxmlObjectMaster m_xml;
    std::unique_ptr<FeedCommands> m_feeds;  // feed channels: update, unpack, view
    std::unique_ptr<BackupCommands> m_backup;  // backup copies of the target folder
    std::unique_ptr<DevoCommands> m_devo;      // encyclopedia page analysis, fetching through m_net
    std::unique_ptr<ModemCommands> m_modem;    // the phone call, second in the execution chain
    std::unique_ptr<MusicCommands> m_music;    // tags, playlists and artist trees
    std::unique_ptr<VokTrainCommands> m_vokTrain;  // the vocabulary trainer
};

}  // namespace quib
