#pragma once

#include "EditFlags.h"
#include "TDM.h"
#include "store/DatabaseSession.h"
#include "store/SessionSignals.h"
#include "store/TCryptFile.h"

namespace lw {

class AccessLog;
class AliasStore;
class Clock;
class IniFile;
class Messages;
class SoundPlayer;

// Everything that holds the open database: the file cipher, the open/close
// sequence, the data module and the editing flags, with the signals a window
// follows. Built once at start-up by the program and handed to its front
// end, which it outlives.
class Session {
public:
    struct Services {
        AliasStore& alias;
        AccessLog& log;
        IniFile& settings;
        SoundPlayer& sounds;
        Messages& messages;
        const Clock& clock;
    };

    explicit Session(Services services);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // What opening, closing and the data module's rules show, as signals.
    SessionSignals& view() { return view_; }
    TCryptFile& cipher() { return cipher_; }
    EditFlags& flags() { return flags_; }
    TDM& DM() { return dm_; }
    DatabaseSession& database() { return database_; }

private:
    SessionSignals view_;
    TCryptFile cipher_;
    EditFlags flags_;
    TDM dm_;
    DatabaseSession database_;
};

} // namespace lw
