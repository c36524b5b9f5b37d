/*
 * Keeps, in the settings file, one percent-encoded note per temporary-file prefix that an
 * AtomicFile write uses, and clears old temporaries. install makes this object the process-wide
 * registry, so add and remove are called around each write. Each of those calls reads the whole
 * key, edits the list and writes it back. RemoveLeftovers prunes both the dead files and their
 * notes.
 */
#include "PendingWrites.h"

#include "IniFile.h"
#include "base/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QtGlobal>

namespace lw {
namespace {

const QString kSection = QStringLiteral("Writes");
const QString kKey = QStringLiteral("pending");

// The settings file's own temporary names: its writes are never noted.
QString ownPrefixOf(const QString& settingsPath)
{
    return QFileInfo(settingsPath).fileName() + QStringLiteral(".~");
}

} // namespace

PendingWrites::PendingWrites(IniFile& settings) : settings_(settings)
{
}

PendingWrites::~PendingWrites()
{
    if (installed_)
        SetTemporaryFileRegistry(nullptr);
}

void PendingWrites::install()
{
    SetTemporaryFileRegistry(this);
    installed_ = true;
}

QStringList PendingWrites::noted() const
{
    QStringList notes;
    // Entries are percent-encoded, so a blank inside a path arrives as %20 and only the real
    // separators split. An empty or missing key gives no notes.
    const QString text = settings_.readString(kSection, kKey, QString());
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        notes << QUrl::fromPercentEncoding(entry.toLatin1());
    return notes;
}

void PendingWrites::store(const QStringList& notes)
{
    QStringList entries;
    for (const QString& note : notes)
        entries << QString::fromLatin1(QUrl::toPercentEncoding(note, "/"));
    settings_.writeString(kSection, kKey, entries.join(QLatin1Char(' ')));
}

void PendingWrites::add(const QString& prefix)
{
    QStringList notes = noted();
    notes << prefix;
    store(notes);
}

void PendingWrites::remove(const QString& prefix) noexcept
{
    try {
        QStringList notes = noted();
        // removeOne drops only the first equal entry, so a second write of the same prefix still
        // under way keeps its own note. Nothing is written when the prefix was not noted.
        if (notes.removeOne(prefix))
            store(notes);
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

void PendingWrites::RemoveLeftovers()
{
    const QFileInfo settingsFile(settings_.path());
    RemoveDeadTemporaries(settingsFile.absolutePath(), ownPrefixOf(settings_.path()));

    const QStringList notes = noted();
    QSet<QString> ended;
    // Each distinct prefix is scanned once. A prefix whose folder is missing is never marked
    // ended, so it stays noted.
    for (const QString& prefix : QSet<QString>(notes.begin(), notes.end())) {
        const QFileInfo info(prefix);
        if (info.absoluteDir().exists() && RemoveDeadTemporaries(info.absolutePath(), info.fileName()) == 0)
            ended.insert(prefix);
    }
    QStringList kept;
    for (const QString& prefix : notes)
        if (!ended.contains(prefix))
            kept << prefix;
    // The settings are rewritten only when a note was dropped.
    if (kept != notes)
        store(kept);
}

} // namespace lw
