#include "ui/SingleInstance.h"

#include "base/Error.h"
#include "base/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace lw {

namespace {

// One request a line: "show", or "open " and the database's full path in
// base64 of its UTF-8 (a file name may hold any character).
const QByteArray kShowRequest = "show";
const QByteArray kOpenRequest = "open ";

QString userPart()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString sanitized(QString text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : SingleInstance(defaultName(), defaultFolder(), parent)
{
}

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), name_(sanitized(name)), folder_(folder)
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close(); // removes the socket before the lock is released
}

QString SingleInstance::defaultName()
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return sanitized(exe.isEmpty() ? QStringLiteral("lockwell") : exe) + '-' + userPart();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString SingleInstance::lockFilePath() const
{
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

QString SingleInstance::serverName() const
{
#ifdef Q_OS_WIN
    return name_; // a pipe name, not a file
#else
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
#endif
}

bool SingleInstance::tryBecomePrimary()
{
    if (lock_)
        return true;
    QDir().mkpath(folder_);
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // A live instance keeps its lock however long it runs; only a lock
    // whose process has gone counts as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        throw Error(QString("The folder \"%1\" cannot hold the lock file that keeps Lockwell to one running copy: %2.")
                        .arg(QDir::toNativeSeparators(folder_), lockProblem()));
    }

    // Whoever held the socket before us has ended without removing it.
    QLocalServer::removeServer(serverName());
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName())) {
        // Without the socket a later start could not reach this one: hold
        // nothing rather than a lock that turns every later start away.
        server_ = server;
        const QString reason = socketProblem();
        server_ = nullptr;
        delete server;
        throw Error(
            QString("The folder \"%1\" cannot hold the socket by which a later start of Lockwell reaches this one: %2.")
                .arg(QDir::toNativeSeparators(folder_), reason));
    }
    server_ = server;
    lock_ = std::move(lock);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

// QLockFile tells only that the lock could not be made; a file made the same
// way in the same folder tells the system's reason.
QString SingleInstance::lockProblem() const
{
#ifdef Q_OS_UNIX
    QByteArray probe = QFile::encodeName(QDir(folder_).filePath(name_ + QStringLiteral(".XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return SystemReason(errno);
    const QByteArray contents(64, '\n'); // about as much as a lock file holds
    const int written = static_cast<int>(::write(fd, contents.constData(), contents.size()));
    const int writeError = written < 0 ? errno : 0;
    ::close(fd);
    ::unlink(probe.constData());
    if (writeError != 0)
        return SystemReason(writeError);
    if (written < contents.size())
        return SystemReason(ENOSPC);
#endif
    return QStringLiteral("the lock file \"%1\" could not be made").arg(QDir::toNativeSeparators(lockFilePath()));
}

QString SingleInstance::socketProblem() const
{
#ifdef Q_OS_UNIX
    if (QFile::encodeName(serverName()).size() >= static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        return QStringLiteral("its path is too long for a local socket");
#endif
    QString reason = server_->errorString();
    // Qt names its own function first ("QLocalServer::listen: ...").
    if (const qsizetype colon = reason.indexOf(QLatin1String(": ")); reason.startsWith("QLocalServer") && colon > 0)
        reason = reason.mid(colon + 2);
    return reason;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        auto readRequests = [this, socket, received] {
            received->append(socket->readAll());
            for (qsizetype end = received->indexOf('\n'); end >= 0; end = received->indexOf('\n')) {
                const QByteArray request = received->left(end);
                received->remove(0, end + 1);
                answer(request);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequests(); // what arrived with the connection itself
    }
}

void SingleInstance::answer(const QByteArray& request)
{
    if (request == kShowRequest) {
        emit showRequested();
    } else if (request.startsWith(kOpenRequest)) {
        const auto path =
            QByteArray::fromBase64Encoding(request.mid(kOpenRequest.size()), QByteArray::AbortOnBase64DecodingErrors);
        if (path && !path.decoded.isEmpty())
            emit openRequested(QString::fromUtf8(path.decoded));
        else
            qWarning("Lockwell: a request to open a database came without a readable path");
    } else {
        qWarning("Lockwell: a later start sent a request this one does not know: %s", request.left(40).constData());
    }
}

bool SingleInstance::send(const QByteArray& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::askPrimaryToShow(int timeoutMs)
{
    return send(kShowRequest, timeoutMs);
}

bool SingleInstance::askPrimaryToOpen(const QString& database, int timeoutMs)
{
    return send(kOpenRequest + QFileInfo(database).absoluteFilePath().toUtf8().toBase64(), timeoutMs);
}

} // namespace lw
