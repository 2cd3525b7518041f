/*
 * Drives one backup run through the engine's three phases in order, showing each phase's message
 * with the Ui and turning the engine's result and the user's answer into a BackupOutcome. Any
 * phase that fails or whose question is refused ends the run as Stopped.
 */
#include "backup/backup_run.h"

namespace quib {

namespace {

const char* const kCaption = "backup copy";

}  // namespace

bool showBackupMessage(Ui& ui, const TBackupCopy& engine) {
    switch (engine.style()) {
        case BackupStyle::Error:
        case BackupStyle::Information:
            ui.message(engine.message(), kCaption);
            return false;
        case BackupStyle::Question:
            return ui.ask(engine.message(), kCaption, Buttons::OkCancel, Answer::Ok) == Answer::Ok;
        case BackupStyle::QuestionCancelPreset:
        case BackupStyle::Warning:
            // The preset answer is Cancel here, so only a deliberate OK lets a warning or such a
            // question go on.
            return ui.ask(engine.message(), kCaption, Buttons::OkCancel, Answer::Cancel) ==
                   Answer::Ok;
    }
    return false;
}

BackupOutcome runBackupPhases(TBackupCopy& engine, Ui& ui, const std::string& root,
                              const std::string& folder, bool cleanUp,
                              const std::function<void(bool starting)>& aroundCopy) {
    if (!engine.setTargetDrive(root)) {
        // The failure is only shown; Error offers no choice, so the answer is ignored.
        showBackupMessage(ui, engine);
        return BackupOutcome::Stopped;
    }
    if (!showBackupMessage(ui, engine)) return BackupOutcome::Stopped;
    ui.setBusy(true);
    const bool ready = engine.setSourceDIR(folder, cleanUp);
    ui.setBusy(false);
    // Shown even when not ready, since the message says why: Information means nothing to do,
    // anything else no room or a failure.
    const bool accepted = showBackupMessage(ui, engine);
    if (!ready) {
        return engine.style() == BackupStyle::Information ? BackupOutcome::NothingToDo
                                                          : BackupOutcome::Stopped;
    }
    if (!accepted) return BackupOutcome::Stopped;
    if (aroundCopy) aroundCopy(true);
    const bool done = engine.runCopy();
    if (aroundCopy) aroundCopy(false);
    if (done) return BackupOutcome::Done;
    showBackupMessage(ui, engine);
    return BackupOutcome::Stopped;
}

}  // namespace quib
