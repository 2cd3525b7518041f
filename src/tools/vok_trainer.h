#pragma once
// The vocabulary trainer's pass as a state machine without a window: a lesson is asked in a
// shuffled order, as a choice among up to eight answers or, in reverse direction, as a typed
// answer; right and wrong answers are counted and the wrong pairs kept for the error links.
// The window shows `view()` after each call and passes its events on; tests drive the same
// calls. Every reference given to the constructor must outlive the trainer.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tools/vok_lesson.h"
#include "util/integer_list.h"

namespace quib {

class Ui;

enum class PassState { Asking, Right, Wrong, Finished };

struct TrainerColour {
    int r = 0, g = 0, b = 0;
    bool operator==(const TrainerColour&) const = default;
};
inline constexpr TrainerColour kQuestionBlue{0, 0, 255};
inline constexpr TrainerColour kWrongRed{255, 0, 0};
inline constexpr TrainerColour kRightGreen{0, 128, 0};
inline constexpr TrainerColour kLinkColour{176, 72, 72};
inline constexpr TrainerColour kHiddenSilver{192, 192, 192};

enum class TrainerFocus { Forward, Entry, Reset };

// An entry of the choice list: a pair id while asking, an item's ix when finished.
struct TrainerChoice {
    std::string text;
    int id = 0;
};

// Everything the window shows.
struct TrainerView {
    std::string lesson, question, answerShown, counter;
    TrainerColour counterColour = kQuestionBlue;
    TrainerColour stateColour = kQuestionBlue;
    std::vector<TrainerChoice> choices;
    int selectedChoice = -1;
    bool choicesVisible = true;
    TrainerColour choiceColour = kHiddenSilver;
    bool entryVisible = false, entryReadOnly = false;
    std::string entry;
    bool forwardVisible = true, enterVisible = false;
    std::string forwardCaption = ">";
    bool f1Enabled = true;
    bool reverse = false, write = false;
    bool reverseEnabled = true, writeEnabled = false;
    bool saveEnabled = false;
    TrainerFocus focus = TrainerFocus::Forward;
    std::vector<std::string> linkTargets;
    int linkIndex = 0;
};

class VokTrainer {
public:
    // `ui` takes the messages and questions; `clock` runs the hint's one-second timer.
    VokTrainer(Ui& ui, Clock& clock);
    ~VokTrainer();
    VokTrainer(const VokTrainer&) = delete;
    VokTrainer& operator=(const VokTrainer&) = delete;

    // The one random source of the shuffles; tests seed it.
    void seed(uint32_t value) { m_random.seed(value); }
    // Called when the view changed outside a call of the window (the hint's timer).
    void setChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }
    // Where the mouse is now, in screen pixels: the choices show once it moved off.
    void setCursorSource(std::function<std::pair<int, int>()> cursor) {
        m_cursor = std::move(cursor);
    }

    // --- lesson and pass (vok_trainer.cpp)
    // Reads the lesson and starts a pass; false (told) with fewer than two pairs.
    bool loadLesson(const std::string& title, const std::vector<LessonLine>& lines);
    // The link combo: "- none -", "- automatisch erzeugen -" (only with `canCreate`), then
    // the items given.
    void setLinkTargets(const std::vector<LessonLine>& targets, bool canCreate);
    void startPass();
    void fillChoices();
    void nextQuestion(bool done);
    bool checkFinished();
    void judge(int value);
    void showState(PassState state);

    // --- the window's events (vok_trainer_events.cpp)
    void forwardClick();
    void choiceClick(int index);
    void setEntry(const std::string& text) { m_view.entry = text; }
    void enterClick();
    void resetClick();
    void reverseClick(bool checked);
    void writeClick(bool checked);
    void linkChange(int index);
    void f1Key() { showHint(true); }
    void f1Click();
    void showHint(bool on);
    void choicesMouseMove(int x, int y);
    void windowMouseMove();
    // Cancel and Esc: true when the window may close (the user agreed where asked).
    bool cancelClick();
    bool escapeKey();

    // --- what the window and the command read
    const TrainerView& view() const { return m_view; }
    PassState state() const { return m_state; }
    const Lesson& lesson() const { return m_lesson; }
    int currentId() const;
    int errorCount() const { return m_errorCount; }
    int readyCount() const { return m_readyCount; }
    int moveCount() const { return m_moveCount; }
    // The ixs of the wrongly answered pairs' items, in the order of the errors.
    std::vector<int> errorItemIxes() const;
    // The ix of the chosen link target; 0 for "- none -", -1 for "- automatisch erzeugen -".
    int linkTargetIx() const;
    bool hintRunning() const { return m_hintTimer != 0; }

private:
    bool writeMode() const { return m_view.reverse && m_view.write; }
    const std::vector<std::string>& questionSide() const;
    const std::vector<std::string>& answerSide() const;
    std::string questionText(int id) const;
    void shuffle(std::vector<int>& ids);
    int draw(int below);
    void showCurrentQuestion();
    void updateCounter();
    void lockOptions();
    void stopHintTimer();

    Ui& m_ui;
    Clock& m_clock;
    std::mt19937 m_random;
    std::function<void()> m_changed;
    std::function<std::pair<int, int>()> m_cursor;

    Lesson m_lesson;
    std::vector<LessonLine> m_targets;
    bool m_canCreate = false;
    std::vector<int> m_mixer, m_answerPool;
    int m_position = 0;
    TIntegerList m_errorList{50};
    int m_errorCount = 0, m_readyCount = 0, m_moveCount = 0;
    PassState m_state = PassState::Asking;
    TrainerColour m_questionColour = kQuestionBlue;
    int m_answerSelection = -1;
    std::pair<int, int> m_questionCursor{0, 0};
    bool m_answered = false;  // the first answer of the pass locks the check boxes
    Clock::TimerId m_hintTimer = 0;
    TrainerView m_view;
};

}  // namespace quib
