// File recognition for the paste, the drop and the page download of the main window.
#include "app/edit_commands.h"
#include "app/net_commands.h"
#include "app/txp1.h"
#include "files/recognition/file_recognition.h"
#include "net/http/download_names.h"

namespace quib {

void Txp1::wireFileRecognition() {
    m_recognition = std::make_shared<FileRecognition>(&m_platform.ui);
    m_recognition->options().encyclopediaDomain = kEncyclopediaDomain;
    m_edit->paster().setFileRecognizer(m_recognition.get());
    if (m_net) m_net->setFileRecognizer(m_recognition.get());
}

FileRecognition& Txp1::recognition() {
    return *m_recognition;
}

}  // namespace quib
