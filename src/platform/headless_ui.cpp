/*
 * Implements the screenless Ui by appending each message, question and sound to one event list,
 * answering questions from the queued answers in order, and keeping progress state that tests read
 * back or cancel by step count.
 */
#include "platform/headless_ui.h"

namespace quib {

void HeadlessUi::message(const std::string& text, const std::string& caption) {
    m_events.push_back({Event::Message, text, caption});
    if (onMessage) onMessage(text);
}

Answer HeadlessUi::ask(const std::string& text, const std::string& caption, Buttons,
                       Answer defaultAnswer) {
    m_events.push_back({Event::Question, text, caption});
    // The buttons are ignored, and the caption prefixes the recorded unexpected question.
    if (m_answers.empty()) {
        m_unexpected.push_back(caption + ": " + text);
        if (onUnexpected) onUnexpected(caption + ": " + text);
        return defaultAnswer;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void HeadlessUi::sound(quib::Sound kind) {
    m_events.push_back({Event::Sound, std::to_string(static_cast<int>(kind)), {}});
}

void HeadlessUi::progressStart(const std::string& title, int maximum) {
    m_progressShown = true;
    m_progressLabel = title;
    m_progressMax = maximum;
    m_progressPos = 0;
    // Resetting the step count makes cancelProgressAfter count each progress run anew; with 0 it
    // reports cancelled before any progressSet.
    m_progressSteps = 0;
}

void HeadlessUi::progressSet(int position, const std::string& label) {
    m_progressPos = position;
    m_progressLabel = label;
    ++m_progressSteps;
}

bool HeadlessUi::progressCancelled() {
    // A limit of -1 means never cancelled.
    return m_cancelAfter >= 0 && m_progressSteps >= m_cancelAfter;
}

void HeadlessUi::processEvents() {
    ++m_processEventsCalls;
    if (onProcessEvents) onProcessEvents();
}

std::vector<std::string> HeadlessUi::messages() const {
    std::vector<std::string> out;
    for (const Event& e : m_events)
        if (e.kind == Event::Message) out.push_back(e.text);
    return out;
}

std::vector<std::string> HeadlessUi::questions() const {
    std::vector<std::string> out;
    for (const Event& e : m_events)
        if (e.kind == Event::Question) out.push_back(e.text);
    return out;
}

// Progress, busy state and the processEvents count survive a clear.
void HeadlessUi::clear() {
    m_events.clear();
    m_answers.clear();
    m_unexpected.clear();
}

}  // namespace quib
