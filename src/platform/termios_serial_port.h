#pragma once
// The serial port of a Linux desktop: a terminal device driven through termios.
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace quib {

// Opens the device without making it the controlling terminal and without waiting for a
// carrier, holds it exclusively (TIOCEXCL against other users, an advisory lock against
// everyone, root included), sets raw mode with the line settings and HUPCL, so that the
// last close drops DTR. Not copyable: it owns the descriptor.
class TermiosSerialPort : public SerialPort {
public:
    TermiosSerialPort() = default;
    ~TermiosSerialPort() override;
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    bool open(const std::string& device, const LineSettings& line) override;
    std::string errorText() const override { return m_error; }
    // Waits at most kWriteWaitMs for a full output queue to take the rest.
    bool write(const std::string& bytes) override;
    bool setDtr(bool on) override { return setModemLine(kDtr, on); }
    bool setRts(bool on) override { return setModemLine(kRts, on); }
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }
    int descriptor() const override { return m_fd; }
    bool readReady() override;

    static constexpr int kWriteWaitMs = 2000;
    static constexpr int kCloseWaitMs = 1000;

private:
    enum ModemLine { kDtr, kRts };
    bool setModemLine(ModemLine line, bool on);
    bool fail(int error);

    int m_fd = -1;
    std::string m_error;
    Listener m_listener;
};

// The serial devices below `devFolder` ("ttyS*", "ttyUSB*", "ttyACM*"), each kind in the
// order of its number.
std::vector<std::string> serialPortCandidates(const std::string& devFolder);

// Whether `device` is a terminal that could be opened exclusively right now, found without
// waiting and without changing its settings.
bool serialPortAvailable(const std::string& device);

}  // namespace quib
