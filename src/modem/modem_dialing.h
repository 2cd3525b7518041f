#pragma once
// Modem dialing: the phone number of an item is dialled through the modem on the chosen
// serial port, and the line stays open until the user hangs up. The port list comes from
// probing the serial devices and lives in the settings file with the chosen entry.
//
// The window supplies the item text and what noting an item in the history means; it hears
// of the line opening and closing (red tree font, hang-up enabled, status text) and of a
// new port list (its "Phone COM-Port" menu) through the hooks. All calls come from the GUI
// thread.
#include <functional>
#include <string>
#include <vector>

#include "modem/com_port.h"
#include "settings/com_settings.h"

namespace quib {

class IniFile;
class SerialPort;
struct Settings;
class Ui;

class ModemDialing {
public:
    struct Hooks {
        std::function<void(bool open)> lineChanged;
        std::function<void()> portsChanged;
    };
    // At most this many ports are kept in the list.
    static constexpr size_t kMaxPorts = 10;

    // Every reference must outlive the object. Changes of the port list and choice go into
    // `settings`, `settingsFile` and the file on disk (see loadPorts).
    ModemDialing(Ui& ui, SerialPort& port, Settings& settings, IniFile& settingsFile);
    ~ModemDialing();
    ModemDialing(const ModemDialing&) = delete;
    ModemDialing& operator=(const ModemDialing&) = delete;

    // The port list and choice as the settings file holds them now; later changes are also
    // written into the file at `settingsPath` (none when empty).
    void loadPorts(const std::string& settingsPath);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The device names com_refresh probes; the system's serial devices unless set.
    void setCandidates(std::function<std::vector<std::string>()> candidates) {
        m_candidates = std::move(candidates);
    }

    // Dials the number in `itemText` (none: the caller has no selection). False when there
    // is no number or no usable port, so the execution chain goes on; `noteHistory` is
    // called once a number was found.
    bool phone_call(const std::string* itemText, const std::function<void()>& noteHistory);
    // Releases an open line; nothing when none is open.
    void phone_hangUp();
    // Probes the candidates; with ports found the list is rebuilt and saved. Shows and gives
    // the number found.
    int com_refresh();
    // Chooses the port entry `tag` (negative: the "- nil -" entry, nothing happens).
    void com_choose(int tag);

    const ComSettings& ports() const { return m_com; }
    bool lineOpen() const { return m_port.isOpen(); }
    TComPortVi& port() { return m_port; }

    // Dials `number` on `device` now: open, DTR and RTS on, the dial command written. False
    // after the reason was shown (the port is then closed).
    bool dial(const std::string& device, const std::string& number);

    // The question that holds the line open.
    static std::string hangUpQuestion(const std::string& number);

private:
    void save();

    Ui& m_ui;
    Settings& m_settings;
    IniFile& m_settingsFile;
    std::string m_settingsPath;
    TComPortVi m_port;
    ComSettings m_com;
    Hooks m_hooks;
    std::function<std::vector<std::string>()> m_candidates;
};

}  // namespace quib
