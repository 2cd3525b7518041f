#pragma once
// The encyclopedia page analysis in the window core: "m05_devo" on the tree's selection,
// its tree text put on the clipboard for the user to paste.
#include <functional>
#include <map>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "devo/wiki_page_analysis.h"

namespace quib {

class HttpFetcher;

class DevoCommands {
public:
    // `app`'s parts and `fetcher` must outlive the commands.
    DevoCommands(const AppContext& app, HttpFetcher& fetcher);
    DevoCommands(const DevoCommands&) = delete;
    DevoCommands& operator=(const DevoCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    // The command on the selected item; true when the clipboard got the analysis.
    bool m05_devo();

private:
    AppContext m_app;
    WikiPageAnalysis m_analysis;
};

}  // namespace quib
