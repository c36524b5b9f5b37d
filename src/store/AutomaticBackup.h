#pragma once

#include "base/FileIdentity.h"
#include "interfaces/Messages.h"
#include "settings/IniFile.h"
#include "store/AliasStore.h"

namespace lw {

// Run at every program close: while backups are on ("mode" "Yes" in section
// "Backup"), counts the closes and at every "interval"-th copies the database
// file into the backup folder "dir", reporting through message boxes.
// When `closedFile` is known (the file this program's last close left under
// the database's name), a different file found there, one another program
// put in its place, is not copied: the backup stays as it was, and the count
// stays due.
void RunAutomaticBackup(IniFile& settings, const AliasStore& aliases, Messages& messages,
                        const FileIdentity& closedFile = {});

} // namespace lw
