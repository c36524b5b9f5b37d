#pragma once

#include <QString>

namespace lw {

// Whether `password` is the key of the encrypted database file at `path`,
// judged by the authentication codes of the pages after the first one. The
// engine reads the first page before any other and refuses a file whose
// first page fails its check exactly as it refuses a wrong password; this
// tells the two apart. It derives the key once more (`kdfIterations`, as the
// file was written), so it is for a refusal, never for an unlock that goes
// through. False when the file has no page but the first, or cannot be read.
bool PasswordFitsLaterPages(const QString& path, const QString& password, int kdfIterations);

} // namespace lw
