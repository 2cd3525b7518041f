#pragma once
// The feed functions of the main window: the menu "FEED   Functions" (update, unpack, view,
// and the feed link of a saved page on Ctrl+R), the execution of feed items, and the feed
// summary that file recognition appends to ".xml" files. Owned by the Subsystems of a Txp1;
// it reaches the tree, the paste, the HTTP fetcher and the text panel through it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "feeds/feed_channels.h"
#include "net/xml/xml_object.h"

namespace quib {

class TreeNode;
class NetCommands;
class ExecCommands;
class FileRecognition;

class FeedCommands {
public:
    // Made while the Subsystems are made, so the parts it uses come in directly.
    FeedCommands(const AppContext& app, NetCommands& net, ExecCommands& exec,
                 FileRecognition& recognition, TxmlObjectMaster& xml);
    ~FeedCommands();
    FeedCommands(const FeedCommands&) = delete;
    FeedCommands& operator=(const FeedCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    FeedChannels& channels() { return m_channels; }

    // Whether the menu entry of `tag` applies to the selection.
    bool enabled(int tag) const;
    // Ctrl+Enter on a feed item (types 153, 154, 156, 157; links are not handled).
    void execute(TreeNode* node);
    bool update(TreeNode* node, FeedRunReport* report = nullptr);
    bool unpack(TreeNode* node);
    // The entry rendered into the text panel, read-only; false after a message.
    bool view(TreeNode* node);
    bool findLink(TreeNode* node);

    // The text panel shows a feed entry (no file loaded): "Save Feed Item ..." applies.
    bool itemShown();
    // The proposed path for "Save Feed Item ...".
    const std::string& proposedSavePath() const { return m_channels.viewSavePath(); }
    // Writes the shown entry (Windows-1252 text) to `path`, which the user chose.
    bool saveShownItem(const std::string& path, const std::string& text);

private:
    AppContext m_app;
    ExecCommands& m_exec;
    FileRecognition& m_recognition;
    FeedChannels m_channels;
    QuietUi m_quiet;
    TxmlObjectMaster m_summaryXml{m_quiet};  // the recognition's own: its reading is no news
    bool m_shown = false;
};

}  // namespace quib
