#pragma once

#include "base/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace lw {

// A breach file that cannot be used: missing, unreadable, empty, not a list
// of "HASH:COUNT" lines, or not in order of the hashes.
class BreachFileError : public Error {
public:
    using Error::Error;
};

// A Pwned Passwords file: lines "HASH:COUNT", the SHA-1 of a password in 40
// upper-case hexadecimal digits and how often it was seen in breaches, in
// order of the hashes, with LF or CR LF line ends. The real file is tens of
// gigabytes, so it is mapped into memory and searched in place, never read
// whole: a lookup touches only the pages its probes fall on.
//
// A file that is not such a list shows itself while it is searched (a line
// that does not parse, or a probe out of order); the lookup then throws
// BreachFileError with the reason.
class BreachFile {
public:
    // Throws BreachFileError when the file cannot be opened or mapped, is
    // empty, or its first line is not a "HASH:COUNT" line.
    explicit BreachFile(const QString& path);
    BreachFile(const BreachFile&) = delete;
    BreachFile& operator=(const BreachFile&) = delete;

    const QString& path() const { return path_; }

    // How often the hash (40 upper-case hexadecimal digits) was seen, or
    // nothing when the file does not hold it.
    std::optional<quint64> count(const QByteArray& hash) const;

private:
    struct Line {
        qint64 start = 0;
        qint64 next = 0; // the start of the next line
        QByteArrayView hash;
        quint64 count = 0;
    };
    Line lineAt(qint64 start) const;
    qint64 lineStartBefore(qint64 pos, qint64 floor) const;
    [[noreturn]] void refuse(const QString& reason) const;

    QString path_;
    QFile file_;
    const char* data_ = nullptr;
    qint64 size_ = 0;
};

} // namespace lw
