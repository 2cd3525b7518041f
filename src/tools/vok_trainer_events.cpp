// The window's events: answers, the moves, the check boxes, the link combo, the hint, the
// mouse over the hidden choices and closing.
#include <cstdlib>

#include "platform/ui.h"
#include "tools/vok_trainer.h"

namespace quib {

namespace {

// How long showHint(true) keeps the right choice selected before its timer calls showHint(false).
constexpr int kHintMilliseconds = 1000;
// How far, in x or in y, the cursor may move from m_questionCursor over the choices before they
// get their real colour; from (100,50), a move to (104,50) reveals them because 4 > 3.
constexpr int kMouseSlack = 3;
// "vokTrain schließen?" in Windows-1252.
const std::string kCloseQuestion =
    "vokTrain schlie\xDF"
    "en?";

}  // namespace

// The first answer of a pass disables the reverse and write check boxes; m_answered makes this run
// once, and resetClick clears it.
void VokTrainer::lockOptions() {
    if (m_answered) return;
    m_answered = true;
    m_view.reverseEnabled = false;
    m_view.writeEnabled = false;
}

// When not asking or when the index is out of range, the display falls back to the last real
// answer selection. A right choice passes the error count unchanged to judge and moves on; a wrong
// one passes the count plus one and stays on the question.
void VokTrainer::choiceClick(int index) {
    if (m_state != PassState::Asking || index < 0 ||
        index >= static_cast<int>(m_view.choices.size())) {
        m_view.selectedChoice = m_answerSelection;
        return;
    }
    lockOptions();
    m_view.selectedChoice = m_answerSelection = index;
    if (m_view.choices[static_cast<size_t>(index)].id == currentId()) {
        judge(m_errorCount);
        forwardClick();
    } else {
        judge(m_errorCount + 1);
    }
}

// A selected right choice, for instance one shown by the hint, counts as an answer before moving
// on.
void VokTrainer::forwardClick() {
    if (m_state == PassState::Finished || m_mixer.empty()) return;
    const int selected = m_view.selectedChoice;
    if (selected >= 0 && selected < static_cast<int>(m_view.choices.size()) &&
        m_view.choices[static_cast<size_t>(selected)].id == currentId()) {
        lockOptions();
        judge(m_errorCount);
    }
    // The last open question cannot be skipped.
    if (m_mixer.size() == 1 && m_state == PassState::Asking) return;
    // checkFinished ends the pass instead of moving when nothing is left to ask.
    if (checkFinished()) return;
    showHint(false);
    ++m_moveCount;
    // The hint is cleared and the move counted before the next question is shown.
    nextQuestion(m_state != PassState::Asking);
}

// An empty entry only beeps; the options stay unlocked and nothing is judged.
void VokTrainer::enterClick() {
    if (m_state != PassState::Asking || m_mixer.empty()) return;
    if (m_view.entry.empty()) {
        m_ui.beep();
        return;
    }
    lockOptions();
    // Typed answers are always the left sides: write mode runs in reverse direction only.
    if (m_view.entry != m_lesson.leftTexts[static_cast<size_t>(currentId())]) {
        judge(m_errorCount + 1);
        // A wrong answer keeps the typed text so it can be corrected.
        return;
    }
    judge(-1);
    if (checkFinished()) return;
    nextQuestion(true);
    // The entry is cleared only after a right answer has moved on.
    m_view.entry.clear();
}

void VokTrainer::resetClick() {
    // The hint timer stops first, so its callback cannot fire into the new pass.
    stopHintTimer();
    m_readyCount = 0;
    judge(0);
    judge(-1);
    m_moveCount = 0;
    m_errorList.clear();
    m_answered = false;
    m_answerSelection = -1;
    m_view.saveEnabled = false;
    m_view.reverseEnabled = true;
    // Write mode can only be chosen in the reverse direction.
    m_view.writeEnabled = m_view.reverse;
    m_view.forwardCaption = ">";
    startPass();
}

// writeClick reapplies write mode for the new direction and resets the pass, which starts the pass
// a second time.
void VokTrainer::reverseClick(bool checked) {
    m_view.reverse = checked;
    startPass();
    m_view.writeEnabled = checked;
    writeClick(m_view.write);
}

void VokTrainer::writeClick(bool checked) {
    m_view.write = checked;
    // writeMode() decides the layout rather than the raw check box, so an unchecked reverse can
    // override a checked write box.
    const bool on = writeMode();
    m_view.entryVisible = m_view.enterVisible = on;
    m_view.choicesVisible = m_view.forwardVisible = !on;
    // The F1 hint works only on the choices, so it is off while typing.
    m_view.f1Enabled = !on;
    if (on) m_view.entry.clear();
    m_view.focus = on ? TrainerFocus::Entry : TrainerFocus::Forward;
    resetClick();
}

// Link 0 shows questions in blue. On a finished pass, saving is offered only for another link, and
// only when errors were made.
void VokTrainer::linkChange(int index) {
    m_view.linkIndex = index;
    if (index == 0) {
        m_questionColour = kQuestionBlue;
        if (m_state == PassState::Finished) m_view.saveEnabled = false;
    } else {
        m_questionColour = kLinkColour;
        if (m_state == PassState::Finished && m_errorCount > 0) m_view.saveEnabled = true;
    }
    if (m_state == PassState::Asking) judge(-1);
}

void VokTrainer::f1Click() {
    // F1 does nothing while a choice is selected.
    if (m_view.selectedChoice < 0) showHint(true);
}

void VokTrainer::stopHintTimer() {
    // 0 means no timer is running.
    if (m_hintTimer != 0) m_clock.stopTimer(m_hintTimer);
    m_hintTimer = 0;
}

void VokTrainer::showHint(bool on) {
    // Turning the hint off re-enables F1 only while asking, and always clears the selection and
    // restores the ">" caption.
    if (!on) {
        stopHintTimer();
        if (m_state == PassState::Asking) m_view.f1Enabled = true;
        m_view.selectedChoice = -1;
        m_view.forwardCaption = ">";
        return;
    }
    // An F1 hint cannot stack on a running one, and is not shown without questions or when the
    // choices are hidden.
    if (!m_view.f1Enabled || m_mixer.empty() || !m_view.forwardVisible) return;
    for (size_t i = 0; i < m_view.choices.size(); ++i)
        if (m_view.choices[i].id == currentId()) m_view.selectedChoice = static_cast<int>(i);
    m_view.forwardCaption = "OK";
    m_view.f1Enabled = false;
    stopHintTimer();
    m_hintTimer = m_clock.startTimer(kHintMilliseconds, false, [this] {
        // The id is zeroed first, so stopHintTimer inside showHint(false) does not stop a timer
        // that has already fired; m_changed, if set, then refreshes the view.
        m_hintTimer = 0;
        showHint(false);
        if (m_changed) m_changed();
    });
    m_view.focus = TrainerFocus::Forward;
}

void VokTrainer::choicesMouseMove(int x, int y) {
    // Any move over the choices ends a running hint.
    if (m_hintTimer != 0) showHint(false);
    if (m_state != PassState::Asking || writeMode()) return;
    if (std::abs(x - m_questionCursor.first) > kMouseSlack ||
        std::abs(y - m_questionCursor.second) > kMouseSlack)
        m_view.choiceColour = m_view.stateColour;
}

void VokTrainer::windowMouseMove() {
    // Leaving the choices hides them again until the pass is finished.
    if (m_state != PassState::Finished) m_view.choiceColour = kHiddenSilver;
}

bool VokTrainer::cancelClick() {
    // With no errors the window closes without asking; otherwise it closes only on Ok, and Cancel
    // is the default.
    if (m_errorCount <= 0) return true;
    return m_ui.ask(kCloseQuestion, "Ergebniss geht verloren!", Buttons::OkCancel,
                    Answer::Cancel) == Answer::Ok;
}

bool VokTrainer::escapeKey() {
    // Escape always asks, with Ok as the default.
    return m_ui.ask(kCloseQuestion, "vokTrain", Buttons::OkCancel, Answer::Ok) == Answer::Ok;
}

}  // namespace quib
