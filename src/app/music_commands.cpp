#include "app/music_commands.h"

#include "app/exec_commands.h"

namespace quib {

MusicCommands::MusicCommands(const AppContext& app, ExecCommands& exec)
    : m_exec(exec), m_music(app.session, app.folders.userData) {
    m_exec.executor().setPlaylistCheck(
        [this](const std::string& path) { return m_music.m3u_checkMissing(path); });
}

MusicCommands::~MusicCommands() {
    m_exec.executor().setPlaylistCheck(nullptr);
}

void MusicCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagMusicTagSync] = [this] { m_music.tagSyncCommand(); };
    commands[kTagMusicTagEditor] = [this] { m_music.mp3_tagEditor(); };
    commands[kTagMusicLibUnit] = [this] { m_music.mp3_libUnit(); };
    commands[kTagMusicPlaylist] = [this] { m_music.m3u_build(); };
}

}  // namespace quib
