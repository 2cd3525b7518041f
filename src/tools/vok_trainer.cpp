// The pass: shuffling, the choices, the move to the next question, judging and what each
// state shows.
#include "tools/vok_trainer.h"

#include <algorithm>

#include "platform/ui.h"

namespace quib {

namespace {

// Entry 0 of the link combo; linkTargetIx maps it to 0.
const std::string kNone = "- none -";
// Entry 1 when creating is offered; linkTargetIx maps it to -1.
const std::string kCreate = "- automatisch erzeugen -";
// Most answers listed at once; with more pairs the list is a random subset.
constexpr int kMostChoices = 8;

}  // namespace

// Seeded from the system's random device; seed() replaces the seed for repeatable tests.
VokTrainer::VokTrainer(Ui& ui, Clock& clock)
    : m_ui(ui), m_clock(clock), m_random(std::random_device{}()) {}

VokTrainer::~VokTrainer() {
    stopHintTimer();
}

bool VokTrainer::loadLesson(const std::string& title, const std::vector<LessonLine>& lines) {
    // Old targets, order and answer pool go first, so a failed load leaves no pass of the previous
    // lesson; readLesson also empties m_lesson.
    setLinkTargets({}, false);
    m_mixer.clear();
    m_answerPool.clear();
    // m_ui serves as the message sink for the one-pair message.
    if (!readLesson(lines, m_lesson, m_ui)) return false;
    m_view.lesson = title;
    resetClick();
    return true;
}

void VokTrainer::setLinkTargets(const std::vector<LessonLine>& targets, bool canCreate) {
    m_targets = targets;
    m_canCreate = canCreate;
    m_view.linkTargets = {kNone};
    if (canCreate) m_view.linkTargets.push_back(kCreate);
    for (const LessonLine& target : targets) m_view.linkTargets.push_back(target.text);
    // The selection goes back to "- none -" and the question colour back to blue.
    m_view.linkIndex = 0;
    m_questionColour = kQuestionBlue;
}

int VokTrainer::linkTargetIx() const {
    int index = m_view.linkIndex;
    if (index <= 0) return 0;
    if (m_canCreate && index == 1) return -1;
    // With creating offered and two targets the combo is "- none -", "- automatisch erzeugen -",
    // t0, t1; index 3 becomes 3 - 2 = 1, giving t1's ix.
    index -= m_canCreate ? 2 : 1;
    // An index past the targets yields 0, like "- none -".
    return index < static_cast<int>(m_targets.size()) ? m_targets[static_cast<size_t>(index)].ix
                                                      : 0;
}

std::vector<int> VokTrainer::errorItemIxes() const {
    std::vector<int> ixs;
    // The error list holds pair ids; each is mapped to the ix of the item that held its line.
    for (int i = 0; i < m_errorList.count(); ++i)
        ixs.push_back(m_lesson.sourceLines[static_cast<size_t>(m_errorList.itemAt(i))].ix);
    return ixs;
}

const std::vector<std::string>& VokTrainer::questionSide() const {
    return m_view.reverse ? m_lesson.rightTexts : m_lesson.leftTexts;
}

const std::vector<std::string>& VokTrainer::answerSide() const {
    return m_view.reverse ? m_lesson.leftTexts : m_lesson.rightTexts;
}

int VokTrainer::currentId() const {
    // -1 before a pass or once every pair is done; otherwise m_position must lie inside m_mixer.
    if (m_mixer.empty()) return -1;
    return m_mixer[static_cast<size_t>(m_position)];
}

std::string VokTrainer::questionText(int id) const {
    const size_t i = static_cast<size_t>(id);
    std::string text = questionSide()[i];
    // Remarks are shown beside the question only in forward direction, where the left side is
    // asked.
    if (!m_view.reverse && !m_lesson.leftRemarks[i].empty())
        text += "      " + m_lesson.leftRemarks[i];
    return text;
}

int VokTrainer::draw(int below) {
    // A number from 0 to below - 1; below must be at least 1.
    return std::uniform_int_distribution<int>(0, below - 1)(m_random);
}

// Every order equally likely (Fisher-Yates).
void VokTrainer::shuffle(std::vector<int>& ids) {
    for (size_t i = ids.size(); i > 1; --i)
        std::swap(ids[i - 1], ids[static_cast<size_t>(draw(static_cast<int>(i)))]);
}

void VokTrainer::startPass() {
    const int n = m_lesson.size();
    if (n < 2) return;
    // m_mixer is the order of questions still open; m_answerPool starts as the same ids 0..n-1 and
    // is reshuffled for each question.
    m_mixer.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) m_mixer[static_cast<size_t>(i)] = i;
    m_answerPool = m_mixer;
    shuffle(m_mixer);
    m_position = 0;
    m_readyCount = 0;
    // The question is set first because fillChoices reads currentId to make sure its answer is
    // listed.
    showCurrentQuestion();
    fillChoices();
}

void VokTrainer::showCurrentQuestion() {
    m_view.question = questionText(currentId());
}

void VokTrainer::fillChoices() {
    shuffle(m_answerPool);
    const int n = m_lesson.size();
    // With eight pairs or fewer every answer is listed. With more, if the first eight drawn miss
    // the right answer, one random slot is overwritten with it (e.g. 12 pairs, 8 slots); pool ids
    // are distinct, so it appears once.
    const int shown = std::min(n, kMostChoices);
    const int current = currentId();
    m_view.choices.clear();
    bool present = false;
    for (int i = 0; i < shown; ++i) {
        const int id = m_answerPool[static_cast<size_t>(i)];
        m_view.choices.push_back({answerSide()[static_cast<size_t>(id)], id});
        present = present || id == current;
    }
    // Any place of the list is as likely for the right answer as when it was drawn itself.
    if (!present && current >= 0)
        m_view.choices[static_cast<size_t>(draw(shown))] = {
            answerSide()[static_cast<size_t>(current)], current};
    showState(PassState::Asking);
}

