#pragma once

#include "base/AtomicFile.h"

#include <QStringList>

namespace lw {

class IniFile;

// The files being written under a temporary name, noted in the settings file
// from before each is made until its write ends, so that the next start
// removes what a killed program left, wherever it wrote (an export on a
// memory stick, say, whose file system has no files without a name).
//
// Section "Writes", key "pending": the start of each temporary name, a full
// path, percent-encoded but for its slashes, separated by blanks; one entry per write under way,
// so two writes of one file are two entries.
class PendingWrites : public TemporaryFileRegistry {
public:
    explicit PendingWrites(IniFile& settings);
    // Lets go of the registry when it is the one installed.
    ~PendingWrites() override;
    PendingWrites(const PendingWrites&) = delete;
    PendingWrites& operator=(const PendingWrites&) = delete;

    // Makes this the registry every AtomicFile tells.
    void install();

    void add(const QString& prefix) override;
    // A note that cannot be taken out stays (with a warning on standard
    // error): the next start finds its write ended and forgets it then.
    void remove(const QString& prefix) noexcept override;

    // At start: removes the temporary files that no live write holds, of
    // every noted write and of the settings file itself, and forgets the
    // notes that no live write holds any more. A note whose folder cannot be
    // seen now (a memory stick taken out) stays for a later start. Throws
    // lw::Error when the settings file cannot be written.
    void RemoveLeftovers();

    // The notes, in the order they were made.
    QStringList noted() const;

private:
    void store(const QStringList& notes);

    IniFile& settings_;
    bool installed_ = false;
};

} // namespace lw
