#pragma once
// Unpacking a feed file: its entries that are new against the previous download of the same
// channel, as tree text lines. The parse goes through the shared XML master (one tree at a
// time), whose Ui shows the messages.
#include <functional>
#include <string>
#include <vector>

#include "feeds/feed_text.h"

namespace quib {

class TxmlObjectMaster;
class TxCharList;

// What the current file says of its channel, for a new channel's block.
struct FeedChannelInfo {
    std::string title, description, link;  // link without scheme; empty when none
    std::string feedAddress;               // "no link" when the feed names none
    std::string summary;                   // feedSummary() of the file
};

// The feed file `current` parsed and its entries filtered against `previous` (empty: no
// previous download). `address` is where both were downloaded from (the channel's feed
// address, with or without scheme), the base of their relative links; empty when unknown. Each new
// entry appends "\t" + entry text and "\t\t" + link text to `out` (one more tab each with
// `extraTab`). -1 after a message (the current file is no feed; the previous file cannot be read);
// else the number of new entries. An old file that is not a feed is ignored with a message.
// `alsoOld` may drop more entries. `info` also gets the file's summary: whoever files the
// download need not read it again.
int unpackFeedLines(TxmlObjectMaster& xml, const std::string& current, const std::string& previous,
                    const std::string& address, const TxCharList& types, int extraTab,
                    std::vector<std::string>& out, FeedChannelInfo* info = nullptr,
                    const std::function<bool(const FeedEntry&, bool dated)>& alsoOld = {});

// A channel's feed address (kept without its scheme) as the base of the links of its files;
// empty stays empty.
std::string feedDocumentAddress(const std::string& address);

// The new channel's lines around `entries` (already one tab deeper): channel, description,
// address, site link, the download with its file, the entries.
std::vector<std::string> newChannelLines(const FeedChannelInfo& info, const std::string& download,
                                         const std::string& path,
                                         const std::vector<std::string>& entries,
                                         const TxCharList& types);

// "[" + entries + " item pub at " + date + "]" (" unknown date]" without a channel date);
// empty when the file is no feed or has no entries. For the recognition of ".xml" files.
std::string feedFileSummary(TxmlObjectMaster& xml, const std::string& path);
// The same of the feed already parsed into `xml`; shows no message, moves the selection.
std::string feedSummary(TxmlObjectMaster& xml);

}  // namespace quib
