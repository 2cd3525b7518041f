#pragma once
// The music items' commands of the target box menu (tag sync, tag editor, artist tree,
// playlist), and the playlist check before execution plays a playlist. Owned by the Txp1
// whose session it works on; the dialogs are the window's.
#include <functional>
#include <map>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "music/music_items.h"

namespace quib {

class ExecCommands;

class MusicCommands {
public:
    // `app` and `exec` must outlive the commands.
    MusicCommands(const AppContext& app, ExecCommands& exec);
    ~MusicCommands();
    MusicCommands(const MusicCommands&) = delete;
    MusicCommands& operator=(const MusicCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    MusicItems& music() { return m_music; }

private:
    // Runs a command with the user data folder as the start-up found it.
    std::function<void()> command(std::function<void(MusicItems&)> run);

    const DataFolders& m_folders;
    ExecCommands& m_exec;
    MusicItems m_music;
};

}  // namespace quib
