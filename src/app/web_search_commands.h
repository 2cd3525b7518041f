#pragma once
// The web search side of the main window: the "Search Engine" menu over the engine file in
// the user data folder, the web search of the search box text, the link parameter question
// of the search box and "update sitemap.xml to clipBoard" of the text panel. Made by the
// subsystems after the Internet commands, whose settings it uses.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "net/http/http_fetcher.h"

namespace quib {

class NetCommands;

class WebSearchCommands {
public:
    // `net` must outlive this object.
    WebSearchCommands(const AppContext& app, NetCommands& net);
    WebSearchCommands(const WebSearchCommands&) = delete;
    WebSearchCommands& operator=(const WebSearchCommands&) = delete;

    // The engine entries, "Open Setup File" and the sitemap update of the shown file.
    void registerCommands(std::map<int, std::function<void()>>& commands);

    // At start, once the data folders are known: writes the engine file when it is missing
    // and reads the engines (an unreadable file is reported and leaves the menu empty).
    void loadEngines();
    std::string engineFilePath() const;
    // The engines of the menu, as read at start.
    const std::vector<std::string>& engines() const { return m_engines; }
    // True for the entry of the active engine.
    bool isActive(int entry) const;
    // A menu entry chosen: the checked one only beeps; otherwise the engine whose line starts
    // with the entry's caption (the file read again) becomes active and is saved.
    void chooseEngine(int entry);
    // "Open Setup File": the engine file with its program.
    void openSetupFile();

    // The search box text sent to the active engine (see webSearch).
    bool webSearch(const std::string& boxText);
    // A web address put into the search box, its "&" parameter cut when the user says so.
    std::string checkBoxAddress(const std::string& text);
    // The sitemap at `path` updated onto the clipboard; true when something changed.
    bool updateSitemap(const std::string& path);
    // Whether the text panel's file is a sitemap ("update sitemap.xml to clipBoard" applies).
    static bool isSitemapPath(const std::string& path);

private:
    void saveActiveEngine();

    AppContext m_app;
    NetCommands& m_net;
    HttpFetcher m_probes;  // its own fetcher: the sitemap shows its own progress
    std::vector<std::string> m_engines;
};

}  // namespace quib
