// The editing commands of the main window core.
#include "app/edit_commands.h"

#include "app/command_tags.h"
#include "model/type_ids.h"

namespace quib {

EditCommands::EditCommands(StoreSession& session, std::function<void()> minimize)
    : m_session(session), m_minimize(std::move(minimize)) {}

void EditCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    // The editor reference is taken once, here; all three new-item lambdas and Delete keep using
    // that same object.
    ItemEditor& editor = m_session.editor();
    // The three new-item commands differ only in their type id.
    commands[kTagNewSearchKey] = [&editor] { editor.newStampedItem(txUnknownSearchKey, false); };
    commands[kTagNewContend] = [&editor] { editor.newStampedItem(txContend, false); };
    commands[kTagNewContendWrite] = [&editor] { editor.newStampedItem(txContendWrite, false); };
    commands[kTagDelete] = [&editor] { editor.run(EditCommand::Delete); };
    // The copy and paste entries go into the same map, from paste_commands.cpp.
    registerPasteCommands(commands);
}

}  // namespace quib
