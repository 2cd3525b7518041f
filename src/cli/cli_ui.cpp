/*
 * Prints quib-cli's messages and progress on standard error. Each progress call first hands on to
 * HeadlessUi, so its position and maximum stay current, and then draws. progressSet overwrites one
 * line in place behind a carriage return, at most every 200 ms and only on a terminal. m_drawn
 * marks a line left open; a message or progressEnd closes it with a new line, so text never lands
 * behind the counter.
 */
#include "cli/cli_ui.h"

#include <unistd.h>

#include <cstdio>

#include "app/message_language.h"
#include "util/cp1252.h"

namespace quib::cli {

namespace {

// Throttles redraws: with a thousand progressSet calls a second, about five are drawn.
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

}  // namespace

void printMessage(const std::string& text) {
    std::string line = cp1252ToUtf8(messageText(text, desktopLanguage()));
    for (char& c : line)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "quib-cli: %s\n", line.c_str());
}

CliUi::CliUi() : m_terminal(::isatty(STDERR_FILENO) == 1) {
    // Installed in the constructor so every message, including those of subclasses, closes an open
    // progress line first.
    onMessage = [this](const std::string& text) {
        // A message starts on a line of its own, not behind the progress line.
        if (m_drawn) std::fputc('\n', stderr);
        m_drawn = false;
        printMessage(text);
    };
}

void CliUi::progressStart(const std::string& title, int maximum) {
    HeadlessUi::progressStart(title, maximum);
    m_title = cp1252ToUtf8(messageText(title, desktopLanguage()));
    // A default time point lies far in the past, so the first progressSet after a start always
    // draws.
    m_lastDraw = {};
}

void CliUi::progressSet(int position, const std::string& label) {
    HeadlessUi::progressSet(position, label);
    if (!m_terminal) return;
    const auto now = std::chrono::steady_clock::now();
    // Skipped positions are not lost: the base class already holds them for progressEnd.
    if (now - m_lastDraw < kRedrawEvery) return;
    m_lastDraw = now;
    std::fprintf(stderr, "\r%s: %d / %d", m_title.c_str(), position, progressMaximum());
    m_drawn = true;
}

void CliUi::progressEnd() {
    HeadlessUi::progressEnd();
    // The closing line shows the final position from the base class, even when the last
    // progressSet fell inside the throttle interval.
    if (m_drawn) {
        std::fprintf(stderr, "\r%s: %d / %d\n", m_title.c_str(), progressPosition(),
                     progressMaximum());
    }
    m_drawn = false;
}

}  // namespace quib::cli
