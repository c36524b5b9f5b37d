// Mutated settings files and mutated or truncated database files, from fixed
// seeds: no crash, no hang, and no database file changed on disk except by
// the cipher's own step (descrambling a file whose header matches the key).
#include "FaultBench.h"

#include "base/Error.h"
#include "settings/IniFile.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Connection.h"
#include "store/DatabaseFileCipher.h"
#include "store/DatabaseSession.h"
#include "store/Schema.h"
#include "store/TCryptFile.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FakeSounds.h"
#include "support/KeyDerivation.h"
#include "support/RecordingHooks.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lw;

namespace {

constexpr int kCases = 1000;
// A case that takes longer than this ends the test (SIGALRM): a hang.
constexpr unsigned kSecondsPerCase = 10;

// Fails the case when it outlives the time limit.
struct Watchdog {
    // Each case arms a fresh ten-second alarm. If it fires, SIGALRM's default action ends the
    // whole test process, which is how a hang shows up. The destructor's `alarm(0)` disarms it so
    // that it cannot fire during the next case.
    Watchdog() { ::alarm(kSecondsPerCase); }
    ~Watchdog() { ::alarm(0); }
};

// The seed chooses both the kind of damage (`seed % 9`) and the random stream, so a given seed
// always yields the same bytes. For example, seed 10 gives 10 % 9 = 1, a cut at a random offset.
// The input is taken by value and the damaged copy is returned.
QByteArray mutate(QByteArray bytes, quint32 seed, qsizetype pageSize)
{
    QRandomGenerator g(seed);
    // On an empty array this returns 0 instead of calling `bounded(0)`, so every case below also
    // copes with input that is already empty.
    auto pos = [&] { return bytes.isEmpty() ? 0 : qsizetype(g.bounded(int(bytes.size()))); };
    switch (seed % 9) {
    case 0: // a few bytes flipped
        // Flips 1 to 16 bytes, stopping early if the array is empty.
        for (int i = 0, n = 1 + g.bounded(16); i < n && !bytes.isEmpty(); ++i)
            bytes[pos()] = char(g.bounded(256));
        break;
    case 1: // cut anywhere
        bytes.truncate(pos());
        break;
    case 2: // cut at a page boundary, header or not
        // For a 4096-byte file with 1024-byte pages, the multiplier runs from 0 to 4, so the cut
        // falls at 0, 1024, …, 4096. Seed bit 16 adds 4 bytes so that the first bytes of the
        // following page survive. `qMin` keeps the cut within the file.
        bytes.truncate(
            qMin(bytes.size(), pageSize * g.bounded(int(bytes.size() / pageSize + 1)) + (seed & 16 ? 4 : 0)));
        break;
    case 3: { // a run of zeros
        const qsizetype at = pos();
        // The count replaced is capped at what lies past `at`, but the number of zeros is drawn
        // separately, so the file may grow or shrink.
        bytes.replace(at, qMin<qsizetype>(g.bounded(3000), bytes.size() - at), QByteArray(g.bounded(3000), '\0'));
        break;
    }
    case 4: { // a run of noise
        const qsizetype at = pos();
        for (qsizetype i = at, end = qMin(bytes.size(), at + g.bounded(5000)); i < end; ++i)
            bytes[i] = char(g.bounded(256));
        break;
    }
    case 5: // noise appended
        for (int i = 0, n = g.bounded(9000); i < n; ++i)
            bytes += char(g.bounded(256));
        break;
    case 6: { // two pages swapped
        // With fewer than two whole pages nothing happens. `a` and `b` may be equal, and then the
        // bytes stay the same.
        const qsizetype pages = bytes.size() / pageSize;
        if (pages >= 2) {
            const qsizetype a = g.bounded(int(pages)) * pageSize, b = g.bounded(int(pages)) * pageSize;
            const QByteArray pa = bytes.mid(a, pageSize);
            bytes.replace(a, pageSize, bytes.mid(b, pageSize));
            bytes.replace(b, pageSize, pa);
        }
        break;
    }
    case 7: // a byte removed or doubled
        if (!bytes.isEmpty()) {
            const qsizetype at = pos();
            // Seed bit 32 chooses between dropping the byte at `at` and inserting a second copy of
            // it.
            seed & 32 ? bytes.remove(at, 1) : bytes.insert(at, bytes[at]);
        }
        break;
    // This is `seed % 9 == 8`: each of the first four bytes has an even chance of being replaced.
    default: // the first bytes only touched
        for (int i = 0; i < 4 && i < bytes.size(); ++i)
            if (g.bounded(2))
                bytes[i] = char(g.bounded(256));
        break;
    }
    return bytes;
}

// A file that cannot be opened reads as an empty array, so a vanished file compares equal to an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed `ASSERT` here returns only from `writeAll`, so the calling loop goes on with whatever
// the file holds.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// CRLF lines in several sections. `[Backup] count=2` is the line the test rewrites to 7.
const QByteArray kSettings =
    "[Options]\r\nautocase=1\r\nmaximized=0\r\nscreenpos=1\r\nscreenleft=10\r\n"
    "screentop=20\r\nscreenwidth=800\r\nscreenheight=600\r\nwarn=0\r\nEditing=1\r\n"
    "[ExpireOptions]\r\nremind=0\r\n[SoundOptions]\r\nbuttons=1\r\naccess=1\r\n"
    "[Generator]\r\nEasy=1\r\nLength=12\r\nCase=2\r\nLetter=1\r\nNumber=1\r\nSpecial=0\r\n"
    "[PrintOptions]\r\ntitle=My accounts\r\ndate=1\r\none=1\r\ntype=0\r\nconcise=0\r\n"
    "[SearchOptions]\r\nindex=2\r\n[SearchDir]\r\ndir=/home/ann\r\n"
    "[Backup]\r\ndir=/home/ann/backup\r\nmode=YES\r\ninterval=3\r\ncount=2\r\nConfirmation=1\r\n";

TEST(MutatedInput, SettingsFilesNeverCrashHangOrLoseALine)
{
    test::TempDir dir;
    const QString path = dir.file("lw.ini");
    int survived = 0;
    qint64 lost = 0;
    for (quint32 seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE(seed);
        QByteArray bytes = mutate(kSettings, seed, 64);
        // Every 50th seed gets 2 << 20 = 2,097,152 copies of one digit appended; seed 50, for
        // instance, appends '0' characters.
        if (seed % 50 == 0) // now and then a huge one
            bytes += QByteArray(2 << 20, char('0' + seed % 10));
        writeAll(path, bytes);
        Watchdog watchdog;
        IniFile ini(path);
        for (const char* key : {"screenleft", "screentop", "screenwidth", "screenheight", "maximized"})
            ini.readInt("Options", key, 0);
        for (const char* key : {"dir", "mode", "interval", "count"})
            ini.readString("Backup", key, "ERROR");
        bool wrote = true;
        // If the write throws `Error`, the file must still be byte for byte what was written
        // before it; otherwise the value must read back as 7.
        try {
            ini.writeInt("Backup", "count", 7);
        } catch (const Error&) {
            wrote = false;
        }
        const QByteArray after = readAll(path);
        if (!wrote) {
            EXPECT_EQ(after, bytes);
            lost += after == bytes ? 0 : bytes.size();
            survived += after == bytes;
            continue;
        }
        EXPECT_EQ(ini.readInt("Backup", "count", -1), 7);
        // Every line but the one rewritten is still there.
        const QList<QByteArray> was = bytes.split('\n'), now = after.split('\n');
        qint64 missing = 0;
        int missingLines = 0;
        for (const QByteArray& line : was)
            if (!now.contains(line)) {
                ++missingLines;
                missing += line.size();
            }
        EXPECT_LE(missingLines, 1) << "lines lost";
        // Bytes count as lost only when more than one line is gone.
        lost += missingLines > 1 ? missing : 0;
        survived += missingLines <= 1;
    }
    test::PrintFigures("MutatedInput/lw.ini", kCases, survived, 0, 0, lost);
    EXPECT_EQ(lost, 0);
}

TEST(MutatedInput, SettingsThatAreNoRegularFileAreReadAsEmpty)
{
    test::TempDir dir;
    const QString path = dir.file("lw.ini");
    // A FIFO with no writer blocks a plain open or read. The watchdog turns such a block into a
    // failure, and the default 640 must come back.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        Watchdog watchdog;
        EXPECT_EQ(IniFile(path).readInt("Options", "screenwidth", 640), 640);
    }
    QFile::remove(path);
    // A symbolic link to /dev/zero gives endless zeros, so a reader that reads to the end never
    // finishes.
    ASSERT_TRUE(QFile::link("/dev/zero", path));
    {
        Watchdog watchdog;
        EXPECT_EQ(IniFile(path).readInt("Options", "screenwidth", 640), 640);
    }
}

