#pragma once
#include <chrono>
#include <string>

#include "platform/headless_ui.h"

namespace quib::cli {

// The Ui of quib-cli: messages go to standard error in UTF-8, one "quib-cli: " line each;
// progress shows as "title: position / maximum" on standard error, redrawn in place a few
// times a second, only when standard error is a terminal.
class CliUi : public HeadlessUi {
public:
    CliUi();

    void progressStart(const std::string& title, int maximum) override;
    void progressSet(int position, const std::string& label) override;
    void progressEnd() override;

private:
    bool m_terminal = false;
    bool m_drawn = false;
    std::string m_title;
    std::chrono::steady_clock::time_point m_lastDraw;
};

// Prints one message as quib-cli does: UTF-8, "\r" line breaks as new lines, in English unless
// the desktop language is German (app/message_language.h).
void printMessage(const std::string& text);

}  // namespace quib::cli
