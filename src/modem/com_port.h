#pragma once
// TComPortVi: the modem's serial port as the dialing sees it. It opens the named port with
// its line settings, raises the modem lines, writes text and cuts what arrives into pieces
// ending with the terminator (or hands on raw chunks). Received bytes come in through the
// SerialPort's listener, on the thread that runs its readReady(): the window's event loop.
#include <functional>
#include <string>

#include "platform/serial_port.h"

namespace quib {

class Ui;

enum class ReceiveMode { Term, Raw };

class TComPortVi {
public:
    // Both must outlive the component.
    TComPortVi(SerialPort& port, Ui& ui);
    ~TComPortVi();
    TComPortVi(const TComPortVi&) = delete;
    TComPortVi& operator=(const TComPortVi&) = delete;

    std::string Port = "COM1";
    LineSettings line;  // Baud, DataBits, Parity, StopBits
    ReceiveMode receiveMode = ReceiveMode::Term;

    // Nothing when already open. False after "TCOMPORT : cannot open " + Port + "\r" + the
    // system's reason was shown.
    bool open();
    // Only when open: the port is released (its modem hangs up) and onClose fires.
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    bool setDTR(bool on) { return m_port.setDtr(on); }
    bool setRTS(bool on) { return m_port.setRts(on); }
    bool writeText(const std::string& text) { return m_port.write(text); }
    std::string errorText() const { return m_port.errorText(); }

    // The terminator in its text form ("#13#10"); a text that cannot be taken shows its
    // message (and an illegal one leaves CR LF).
    std::string Terminator() const;
    void setTerminator(const std::string& text);

    std::function<void()> onOpen, onClose;
    // A piece up to and including the terminator, or a raw chunk.
    std::function<void(const std::string& data)> onReceive;

private:
    void received(const std::string& bytes);

    SerialPort& m_port;
    Ui& m_ui;
    std::string m_terminator = "\r\n";
    std::string m_buffer;
};

}  // namespace quib
