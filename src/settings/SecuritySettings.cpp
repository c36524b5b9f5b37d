/*
 * Reads and writes the clipboard delay, the lock delay and the lock-with-desktop switch in section
 * "Options". The delays are clamped on read only; writes store the given value as it is.
 */
#include "SecuritySettings.h"

#include "IniFile.h"

#include <algorithm>

namespace lw {
namespace {

const QString kSection = QStringLiteral("Options");
const QString kClipboardKey = QStringLiteral("clipboardseconds");
const QString kLockKey = QStringLiteral("locktime");
const QString kDesktopKey = QStringLiteral("lockwithdesktop");

int readDelay(const IniFile& settings, const QString& key, int def, int highest)
{
    const int value = settings.readInt(kSection, key, def);
    // A negative value falls back to the default and a larger one is capped: clipboardseconds -1
    // reads as 10 and 7200 as 3600, while locktime 2000 reads as 1440.
    return value < 0 ? def : std::min(value, highest);
}

} // namespace

int ReadClipboardSeconds(const IniFile& settings)
{
    return readDelay(settings, kClipboardKey, kClipboardSecondsDefault, kClipboardSecondsHighest);
}

void WriteClipboardSeconds(IniFile& settings, int seconds)
{
    settings.writeInt(kSection, kClipboardKey, seconds);
}

int ReadLockMinutes(const IniFile& settings)
{
    return readDelay(settings, kLockKey, kLockMinutesDefault, kLockMinutesHighest);
}

void WriteLockMinutes(IniFile& settings, int minutes)
{
    settings.writeInt(kSection, kLockKey, minutes);
}

bool ReadLockWithDesktop(const IniFile& settings)
{
    return settings.readBool(kSection, kDesktopKey, true);
}

void WriteLockWithDesktop(IniFile& settings, bool on)
{
    settings.writeBool(kSection, kDesktopKey, on);
}

} // namespace lw
