// quib-cli ports and dial: the serial ports a modem could be on, and a call through one.
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "modem/modem_dialing.h"
#include "modem/phone_number.h"
#include "platform/termios_serial_port.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quib::cli {

namespace {

// Until Enter, the end of input or the device going away; what the modem answers is
// printed as it comes.
void holdLine(TermiosSerialPort& port) {
    bool watchPort = true;
    while (true) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {port.descriptor(), POLLIN, 0}};
        if (::poll(fds, watchPort ? 2 : 1, -1) < 0) return;
        if (fds[1].revents != 0 && !port.readReady()) watchPort = false;
        if (fds[0].revents == 0) continue;
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0 || c == '\n') return;
    }
}

}  // namespace

int runPorts(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: quib-cli ports [FOLDER]\n");
        return 2;
    }
    int found = 0;
    for (const std::string& device : serialPortCandidates(args.empty() ? "/dev" : args[0])) {
        if (!serialPortAvailable(device)) continue;
        std::printf("%s\n", device.c_str());
        ++found;
    }
    return found > 0 ? 0 : 1;
}

int runDial(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quib-cli dial DEVICE TEXT\n");
        return 2;
    }
    CliUi ui;
    // A bare number is dialled as an item "#p NUMBER" would be.
    const std::string& text = args[1];
    const std::optional<std::string> number =
        phoneNumberOf(text.find("#p ") == std::string::npos ? "#p " + text : text);
    if (number->size() < kShortestPhoneNumber) {
        ui.message(shortNumberText(*number));
        return 1;
    }
    TermiosSerialPort port;
    Settings settings;
    IniFile noSettings;
    ModemDialing modem(ui, port, settings, noSettings);
    modem.port().onReceive = [](const std::string& piece) {
        std::fwrite(piece.data(), 1, piece.size(), stdout);
        std::fflush(stdout);
    };
    if (!modem.dial(args[0], *number)) return 1;
    if (::isatty(STDIN_FILENO))
        std::fprintf(stderr, "quib-cli: dialling %s, Enter hangs up\n", number->c_str());
    holdLine(port);
    modem.phone_hangUp();
    return 0;
}

}  // namespace quib::cli
