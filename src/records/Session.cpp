/*
 * Builds the session's parts in member order, then gives the cipher the program's fixed integer
 * key.
 */
#include "Session.h"

#include "store/DatabaseFileCipher.h"

namespace lw {

Session::Session(Services s)
    : cipher_(s.messages), dm_(s.alias, s.messages, view_, flags_),
      database_({s.alias, s.log, cipher_, s.settings, s.sounds, s.messages, s.clock}, view_, dm_)
{
    cipher_.setIntKey(kProgramIntKey);
}

} // namespace lw
