#include "app/ui/qt_instances.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalSocket>

#include "app/ui/qt_ui.h"
#include "util/text_checks.h"

namespace quib::ui {

namespace {

constexpr int kWaitMs = 1000;

}  // namespace

QString QtInstances::socketName(const std::string& title) {
    QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(lowerAscii(title)),
                                               QCryptographicHash::Sha1);
    return QStringLiteral("quib-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.toHex().left(20)));
}

void QtInstances::announce(const std::string& title, Receiver receiver) {
    withdraw(m_title);
    m_title = title;
    m_receiver = std::move(receiver);
    QString name = socketName(title);
    // A socket file left by an instance that crashed would block the name.
    if (!send(title, 0)) QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) return;
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                int message = peer->readLine().trimmed().toInt();
                if (message > 0 && m_receiver) m_receiver(message);
            });
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

void QtInstances::withdraw(const std::string& title) {
    if (title.empty() || !equalsIgnoreCase(title, m_title)) return;
    m_server.reset();
    m_title.clear();
}

bool QtInstances::send(const std::string& title, int message) {
    if (m_server && equalsIgnoreCase(title, m_title)) return false;  // not to ourselves
    QLocalSocket socket;
    socket.connectToServer(socketName(title));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(QByteArray::number(message) + "\n");
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

}  // namespace quib::ui
