#pragma once
// Feed channels in the item tree: a channel item (type 153) holds its feed address, maybe a
// storage folder, and one download item (154) per fetched feed file, newest first; a download
// holds its file and one item per entry that was new then. A channel holding channels is a
// group. The operations: update a channel or group (probe, ask, download, unpack, paste), make
// a new channel from a feed address, unpack a download, view an entry, find the feed link of a
// saved page. Everything new enters through the paste routine, so undo takes it back.
//
// Runs on the caller's thread; long loops repaint through the Ui and stop at the next step
// when `cancelled` says so. Downloads never replace a file; a download without new entries is
// removed again at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "feeds/feed_text.h"
#include "feeds/feed_unpack.h"
#include "platform/ui.h"
#include "util/date_time.h"

namespace quib {

class FileRecognizer;
class HttpFetcher;
class ItemEditor;
class Paster;
class Tree;
class TreeLoader;
class TreeNode;
class TxCharList;
class TxmlObjectMaster;
struct Settings;

// A Ui that shows nothing and answers No: for reading files whose problems are not news.
class QuietUi : public Ui {
public:
    void message(const std::string&, const std::string&) override {}
    Answer ask(const std::string&, const std::string&, Buttons, Answer) override {
        return Answer::No;
    }
    void sound(Sound) override {}
    void setBusy(bool) override {}
    void progressStart(const std::string&, int) override {}
    void progressSet(int, const std::string&) override {}
    bool progressCancelled() override { return false; }
    void progressEnd() override {}
    void processEvents() override {}
};

// What the feed operations reach. Every reference must outlive the FeedChannels.
struct FeedParts {
    Tree& tree;
    TreeLoader& loader;
    Paster& paster;
    ItemEditor& editor;
    const TxCharList& types;
    Ui& ui;
    HttpFetcher& fetcher;
    const Settings& settings;
    TxmlObjectMaster& xml;
    FileRecognizer& recognizer;
    std::function<DateTime()> now;
    std::function<bool()> cancelled;                     // may be empty
    std::function<void(const std::string&)> showStatus;  // may be empty
};

// How an update run went, for callers without a window.
struct FeedRunReport {
    struct Channel {
        std::string name;
        int newEntries = 0;
        std::string outcome;  // "new entries", "no update", "no new entries", "failed", ...
    };
    std::vector<Channel> channels;
    bool checkFailed = false;  // a check ended the run before anything was fetched
    int fetched = 0;           // downloads that worked
    bool newChannel = false;
    bool notSaved = false;  // the new entries could not be written: the store is as before
};

// One file per command defines its methods: feed_update.cpp (updateChannels, probe,
// download, insert), feed_collect.cpp (collect, scan, checkRecord), feed_new_channel.cpp
// (newChannel), feed_download_unpack.cpp (unpackFeedFile), feed_view.cpp (viewFeedItem),
// feed_link_search.cpp (findFeedLink); feed_files.cpp the folder and file steps
// (sharedFeedFolder, fetch, downloadText, previousFile); feed_channels.cpp the rest.
class FeedChannels {
public:
    explicit FeedChannels(const FeedParts& parts);
    FeedChannels(const FeedChannels&) = delete;
    FeedChannels& operator=(const FeedChannels&) = delete;

    // Updates the channel or group `item`, or makes a new channel from its feed address. True
    // when the run completed or a new channel was made.
    bool updateChannels(TreeNode* item, FeedRunReport* report = nullptr);
    // Unpacks the download item `download` against the previous download: its new entries
    // become its children.
    bool unpackFeedFile(TreeNode* download);
    // Renders the entry `entry` for the text panel; false after a message. A non-entry item
    // is given to `executeFile` with its first child when that is a file item.
    bool viewFeedItem(TreeNode* entry, std::vector<std::string>& shown,
                      const std::function<void(TreeNode*)>& executeFile);
    // The recognition's title of a feed file: the summary of the file being filed when that
    // is `path` (read by the unpack already), else the file read with `spare`.
    std::string fileSummary(TxmlObjectMaster& spare, const std::string& path) const;
    // The name proposed for saving the last viewed entry (in the folder of its feed file).
    const std::string& viewSavePath() const { return m_viewSavePath; }
    // "Check RSS link(s) in selected html-file": the channels of a saved page's feed links,
    // pasted into `fileItem`'s place after a question.
    bool findFeedLink(TreeNode* fileItem);

    // The executed feed item's function: update (153), unpack (154), view (156, 157).
    enum class Action { None, Update, Unpack, View };
    static Action actionFor(const TreeNode* node);

private:
    struct Record {
        TreeNode* channel = nullptr;
        TreeNode* address = nullptr;
        TreeNode* download = nullptr;
        TreeNode* file = nullptr;
        std::string folder;             // storage folder; empty: the shared one
        std::int64_t lastDownload = 0;  // -1: no update
        std::int64_t serverTime = 0;
        std::int64_t probeTime = 0;
        std::string path;    // of the new download
        DateTime fetchedAt;  // when it was made
        std::string downloadText;
        int block = -1;
    };
    bool collect(TreeNode* item, std::vector<Record>& records, bool& group);
    bool scan(TreeNode* item, Record& record, const std::string& inheritedFolder);
    bool checkRecord(const Record& record, bool sub);
    bool newChannel(TreeNode* item, TreeNode* address, const std::string& folder,
                    FeedRunReport* report);
    bool probe(std::vector<Record>& records, FeedRunReport* report);
    bool download(std::vector<Record*>& offered, const std::string& sharedFolder,
                  FeedRunReport* report);
    bool fetch(const std::string& address, const std::string& path, const std::string& agent);
    // The download item's text for the file at `path`, fetched at `when`, whose summary
    // (feedSummary) the unpack has just read.
    std::string downloadText(const std::string& path, const DateTime& when,
                             const std::string& summary);
    std::string sharedFeedFolder(bool create);
    std::string previousFile(TreeNode* channel, TreeNode* after);
    // The channel's feed address (its first web item), or empty.
    std::string channelAddress(TreeNode* channel);
    // Files the summary and every channel's block as one store transaction and one undo
    // step: all of it, or (with a message, the downloads removed) none.
    bool insert(TreeNode* item, std::vector<Record*>& done,
                const std::vector<std::string>& collected, const std::vector<std::string>& summary,
                FeedRunReport& report);
    bool pasteUpdate(TreeNode* item, std::vector<Record*>& done,
                     const std::vector<std::string>& collected,
                     const std::vector<std::string>& summary, TreeNode*& summaryNode);
    // Pastes through the paste routine without the "Clear Link Parameter?" question.
    bool pasteQuietly(const std::vector<std::string>& lines, TreeNode* at, bool inside);
    void stop(TreeNode* node, const std::string& text);
    // "Update abbrechen?" without the progress window in front; true to end the run.
    bool askStop(int steps);
    void status(const std::string& text);
    bool cancelled() const { return m_parts.cancelled && m_parts.cancelled(); }

    FeedParts m_parts;
    std::string m_viewKey;  // the listing's key line of the file last parsed for viewing
    std::time_t m_viewDate = 0;
    std::vector<std::string> m_viewListing;
    std::string m_viewSavePath;
    // The feed file being filed and its summary, while its download text is made.
    std::string m_filedPath;
    std::string m_filedSummary;
};

}  // namespace quib
