/*
 * Wraps a SerialPort. open attaches a listener that feeds received, which either passes raw chunks
 * straight on or buffers the bytes and hands on each complete piece ending with the terminator.
 * close detaches the listener and drops any partial piece.
 */
#include "modem/com_port.h"

#include "modem/terminator.h"
#include "platform/ui.h"

namespace quib {

TComPortVi::TComPortVi(SerialPort& port, Ui& ui) : m_port(port), m_ui(ui) {}

TComPortVi::~TComPortVi() {
    // Cleared first so that the close below does not fire onClose during destruction.
    onClose = nullptr;
    close();
}

bool TComPortVi::open() {
    if (m_port.isOpen()) return true;
    if (!m_port.open(Port, line)) {
        m_ui.message("TCOMPORT : cannot open " + Port + "\r" + m_port.errorText());
        return false;
    }
    m_buffer.clear();
    m_port.setListener([this](const std::string& bytes) { received(bytes); });
    if (onOpen) onOpen();
    return true;
}

void TComPortVi::close() {
    if (!m_port.isOpen()) return;
    m_port.setListener(nullptr);
    m_port.close();
    m_buffer.clear();
    if (onClose) onClose();
}

std::string TComPortVi::Terminator() const {
    return terminatorText(m_terminator);
}

void TComPortVi::setTerminator(const std::string& text) {
    TerminatorParse parsed = parseTerminator(text, m_terminator);
    m_terminator = parsed.chars;
    if (!parsed.error.empty()) m_ui.message(parsed.error);
}

void TComPortVi::received(const std::string& bytes) {
    if (receiveMode == ReceiveMode::Raw) {
        if (onReceive) onReceive(bytes);
        return;
    }
    m_buffer += bytes;
    size_t end;
    // Several pieces may arrive in one chunk: a buffer "OK\r\nRING\r\nA" gives "OK\r\n" and
    // "RING\r\n" and keeps "A" for the next chunk.
    while ((end = m_buffer.find(m_terminator)) != std::string::npos) {
        const std::string piece = m_buffer.substr(0, end + m_terminator.size());
        m_buffer.erase(0, piece.size());
        if (onReceive) onReceive(piece);
    }
}

}  // namespace quib
