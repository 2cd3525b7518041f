// Unpacking a downloaded feed against the previous download: whatever the two files hold,
// every line it makes is one tree text line at the depth meant for it, the entry a feed
// entry item and the link a web item or plain text; the new-channel block nests one level at
// a time.
#include "feeds/feed_channels.h"
#include "feeds/feed_unpack.h"
#include "fuzz/fuzz_scratch.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "net/xml/xml_object.h"

namespace {

size_t tabsOf(const std::string& line) {
    size_t n = 0;
    while (n < line.size() && line[n] == '\t') ++n;
    return n;
}

// One line of plain text after its tabs: no control byte at all.
void checkPlain(const std::string& line, size_t tabs) {
    for (size_t i = tabs; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        quib::fuzz::check(c >= 0x20 && c != 0x7F);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const uint8_t mode = input.take();
    const int extraTab = mode % 3 - 1;  // interactive, list, new channel
    const std::string text = input.rest();
    // The two files of one channel, the older one after the first NUL.
    const size_t cut = text.find('\0');
    const std::string folder = quib::fuzz::freshFolder("feed_unpack");
    const std::string current = folder + "/new__202612110930.xml";
    const std::string previous = folder + "/old__202612100930.xml";
    quib::fuzz::writeBytes(current, text.substr(0, cut));
    const bool withPrevious = cut != std::string::npos && (mode & 4);
    if (withPrevious) quib::fuzz::writeBytes(previous, text.substr(cut + 1));

    static quib::QuietUi ui;
    static quib::TxCharList types;
    quib::TxmlObjectMaster xml(ui);
    std::vector<std::string> lines;
    quib::FeedChannelInfo info;
    const int added = quib::unpackFeedLines(xml, current, withPrevious ? previous : std::string(),
                                            mode & 8 ? "feeds.example/x/feed.xml" : "", types,
                                            extraTab, lines, &info);
    if (added < 0) {
        quib::fuzz::check(lines.empty());
        return 0;
    }
    quib::fuzz::check(lines.size() == static_cast<size_t>(added) * 2);
    const size_t depth = static_cast<size_t>(1 + extraTab);
    for (size_t i = 0; i < lines.size(); i += 2) {
        const std::string& entry = lines[i];
        const std::string& link = lines[i + 1];
        quib::fuzz::check(tabsOf(entry) == depth);
        checkPlain(entry, depth);
        const int type = types.tx_string2IconID(entry.substr(depth));
        quib::fuzz::check(type == quib::txFeedGray || type == quib::txFeedBlue);
        quib::fuzz::check(tabsOf(link) == depth + 1);
        checkPlain(link, depth + 1);
        const std::string body = link.substr(depth + 1);
        if (!body.empty()) {
            const int linkType = types.tx_string2IconID(body);
            quib::fuzz::check(linkType == quib::txInternet || linkType == quib::txNote);
        }
    }
    if (extraTab == 1 && added > 0) {
        const std::vector<std::string> block =
            quib::newChannelLines(info, "#<.26.1211 - d", current, lines, types);
        quib::fuzz::check(tabsOf(block.front()) == 0);
        size_t before = 0;
        for (const std::string& line : block) {
            const size_t tabs = tabsOf(line);
            quib::fuzz::check(tabs <= before + 1);
            checkPlain(line, tabs);
            before = tabs;
        }
    }
    return 0;
}
