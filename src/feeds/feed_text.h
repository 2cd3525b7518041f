#pragma once
// Feed channels: the texts the channel items are made of. Everything here is pure: feed fields
// in, tree text lines and file names out. Feed fields come from strangers, so every field is
// made one line of plain text before it is placed: a feed cannot add lines, change a depth or
// type an item by what it writes into a title. Texts are Windows-1252.
#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_set>
#include <vector>

#include "util/date_time.h"

namespace quib {

class TxCharList;

// The folder below the download folder that holds the feed files of channels without a
// storage folder of their own.
inline constexpr const char* kFeedFolderName = "__rss";

// Tabs, line breaks and every other control byte become blanks.
std::string blankControls(const std::string& text);

// One entry of a feed as the item list gives it (six lines per entry), fields made one line.
struct FeedEntry {
    std::string date, category, title, link, author;
    bool content = false;
};
// Reads the six-line groups of an item list.
std::vector<FeedEntry> feedEntries(const std::vector<std::string>& itemLines);

// The author as the entry text shows it: "First Last" becomes "Last, First" (a middle name
// goes to the end), at most 55 characters and " ...". Mail addresses and "Last, First" stay.
std::string feedAuthorText(const std::string& author);

// The entry's item text with its type chars: "#, " (with content) or "#. " + date + "  -  " +
// (category + "  -  ") + title + ("   /// " + author) + `suffix` ("   // " + feed address,
// or empty).
std::string feedEntryText(const FeedEntry& entry, const std::string& suffix,
                          const TxCharList& types);
// The entry's link line text: a web item for an http or https address; anything else stays
// plain note text, so a feed cannot plant a file or program item. Empty for no link.
std::string feedLinkText(const std::string& link);

// The new entries of a feed against the entries of the previous download.
// Dated feeds (the first entry's date without "[") drop entries not newer than the previous
// first entry's date; every feed drops an entry whose title and date (dated) or title and link
// (undated) the previous download already had. Hashed: linear in both lists.
class FeedDuplicates {
public:
    FeedDuplicates(const std::vector<FeedEntry>& previous, const std::string& previousFirstDate,
                   bool dated);
    bool isOld(const FeedEntry& entry) const;
    static bool datedFeed(const std::vector<FeedEntry>& entries);

private:
    std::string key(const FeedEntry& entry) const;
    std::unordered_set<std::string> m_keys;
    std::string m_firstDate;
    bool m_dated;
};

// --- Feed file names ---------------------------------------------------------------------

// The stamp of a download made at `now`: YYYYMMDDHHMM of the next minute.
std::string feedStamp(const DateTime& now);
// `folder` + "/" + the download name of `address` without its extension + "__" + stamp +
// ".xml". A name already taken gets "~2", "~3" ... before the "__", so the stamp stays the
// twelve characters before ".xml" and no download replaces another.
std::string feedFilePath(const std::string& folder, const std::string& address,
                         const DateTime& now);
// The time (local, seconds since 1970) of the stamp in a feed file's name; 0 when the name
// holds none.
std::int64_t feedStampTime(const std::string& path);

// --- Channel texts -----------------------------------------------------------------------

// The host of a feed address without scheme: the part before the first "/".
std::string feedHost(const std::string& address);
// The channel's name: its text before "//", trimmed, or the whole text.
std::string channelName(const std::string& text);
// The question of a group update: "Look up n channels?" with at most ten names.
std::string lookUpQuestion(const std::vector<std::string>& names);

// The name proposed for saving a viewed entry: channel link host and path + "__" + the date of
// the "date:\t" line + "_" + the title's first 40 characters + ".txt", made one file name.
std::string feedItemSaveName(const std::string& channelLink, const std::vector<std::string>& shown,
                             const std::string& title);

// The feed link of a saved web page (its first 20001 bytes): the channel lines to insert, or
// none.
std::vector<std::string> findFeedLinkLines(const std::string& pageHead, const TxCharList& types);

}  // namespace quib