void VokTrainer::nextQuestion(bool done) {
    // done takes the current pair out of the order: the next pair slides into m_position, wrapping
    // to the start when the last one was removed.
    if (done) {
        ++m_readyCount;
        m_mixer.erase(m_mixer.begin() + m_position);
        if (m_position >= static_cast<int>(m_mixer.size())) m_position = 0;
    } else {
        if (m_mixer.empty()) {
            m_ui.message("<!>  MIXER EMPTY");
            return;
        }
        // Otherwise the pair stays open and the next one in the order is asked, wrapping to the
        // first.
        m_position = m_position + 1 < static_cast<int>(m_mixer.size()) ? m_position + 1 : 0;
    }
    if (m_mixer.empty()) {
        m_ui.message("<!>  MIXER EMPTY");
        return;
    }
    showCurrentQuestion();
    fillChoices();
}

bool VokTrainer::checkFinished() {
    // Finished once all pairs but one are done; showState(Finished) then counts the last one.
    if (m_readyCount != m_lesson.size() - 1) return false;
    const std::string ready =
        "R E A D Y   -   " + std::to_string(m_errorList.count()) + "  E r r o r ";
    // When the ready text already shows, only a beep answers.
    if (m_view.question == ready) {
        m_ui.beep();
        return true;
    }
    m_view.question = ready;
    m_view.choices.clear();
    // The choice list becomes the error lines, each with its item's ix as id, sorted by text.
    for (int i = 0; i < m_errorList.count(); ++i) {
        const LessonLine& line = m_lesson.sourceLines[static_cast<size_t>(m_errorList.itemAt(i))];
        m_view.choices.push_back({line.text, line.ix});
    }
    std::sort(m_view.choices.begin(), m_view.choices.end(),
              [](const TrainerChoice& a, const TrainerChoice& b) { return a.text < b.text; });
    showState(PassState::Finished);
    return true;
}

void VokTrainer::judge(int value) {
    PassState state;
    // value is the error total after this answer. From a total of 2, judge(3) is Wrong and records
    // the pair, judge(3) again is Right, and a negative value returns to Asking with the total
    // unchanged.
    if (m_errorCount < value) {
        m_errorList.add(currentId());
        state = PassState::Wrong;
    } else {
        state = value < 0 ? PassState::Asking : PassState::Right;
    }
    if (value >= 0) m_errorCount = value;
    showState(state);
}

void VokTrainer::showState(PassState state) {
    m_state = state;
    TrainerView& v = m_view;
    v.answerShown.clear();
    const int current = currentId();
    switch (state) {
        case PassState::Wrong:
            v.stateColour = kWrongRed;
            v.f1Enabled = false;
            // The right answer, marked with "==", is shown for the wrong one.
            if (current >= 0) v.answerShown = "==   " + answerSide()[static_cast<size_t>(current)];
            // When typing, the entry locks and only the forward button stays; when choosing, the
            // list turns red.
            if (writeMode()) {
                v.entryReadOnly = true;
                v.enterVisible = false;
                v.forwardVisible = true;
                v.focus = TrainerFocus::Forward;
            } else {
                v.choiceColour = v.stateColour;
            }
            break;
        case PassState::Right:
            v.stateColour = kRightGreen;
            v.f1Enabled = false;
            if (!writeMode()) v.choiceColour = v.stateColour;
            break;
        case PassState::Asking:
            // m_questionColour, which setLinkTargets resets to blue.
            v.stateColour = m_questionColour;
            if (writeMode()) {
                v.choicesVisible = false;
                v.entryVisible = true;
                v.entryReadOnly = false;
                v.entry.clear();
                v.enterVisible = true;
                v.forwardVisible = false;
                v.focus = TrainerFocus::Entry;
            } else {
                v.choicesVisible = true;
                v.selectedChoice = -1;
                v.choiceColour = kHiddenSilver;
                v.entryVisible = false;
                v.f1Enabled = true;
                v.forwardVisible = true;
                v.enterVisible = false;
                v.focus = TrainerFocus::Forward;
                // Stored only when a cursor source has been set.
                if (m_cursor) m_questionCursor = m_cursor();
            }
            break;
        case PassState::Finished:
            // The last pair is counted here, so the counter reads n/n.
            ++m_readyCount;
            v.entryVisible = v.forwardVisible = v.enterVisible = false;
            v.f1Enabled = false;
            v.choicesVisible = m_errorCount > 0;
            v.selectedChoice = -1;
            v.focus = TrainerFocus::Reset;
            v.stateColour = m_errorCount == 0 ? kRightGreen : kWrongRed;
            v.choiceColour = v.stateColour;
            // Saving needs errors and a link target other than "- none -"; without errors
            // saveEnabled keeps its earlier value.
            if (m_errorCount > 0) v.saveEnabled = v.linkIndex != 0;
            break;
    }
    updateCounter();
}

void VokTrainer::updateCounter() {
    // E.g. 2 errors, 3 of 10 done and 5 moves give "2  -  3/10 (5)"; the moves appear only when
    // they exceed the done pairs.
    m_view.counter = std::to_string(m_errorCount) + "  -  " + std::to_string(m_readyCount) + "/" +
                     std::to_string(m_lesson.size());
    if (m_moveCount > m_readyCount) m_view.counter += " (" + std::to_string(m_moveCount) + ")";
    m_view.counterColour = m_errorCount > 0 ? kWrongRed : kQuestionBlue;
}

}  // namespace quib
