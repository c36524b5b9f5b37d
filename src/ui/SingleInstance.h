#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace lw {

// Keeps one running Lockwell per user. The first instance takes a lock file
// in the user's runtime folder and listens on a local socket beside it; a
// later start finds the lock taken, hands its database to the running one
// (or asks it to come to the front), and ends. A lock or socket left behind
// by a crashed process does not block a start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The name comes from the executable's file name and the user; the
    // folder is the per-user runtime folder (the temporary folder without one).
    explicit SingleInstance(QObject* parent = nullptr);
    // For tests: a chosen name in a chosen folder.
    SingleInstance(const QString& name, const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening. False when another instance
    // holds it. Calling it again once primary answers true. When the folder
    // cannot hold the lock or the socket, throws an Error that names the
    // folder and the system's reason, and holds nothing: the program runs
    // without the guard, and so does the next start.
    bool tryBecomePrimary();
    bool isPrimary() const { return lock_ != nullptr; }

    // From a second instance: asks the primary to show its window. True when
    // the request was delivered. Waits at most timeoutMs for the connection.
    bool askPrimaryToShow(int timeoutMs = 3000);
    // From a second instance: hands the primary a database to open, as a
    // full path (a relative one is taken from this process's current folder).
    bool askPrimaryToOpen(const QString& database, int timeoutMs = 3000);

    QString lockFilePath() const;
    QString serverName() const;

    static QString defaultName();
    static QString defaultFolder();

signals:
    // The primary received a request to come to the front.
    void showRequested();
    // The primary received a database to open, as a full path.
    void openRequested(const QString& database);

private:
    void acceptConnections();
    void answer(const QByteArray& request);
    bool send(const QByteArray& request, int timeoutMs);
    QString lockProblem() const;
    QString socketProblem() const;

    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace lw
