// The editing commands of the main window core.
#include "app/edit_commands.h"

#include "model/type_ids.h"

namespace quib {

EditCommands::EditCommands(StoreSession& session, std::function<void()> minimize)
    : m_session(session), m_minimize(std::move(minimize)) {}

void EditCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    ItemEditor& editor = m_session.editor();
    commands[1015] = [&editor] { editor.newStampedItem(txUnknownSearchKey, false); };
    commands[1017] = [&editor] { editor.newStampedItem(txContend, false); };
    commands[1018] = [&editor] { editor.newStampedItem(txContendWrite, false); };
    commands[1030] = [&editor] { editor.run(EditCommand::Delete); };
    registerPasteCommands(commands);
}

}  // namespace quib