TEST(MutatedInput, DatabaseFilesNeverCrashHangOrChangeBeyondTheCipher)
{
    lw::test::SetKdfIterations(4000);
    test::TempDir dir;
    test::FakeMessages quiet;
    TCryptFile cipher(quiet);
    cipher.setIntKey(kProgramIntKey);

    // A small database, plain and scrambled.
    const QString original = dir.file("original.pdb");
    CreatePasswordDatabase(original, "secret1", true);
    {
        auto db = Connection::open(original, "secret1");
        // Forty rows with 300-character notes spread the file over many 1024-byte pages, so the
        // page cuts and page swaps have pages to work on.
        for (int i = 0; i < 40; ++i)
            db->exec(QString("INSERT INTO Passwords (GroupID, Description, Notes) VALUES (1, 'a%1', '%2');")
                         .arg(i)
                         .arg(QString(300, QChar('n'))));
    }
    const QByteArray plain = readAll(original);
    // The database is scrambled in place, which is why the plain bytes are read first.
    EncryptDatabaseFile(cipher, "secret1", original);
    const QByteArray scrambled = readAll(original);

    const QString path = dir.file("Family.pdb");
    const QString copy = dir.file("copy/Family.pdb");
    QDir(dir.path()).mkdir("copy");
    int survived = 0, opened = 0;
    qint64 lost = 0;
    for (quint32 seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE(seed);
        // Odd seeds damage the scrambled file and even seeds the plain one, both with 1024-byte
        // pages.
        const QByteArray bytes = mutate(seed % 2 ? scrambled : plain, seed, 1024);
        // What the cipher's own step makes of it: descrambled when the header
        // matches the key, else the file as it is.
        writeAll(copy, bytes);
        // Descrambling a separate copy gives the one other result the session may leave on disk,
        // without touching `path`.
        DecryptDatabaseFile(cipher, "secret1", copy);
        const QByteArray descrambled = readAll(copy);

        writeAll(path, bytes);
        Watchdog watchdog;
        test::FakeMessages boxes;
        test::FakeClock clock;
        test::FakeSounds sounds;
        test::RecordingHooks hooks;
        AliasStore alias(dir.path());
        alias.SetDatabasePath(path);
        AccessLog log(dir.path(), alias, clock, LogSeparators{});
        IniFile settings(dir.file("lw.ini"));
        DatabaseSession session({alias, log, cipher, settings, sounds, boxes, clock}, hooks, hooks);
        bool open = false;
        // `SilentAbort` marks a refused open. Any other exception leaves the test and fails it.
        try {
            session.OpenDatabase("secret1");
            open = true;
        } catch (const SilentAbort&) {
        }
        const QByteArray after = readAll(path);
        const bool unchanged = after == bytes || after == descrambled;
        EXPECT_TRUE(unchanged) << (open ? "opened" : "refused");
        // A damaged file opened with its password is named as damaged; no
        // other box comes up.
        for (const auto& box : boxes.boxes)
            EXPECT_TRUE(box.text.startsWith(QString("The database \"%1\" looks damaged").arg(path)))
                << box.text.toStdString();
        lost += unchanged ? 0 : bytes.size();
        survived += unchanged;
        if (open) {
            ++opened;
            try {
                // Closing a damaged database may throw while it saves; the file was already
                // checked above, so the case goes on.
                session.CloseDatabase();
            } catch (const std::exception&) {
                // A damaged page met while saving: the close stops, as it should.
            }
        }
        // The log is removed so that each case starts without the access lines of the cases before
        // it.
        QFile::remove(dir.file("Log.txt"));
    }
    std::printf("MUTATED DATABASES %d cases, %d still opened\n", kCases, opened);
    test::PrintFigures("MutatedInput/database", kCases, survived, 0, 0, lost);
    EXPECT_EQ(lost, 0);
}

} // namespace
