#pragma once
#include <functional>
#include <string>

namespace quib {

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };

// How the line runs: a modem speaks 9600 baud, 8 data bits, no parity, one stop bit unless
// told otherwise.
struct LineSettings {
    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
};

// A serial port (a modem on /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*), held exclusively while
// open. Nothing here blocks: open and write give up at once or after a short bounded wait
// when the device is busy or gone. Received bytes reach the listener on the thread that
// calls readReady(): the window's event loop watches descriptor() and calls it there, so
// the listener runs on the GUI thread without a reader thread.
class SerialPort {
public:
    using Listener = std::function<void(const std::string& received)>;
    virtual ~SerialPort() = default;

    // False when the device cannot be had; errorText() then says why in the system's words.
    virtual bool open(const std::string& device, const LineSettings& line) = 0;
    virtual std::string errorText() const = 0;
    // False when not every byte could be handed to the device.
    virtual bool write(const std::string& bytes) = 0;
    // The modem control lines; false where the device has none (a pseudo-terminal).
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
    virtual void setListener(Listener listener) = 0;
    // Closing drops DTR, which makes a modem hang up.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The descriptor to watch for received bytes; -1 when closed or there is none.
    virtual int descriptor() const { return -1; }
    // Reads what has arrived and hands it to the listener. False when the device went away
    // (its other end closed, the adapter pulled out): the descriptor stays readable, so a
    // watcher stops watching it.
    virtual bool readReady() { return true; }
};

}  // namespace quib
