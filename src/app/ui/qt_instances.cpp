#include "app/ui/qt_instances.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

#include "app/ui/qt_ui.h"
#include "util/text_checks.h"

namespace quib::ui {

namespace {

constexpr int kWaitMs = 1000;

// A folder only this user can enter: the one the session gives ($XDG_RUNTIME_DIR), else a
// folder of our own in the temporary folder. Names in a folder others can write could be
// taken first by another user, who would then receive every start's "hand over".
QString privateFolder() {
    const uid_t uid = ::getuid();
    auto isPrivate = [uid](const QByteArray& path) {
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
               (st.st_mode & 077) == 0;
    };
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        if (isPrivate(runtime)) return QString::fromLocal8Bit(runtime);
    }
    QByteArray own = QByteArray("/tmp/quib-") + QByteArray::number(uid);
    ::mkdir(own.constData(), 0700);
    return isPrivate(own) ? QString::fromLocal8Bit(own) : QString();
}

// The peer of a local socket runs as this user.
bool sameUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                        &cred, &size) == 0 &&
           cred.uid == ::getuid();
}

}  // namespace

QString QtInstances::socketName(const std::string& title) {
    QString folder = privateFolder();
    if (folder.isEmpty()) return {};
    QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(lowerAscii(title)),
                                               QCryptographicHash::Sha1);
    return folder + QStringLiteral("/quib-") + QString::fromLatin1(hash.toHex().left(20));
}

int QtInstances::runningCount() {
    const QString folder = privateFolder();
    if (folder.isEmpty()) return 0;
    int count = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("quib-*")}, QDir::System)) {
        struct stat st {};
        if (::lstat(dir.filePath(name).toLocal8Bit().constData(), &st) == 0 && S_ISSOCK(st.st_mode))
            ++count;
    }
    return count;
}

void QtInstances::announce(const std::string& title, Receiver receiver) {
    withdraw(m_title);
    m_title = title;
    m_receiver = std::move(receiver);
    QString name = socketName(title);
    if (name.isEmpty()) return;  // no private folder: this instance is not announced
    // A socket file left by an instance that crashed would block the name.
    if (!send(title, 0)) QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) return;
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            if (!sameUser(*peer)) {
                peer->abort();
                peer->deleteLater();
                continue;
            }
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
    QString name = socketName(title);
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kWaitMs)) return false;
    if (!sameUser(socket)) return false;
    socket.write(QByteArray::number(message) + "\n");
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

}  // namespace quib::ui
