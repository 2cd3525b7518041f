#pragma once
// The vocabulary trainer's command. The trainer lives as long as the window core, so the
// window's check boxes keep their state between lessons; the window is the Qt side's.
#include <functional>
#include <map>

#include "app/command_tags.h"
#include "tools/vok_train_command.h"

namespace quib {

class StoreSession;

class VokTrainCommands {
public:
    // `session` must outlive the commands.
    explicit VokTrainCommands(StoreSession& session);
    VokTrainCommands(const VokTrainCommands&) = delete;
    VokTrainCommands& operator=(const VokTrainCommands&) = delete;

    void registerCommands(std::map<int, std::function<void()>>& commands);
    // The window the lessons are trained in; must outlive the commands or be unset.
    void setWindow(VokTrainWindow* window) { m_window = window; }
    VokTrainCommand& command() { return m_command; }

private:
    StoreSession& m_session;
    VokTrainCommand m_command;
    VokTrainWindow* m_window = nullptr;
};

}  // namespace quib
