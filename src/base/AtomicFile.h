#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace lw {

// Told of every temporary file an AtomicFile writes under a name, so that
// what a killed program left can be found and removed at its next start.
// A temporary file without a name needs no such care until it gets its name
// right before the rename: the system drops it with the program.
class TemporaryFileRegistry {
public:
    virtual ~TemporaryFileRegistry() = default;
    // A file whose name starts with `prefix` (a full path) is about to be
    // made, or a file without a name is about to get one. Throws lw::Error
    // when it cannot be noted: a write that would have a named file
    // throughout then fails; the short moment before a rename goes ahead.
    virtual void add(const QString& prefix) = 0;
    // That file is gone, or stands in its target's place.
    virtual void remove(const QString& prefix) noexcept = 0;
};

// The registry every AtomicFile tells from now on; none (nullptr) by default.
// It must outlive the writes that told it.
void SetTemporaryFileRegistry(TemporaryFileRegistry* registry);

// Makes every AtomicFile opened from now on use a named temporary file, as
// on a file system without unnamed ones. For tests of that way.
void ForceNamedTemporaryFiles(bool on);

// Writes the new content of a file beside it and puts it in the file's place
// in one step, so that the file is always either the old content or the new
// one, whatever happens on the way.
//
// Where the file system allows, the content is written into a file without a
// name (O_TMPFILE) in the target's folder, which is given a temporary name
// only after it was written and synced, and is then renamed over the target
// at once: a program killed before the end leaves nothing behind. Elsewhere
// the file has its temporary name from the start, and the registry (if one
// is set) is told of it until the write ends; so it is for the moment
// between the link and the rename of a file without a name.
//
// The temporary file is created exclusively (no other process can share its
// name), owner-only, and locked (flock) for as long as this object holds it,
// which tells a clean-up that it is alive. Every write and the final rename is
// checked; a failure throws lw::Error naming the target file and the system's
// reason, and the unfinished temporary file is removed.
class AtomicFile {
public:
    // The temporary file's name starts with `tempPrefix` (a full path); by
    // default with the target's path followed by ".~".
    explicit AtomicFile(QString target, QString tempPrefix = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& target() const { return target_; }
    // The name of the temporary file: the one it has, or, for a file without
    // a name, the one it gets at the commit.
    const QString& tempPath() const { return temp_; }

    // Both remove the dead temporary files of the same prefix first.
    void open();
    // A file under its temporary name from the start, for a writer that
    // takes a path instead of a handle (the database engine).
    void openNamed();
    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

    // The permission bits the file gets instead of the target's own.
    void setMode(unsigned mode) { mode_ = int(mode); }
    // Whether the registry is told of a named temporary file (it is by
    // default). Not for the writes the registry itself makes.
    void setRegistered(bool on) { registered_ = on; }
    int handle() const { return fd_; }
    // Hands what was written so far, by this object or through the file's
    // name, to the disk without waiting, so that the sync at commit waits
    // only for what is written after. A hint: a failure shows at the sync.
    void handToDisk();

    // Syncs the content, gives it the target's permissions (owner-only when the
    // target is new), renames it over the target and syncs the folder.
    // `lastCheck`, when given, runs right before the rename and may throw to
    // keep the target as it is.
    void commit(const std::function<void()>& lastCheck = {});

    // After commit: the open handle of the file now under the target's name,
    // still locked; the caller closes it.
    int releaseHandle();

private:
    [[noreturn]] void fail(const QString& what, int errorNumber) const;
    void removeDeadTemporaries() const;
    bool openUnnamed();
    void createNamed();
    void noteLinkWindow();
    void linkUnderTempName();
    void removeTemp();
    void startWriteback();

    QString target_;
    QString prefix_;
    QString temp_;
    int fd_ = -1;
    int mode_ = -1;
    bool named_ = false; // the file stands under temp_
    bool registered_ = true;
    bool noted_ = false; // the registry holds prefix_ for this file
    bool committed_ = false;
    qint64 written_ = 0;
    qint64 handedToDisk_ = 0;
};

// Removes what a process that ended part way left in `folder`: files named
// `prefix`, or `prefix` and the eight letters or digits of a temporary name
// (after a dot or not), and their "-journal", that no process holds locked. A live writer's
// temporary file is locked and stays; so does any other file. Returns how
// many of those names stay (live writers' files).
int RemoveDeadTemporaries(const QString& folder, const QString& prefix);

// Makes a rename in the folder of `path` durable. Throws lw::Error.
void SyncFolderOf(const QString& path);

} // namespace lw
