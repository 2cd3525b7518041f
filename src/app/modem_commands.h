#pragma once
// Modem dialing bound to the main window: the phone call of the selected item (command 513
// and the execution chain's second step), hang-up (514, Ctrl+O), the port list refresh (905)
// and the port choice. Owns the serial port; an open line is released when this goes, which
// is when the program closes.
#include <functional>
#include <map>

#include "app/app_context.h"
#include "modem/modem_dialing.h"
#include "platform/termios_serial_port.h"

namespace quib {

class TreeNode;

class ModemCommands {
public:
    explicit ModemCommands(const AppContext& app);
    ~ModemCommands();
    ModemCommands(const ModemCommands&) = delete;
    ModemCommands& operator=(const ModemCommands&) = delete;

    // What the window shows of the modem; each may be left empty.
    struct WindowHooks {
        std::function<void(bool open)> lineChanged;  // red tree font, hang-up enabled
        std::function<void()> portsChanged;          // the "Phone COM-Port" entries
        // The port's descriptor to watch for received bytes while it is open; the window
        // calls port().readReady() when it is readable.
        std::function<void(int descriptor)> portOpened;
        std::function<void()> portClosed;
    };
    void setWindowHooks(WindowHooks hooks) { m_hooks = std::move(hooks); }

    // The execution chain's second step on `node` (the tree's selection when null): true
    // when the item was dialled or refused with a message that ends the chain.
    bool phoneCall(TreeNode* node);
    void hangUp() { m_dialing.phone_hangUp(); }
    // The port list and choice from the settings file just read.
    void settingsLoaded();

    ModemDialing& dialing() { return m_dialing; }
    SerialPort& port() { return m_port; }

    void registerCommands(std::map<int, std::function<void()>>& commands);

private:
    AppContext m_app;
    TermiosSerialPort m_port;
    ModemDialing m_dialing;
    WindowHooks m_hooks;
};

}  // namespace quib
