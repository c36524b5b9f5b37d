#include "Compaction.h"

#include "BusyHook.h"
#include "Connection.h"
#include "FileLock.h"
#include "Schema.h"
#include "TCryptFile.h"
#include "base/AtomicFile.h"

#include <QFileInfo>

namespace lw {

void CompactDatabase(const QString& path, const QString& password, FileLock* lock)
{
    CompactDatabase(Connection::open(path, password), lock);
}

void CompactDatabase(std::unique_ptr<Connection> db, FileLock* lock)
{
    BusyScope busy;
    const QString path = db->path();
    // Only the file this connection opened is replaced; one that another
    // program put under the name is never copied or replaced.
    const FileIdentity file = db->fileIdentity();
    RequireSameFile(path, file);
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    AtomicFile temp(path, folder + QLatin1String(kCompactionFileName));
    temp.openNamed(); // the engine writes it by its name
    // The old file is read once, by the export, which authenticates every
    // page it reads; the copy is checked before it takes the file's place.
    // The disk writes the copy while it is checked, so that the sync at the
    // commit has little left to wait for.
    db->exportCopy(temp.tempPath(), ExpireIndexStatement(QStringLiteral("compacted")), [&] { temp.handToDisk(); });
    db.reset();
    processPendingEvents();
    temp.commit([&] { RequireSameFile(path, file); });
    if (lock)
        lock->adopt(temp.releaseHandle());
}

void RemoveLeftoverFiles(const QString& databasePath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    RemoveDeadTemporaries(folder, QLatin1String(kCompactionFileName));
    RemoveDeadTemporaries(folder, QLatin1String(kCipherTempName));
}

} // namespace lw
