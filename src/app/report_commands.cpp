/*
 * Binds the works and founds report commands to report_add on the session's reports, with true for
 * works and false for founds.
 */
#include "app/report_commands.h"

#include "reports/report_filing.h"
#include "session/store_session.h"

namespace quib {

void registerReportCommands(StoreSession& session, std::map<int, std::function<void()>>& commands) {
    commands[kTagWorksReport] = [&session] { session.reports().report_add(true); };
    commands[kTagFoundsReport] = [&session] { session.reports().report_add(false); };
}

}  // namespace quib
