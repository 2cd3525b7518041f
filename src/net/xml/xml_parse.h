#pragma once
// Reading an XML file into a TxmlObjectMaster, with an optional indented listing and the
// check that the file is a feed. The reader is forgiving: an unclosed element stays open until
// a closing tag of an element around it closes both, a closing tag of no open element closes
// the current one, and nothing in the file can make it read another file or expand an entity.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "net/xml/feed_limits.h"
#include "net/xml/xml_object.h"
#include "platform/ui.h"

namespace quib {

// Files larger than feedMaxBytes(), deeper nested than this or with more than xmlMaxElements()
// elements are refused with a message: a hostile download must not take the program's memory
// or stack.
inline constexpr int kXmlMaxDepth = 512;

// Reads the file at `path` (Windows-1252) and returns the number of start elements read
// (declaration and comments included); -1 when the file does not exist; 0 when it is
// refused (a message has been shown). The text must begin with markup (after a UTF-8 byte
// order mark and blanks). The XML declaration stays open and becomes the root of the tree;
// without one an empty, unlisted and uncounted "xml" root stands in for it. Atom elements
// written with a prefix on the feed element and RSS 1.0 elements with a prefix lose it.
//
// With a `master`, it is cleared and filled, and the file must be a feed: an Atom `feed`
// with its namespace (1.0 or 0.3), or RSS with a `channel` element; any other document gives
// 0 but leaves its tree in the master (sitemaps are read this way). The feed address is the
// Atom self link wherever it stands (else the feed's site link) or the RSS channel's link.
// Without one, a master of the call's own is used and no feed check is made.
// With a `listing`, it is replaced by one line per start tag (and per closing tag not
// directly after its own start tag), indented by depth.
int xmlParse(Ui& ui, const std::string& path, std::vector<std::string>* listing,
             TxmlObjectMaster* master);

// The same for a text already read; `path` only names it in messages and `fileDate` is the
// modification time the master records.
int xmlParseText(Ui& ui, std::string_view text, const std::string& path, std::time_t fileDate,
                 std::vector<std::string>* listing, TxmlObjectMaster* master);

}  // namespace quib
