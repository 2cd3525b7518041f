#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace quib {

// A Ui without a screen, for tests and quib-cli. It records every message and question in
// order; questions are answered from a queue that the caller fills in advance. A question
// asked with an empty queue is an unexpected question: it is recorded, handed to the
// `onUnexpected` hook (tests make it a failure) and answered with its default button.
class HeadlessUi : public Ui {
public:
    struct Event {
        enum Kind { Message, Question, Sound } kind;
        std::string text;     // message or question text; for a sound the kind's number
        std::string caption;  // questions, and messages that have one
    };

    using Ui::message;
    void message(const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override;
    void sound(quib::Sound kind) override;
    void setBusy(bool busy) override { m_busy = busy; }
    void progressStart(const std::string& title, int maximum) override;
    void progressSet(int position, const std::string& label) override;
    bool progressCancelled() override;
    void progressEnd() override { m_progressShown = false; }
    void processEvents() override;

    // Queue the answer for the next question.
    void answerNext(Answer answer) { m_answers.push_back(answer); }
    // Makes progressCancelled() turn true once progressSet has been called `steps` times.
    void cancelProgressAfter(int steps) { m_cancelAfter = steps; }

    const std::vector<Event>& events() const { return m_events; }
    std::vector<std::string> messages() const;
    std::vector<std::string> questions() const;
    std::vector<std::string> unexpectedQuestions() const { return m_unexpected; }
    size_t pendingAnswers() const { return m_answers.size(); }
    void clear();

    bool busy() const { return m_busy; }
    int progressMaximum() const { return m_progressMax; }
    int progressPosition() const { return m_progressPos; }
    std::string progressLabel() const { return m_progressLabel; }
    int processEventsCalls() const { return m_processEventsCalls; }

    std::function<void(const std::string& question)> onUnexpected;
    // Called on every processEvents(): tests use it as the user pressing keys mid-operation.
    std::function<void()> onProcessEvents;
    // Called for every message as it is shown; quib-cli prints them this way.
    std::function<void(const std::string& text)> onMessage;

private:
    std::vector<Event> m_events;
    std::deque<Answer> m_answers;
    std::vector<std::string> m_unexpected;
    bool m_busy = false;
    bool m_progressShown = false;
    int m_progressMax = 0;
    int m_progressPos = 0;
    int m_progressSteps = 0;
    int m_cancelAfter = -1;
    std::string m_progressLabel;
    int m_processEventsCalls = 0;
};

}  // namespace quib
