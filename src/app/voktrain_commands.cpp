#include "app/voktrain_commands.h"

#include "session/store_session.h"

namespace quib {

VokTrainCommands::VokTrainCommands(StoreSession& session)
    : m_session(session), m_command(session.editingParts(), session.editor(), session.paster()) {}

void VokTrainCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagVokTrain] = [this] {
        // Not while an item's text is edited, nor without a window to train in.
        if (!m_window || m_session.isEditing()) {
            m_session.ui().beep();
            return;
        }
        m_command.m05_voktrainClick(*m_window);
    };
}

}  // namespace quib
