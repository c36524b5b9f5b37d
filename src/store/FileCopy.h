#pragma once

#include <QString>
#include <functional>

namespace lw {

// The outcome of a copy: whether it succeeded, and the text the user is
// shown: "<size> bytes copied", or what went wrong.
struct CopyResult {
    bool ok = false;
    QString text;
};

// Copies source over target. The copy goes to a temporary
// file beside the target that replaces it only when complete and synced, so a
// failed copy leaves any old target as it was. The target gets the source's
// modification time and the owner's permissions of the source only.
// `beforeReplace`, when given, runs once the copy is complete, right before it
// takes the target's name; when it throws lw::Error the target stays as it
// was and the copy fails.
CopyResult CopyFileChecked(const QString& source, const QString& target,
                           const std::function<void()>& beforeReplace = {});

} // namespace lw
