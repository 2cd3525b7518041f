/*
 * Dials an item's phone number. phone_call extracts and checks the number, then dial opens the
 * chosen port, raises DTR and RTS and writes the dial command. A yes/no question then either
 * closes the line at once or leaves it open for phone_hangUp. The port list and choice live in
 * m_com; each change goes through save into Settings and the file, and portsChanged tells the
 * window.
 */
#include "modem/modem_dialing.h"

#include "modem/phone_number.h"
#include "platform/busy_cursor.h"
#include "platform/termios_serial_port.h"
#include "platform/ui.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quib {

ModemDialing::ModemDialing(Ui& ui, SerialPort& port, Settings& settings, IniFile& settingsFile)
    : m_ui(ui),
      m_settings(settings),
      m_settingsFile(settingsFile),
      m_port(port, ui),
      m_candidates([] { return serialPortCandidates("/dev"); }) {}

void ModemDialing::loadPorts(const std::string& settingsPath) {
    m_settingsPath = settingsPath;
    m_com = loadComSettings(m_settingsFile);
    // A file with more than kMaxPorts entries is cut to its first ten.
    if (m_com.ports.size() > kMaxPorts) m_com.ports.resize(kMaxPorts);
    m_settings.comPos = m_com.comPos;
    if (m_hooks.portsChanged) m_hooks.portsChanged();
}

ModemDialing::~ModemDialing() {
    m_hooks = {};
    m_port.close();
}

std::string ModemDialing::hangUpQuestion(const std::string& number) {
    return "hit \"YES\" to hang up after ready dailing the number: \"" + number + "\"";
}

bool ModemDialing::phone_call(const std::string* itemText,
                              const std::function<void()>& noteHistory) {
    if (!itemText) return false;
    const std::optional<std::string> number = phoneNumberOf(*itemText);
    if (!number) return false;
    if (number->size() < kShortestPhoneNumber) {
        m_ui.message(shortNumberText(*number));
        return false;
    }
    if (noteHistory) noteHistory();
    const std::string device = m_com.chosen();
    if (device.empty()) {
        m_ui.message("No COM-Port chosen or exists");
        return false;
    }
    // The reason was shown; nothing else should happen to the item.
    if (!dial(device, *number)) return true;
    // Reached only after a successful dial. A failed dial returns true above, since dial has
    // already shown why and false would let the execution chain go on with the item.
    const Answer answer =
        m_ui.ask(hangUpQuestion(*number), "Modem phone line is open", Buttons::YesNo, Answer::Yes);
    // Yes closes the port at once; No leaves the line open and tells the window through
    // lineChanged(true).
    if (answer == Answer::Yes)
        m_port.close();
    else if (m_hooks.lineChanged)
        m_hooks.lineChanged(true);
    return true;
}

bool ModemDialing::dial(const std::string& device, const std::string& number) {
    BusyCursor busy(m_ui);
    m_port.Port = device;
    if (!m_port.open()) return false;
    // A pseudo-terminal or a three-wire cable has no control lines: dialing goes on.
    m_port.setDTR(true);
    m_port.setRTS(true);
    if (m_port.writeText(dialCommand(number))) return true;
    m_ui.message("TCOMPORT : cannot write " + device + "\r" + m_port.errorText());
    m_port.close();
    return false;
}

void ModemDialing::phone_hangUp() {
    const bool wasOpen = m_port.isOpen();
    m_port.close();
    // lineChanged(false) fires only when a line was really open, so a repeated hang-up stays
    // silent.
    if (wasOpen && m_hooks.lineChanged) m_hooks.lineChanged(false);
}

int ModemDialing::com_refresh() {
    std::vector<std::string> found;
    {
        BusyCursor busy(m_ui);
        // The port our own open line holds counts as found.
        const std::string held = m_port.isOpen() ? m_port.Port : std::string();
        for (const std::string& device : m_candidates())
            if (device == held || serialPortAvailable(device)) found.push_back(device);
    }
    const int count = static_cast<int>(found.size());
    // With no ports found the old list and choice stay untouched and unsaved, but the count 0 is
    // still shown.
    if (!found.empty()) {
        // count is taken before the cut, so the message can report more ports than the list keeps:
        // 12 found, 10 kept.
        if (found.size() > kMaxPorts) found.resize(kMaxPorts);
        // The chosen port stays chosen where it is still there.
        const std::string chosen = m_com.chosen();
        // Stays -1 when the chosen port is gone; with duplicate names the last match wins.
        m_com.comPos = -1;
        for (size_t i = 0; i < found.size(); ++i)
            if (found[i] == chosen) m_com.comPos = static_cast<int>(i);
        m_com.ports = std::move(found);
        save();
        if (m_hooks.portsChanged) m_hooks.portsChanged();
    }
    m_ui.message(std::to_string(count) + " COM-address found");
    return count;
}

void ModemDialing::com_choose(int tag) {
    // Out-of-range tags, including -1 for the nil entry, change nothing and play no sound.
    if (tag < 0 || tag >= static_cast<int>(m_com.ports.size())) return;
    m_com.comPos = tag;
    save();
    if (m_hooks.portsChanged) m_hooks.portsChanged();
    m_ui.sound(Sound::MarkOrFlag);
}

void ModemDialing::save() {
    // The settings file is written again at close from `m_settings`.
    m_settings.comPos = m_com.comPos;
    saveComSettings(m_com, m_settingsFile, m_settingsPath);
}

}  // namespace quib
