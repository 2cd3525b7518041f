#pragma once
#include <functional>
#include <string>

namespace quib {

// A serial port (a modem on /dev/ttyS*, /dev/ttyUSB*). Received bytes and line events reach
// the listener on the GUI thread.
class SerialPort {
public:
    using Listener = std::function<void(const std::string& received)>;
    virtual ~SerialPort() = default;

    virtual bool open(const std::string& device, int baud) = 0;
    virtual bool write(const std::string& bytes) = 0;
    virtual void setListener(Listener listener) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace quib
