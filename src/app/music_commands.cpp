/*
 * Wraps the music items' commands so that each one first sets the user data folder, and installs
 * the playlist check into the executor for as long as this object lives.
 */
#include "app/music_commands.h"

#include "app/exec_commands.h"

namespace quib {

MusicCommands::MusicCommands(const AppContext& app, ExecCommands& exec)
    : m_folders(app.folders), m_exec(exec), m_music(app.session, app.folders.userData) {
    m_exec.executor().setPlaylistCheck(
        [this](const std::string& path) { return m_music.m3u_checkMissing(path); });
}

MusicCommands::~MusicCommands() {
    // Clearing the check keeps the executor from calling a lambda that captures this after this
    // object is gone.
    m_exec.executor().setPlaylistCheck(nullptr);
}

std::function<void()> MusicCommands::command(std::function<void(MusicItems&)> run) {
    return [this, run] {
        // The folder is taken again on every run, from the shared folders as they are at that
        // moment.
        m_music.setDataFolder(m_folders.userData);
        run(m_music);
    };
}

void MusicCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagMusicTagSync] = command([](MusicItems& music) { music.tagSyncCommand(); });
    commands[kTagMusicTagEditor] = command([](MusicItems& music) { music.mp3_tagEditor(); });
    commands[kTagMusicLibUnit] = command([](MusicItems& music) { music.mp3_libUnit(); });
    commands[kTagMusicPlaylist] = command([](MusicItems& music) { music.m3u_build(); });
}

}  // namespace quib
