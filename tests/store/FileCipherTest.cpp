/*
 * Tests for the in-place database scrambler. EncryptDatabaseFile and DecryptDatabaseFile run a
 * TCryptFile over one file, go through a temporary file named with the kTemp prefix in the same
 * folder, and end with only the target left. Expected bytes come from scrambled(), which rebuilds
 * them from the shared RandomSeed/RandomBelow generator: a four-byte little-endian header of key
 * word plus integer key, then each data byte raised by one draw. Each test gets a fresh folder, a
 * FakeMessages that records boxes and hands out queued yes/no answers, and a cipher whose integer
 * key SetUp sets to kProgramIntKey before any run.
 */
#include "base/Error.h"
#include "store/DatabaseFileCipher.h"
#include "store/RandomGenerator.h"
#include "store/TCryptFile.h"
#include "support/FakeMessages.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace lw;

namespace {

// Prefix of the cipher's temporary file; noTemporaryLeft matches it followed by anything, so
// suffixed temporaries count as leftovers too.
const QString kTemp = QStringLiteral("___.~--");
const QString kDb = QStringLiteral("db.pdb");

// Reads four characters as a little-endian word, the form the header stores: "abcd" gives
// 0x64636261, as in the header table below.
quint32 keyWordOf(const char (&text)[5])
{
    return qFromLittleEndian<quint32>(text);
}

// The scrambled form built byte by byte from the generator.
QByteArray scrambled(QByteArray plain, quint32 keyWord, qint32 intKey = kProgramIntKey)
{
    // Reseeding with the key word makes the expected bytes depend on keyWord alone, and leaves
    // RandomSeed just after the last byte's draw.
    RandomSeed = keyWord;
    for (auto& c : plain)
        c = char(uchar(c) + RandomBelow(10));
    char header[4];
    // The key word and integer key are added as unsigned, so overflow wraps; a different intKey
    // yields a header the fixture's cipher does not accept.
    qToLittleEndian<quint32>(keyWord + quint32(intKey), header);
    return QByteArray(header, 4) + plain;
}

// Each test starts from an empty temporary folder, no recorded boxes and a cipher keyed with
// kProgramIntKey.
class FileCipherTest : public ::testing::Test {
protected:
    // The header is built with the integer key, so it must be set before any run.
    void SetUp() override { cipher.setIntKey(kProgramIntKey); }
    QString db() const { return dir.file(kDb); }
    // No temporary file of the cipher is left in the folder.
    bool noTemporaryLeft() const { return QDir(dir.path()).entryList({kTemp + "*"}, QDir::Files).isEmpty(); }

    test::TempDir dir;
    test::FakeMessages messages;
    // Declared after messages because it is constructed with a reference to it, and members are
    // built in declaration order.
    TCryptFile cipher{messages};
};

} // namespace

TEST_F(FileCipherTest, ScramblesAKnownVector)
{
    dir.write(kDb, "Lockwell");
    EncryptDatabaseFile(cipher, "abcdefg", db());
    // Twelve bytes: the four-byte header, then the eight data bytes.
    EXPECT_EQ(dir.read(kDb).toHex(), "82f813684f746b6d7968706c");
    // Only the first four characters of the password reach the cipher, so "abcd" undoes a run
    // keyed with "abcdefg".
    DecryptDatabaseFile(cipher, "abcd", db());
    EXPECT_EQ(dir.read(kDb), "Lockwell");
    EXPECT_TRUE(noTemporaryLeft());
    EXPECT_TRUE(messages.boxes.empty());
}

// The parameter is the size in bytes of the file to scramble.
class FileCipherRoundTrip : public FileCipherTest, public testing::WithParamInterface<int> { };

TEST_P(FileCipherRoundTrip, ScramblesInPlaceAndBack)
{
    const QByteArray plain = test::randomBytes(GetParam(), 3);
    dir.write(kDb, plain);

    // The shared generator is left where the run's last byte left it: seeded
    // with the key word and advanced once per data byte, no more.
    RandomSeed = 12345;
    // RandomSeed is set to an unrelated value first, so the check below shows the run reseeds
    // instead of continuing from earlier state.
    EncryptDatabaseFile(cipher, "Secret", db());
    // Read before scrambled(), which reseeds the same shared generator and would overwrite it.
    const quint32 afterEncrypt = RandomSeed;
    const QByteArray expected = scrambled(plain, keyWordOf("Secr"));
    const quint32 stateAfterLastByte = RandomSeed;
    EXPECT_EQ(dir.read(kDb), expected);
    EXPECT_EQ(afterEncrypt, stateAfterLastByte);
    EXPECT_TRUE(noTemporaryLeft());

    // Reset again so decryption is also shown to reseed from the key word and take one draw per
    // byte.
    RandomSeed = 12345;
    DecryptDatabaseFile(cipher, "Secret", db());
    EXPECT_EQ(RandomSeed, stateAfterLastByte);
    EXPECT_EQ(dir.read(kDb), plain);
    EXPECT_TRUE(noTemporaryLeft());
}

// Empty and one-byte files, sizes on either side of 16384, and one large file.
INSTANTIATE_TEST_SUITE_P(Sizes, FileCipherRoundTrip, testing::Values(0, 1, 16383, 16384, 16385, 100000));

TEST_F(FileCipherTest, HeaderCarriesTheKeyWordOfTheKeyText)
{
    struct Case {
        QString password;
        quint32 keyWord;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 0x6261}, // padded with zero bytes
        {"abcd", 0x64636261},
        {QString::fromUtf8("\u00e9\u20acxy"), 0x797880e9}, // Windows-1252 bytes
        {QString::fromLatin1("a\0cd", 4), 0x61}, // stops at code 0
    };
    for (const Case& c : cases) {
        // An empty file makes the output just the header.
        dir.write(kDb, "");
        cipher.setInfile(db());
        cipher.setOutfile(db());
        cipher.setPassword(c.password);
        cipher.Encrypt();
        EXPECT_EQ(qFromLittleEndian<quint32>(dir.read(kDb).constData()), c.keyWord + quint32(kProgramIntKey))
            << c.password.toStdString();
        // With no data bytes there are no draws, so the generator still holds the seed, the key
        // word itself.
        EXPECT_EQ(RandomSeed, c.keyWord);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FileCipherTest, KeyTextIsTheFirstFourCharactersPaddedWithCodeZero)
{
    EXPECT_EQ(KeyText(""), QString(4, QChar(0)));
    EXPECT_EQ(KeyText("ab"), QString::fromLatin1("ab\0\0", 4));
    EXPECT_EQ(KeyText("abcdefgh"), "abcd");
}

TEST_F(FileCipherTest, PasswordsSharingFourCharactersDescrambleEachOther)
{
    const QByteArray plain = test::randomBytes(20000, 5);
    dir.write(kDb, plain);
    // Both passwords start with "secr", the only part that reaches the cipher.
    EncryptDatabaseFile(cipher, "secret-one", db());
    DecryptDatabaseFile(cipher, "secretary", db());
    EXPECT_EQ(dir.read(kDb), plain);
}

TEST_F(FileCipherTest, DoubleScramblingNeedsTwoDescramblings)
{
    const QByteArray plain = test::randomBytes(5000, 6);
    dir.write(kDb, plain);
    EncryptDatabaseFile(cipher, "pass", db());
    EncryptDatabaseFile(cipher, "pass", db());
    // Encryption does not look for an existing header: the second run scrambles the first run's
    // output, header included, as plain data.
    EXPECT_EQ(dir.read(kDb), scrambled(scrambled(plain, keyWordOf("pass")), keyWordOf("pass")));
    // Each decryption strips exactly one layer.
    DecryptDatabaseFile(cipher, "pass", db());
    EXPECT_EQ(dir.read(kDb), scrambled(plain, keyWordOf("pass")));
    DecryptDatabaseFile(cipher, "pass", db());
    EXPECT_EQ(dir.read(kDb), plain);
}

// Decryption rewrites a file only when its first four bytes match this key word and integer key;
// otherwise the content stays byte for byte.
TEST_F(FileCipherTest, DescramblingAFileWithoutOurHeaderChangesNothing)
{
    const QByteArray plain = test::randomBytes(5000, 8);
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"plain file", plain},
        {"other key text", scrambled(plain, keyWordOf("abce"))},
        {"other integer key", scrambled(plain, keyWordOf("abcd"), 12345)},
        {"shorter than a header", "\x82\xf8\x13"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        dir.write(kDb, c.content);
        DecryptDatabaseFile(cipher, "abcd", db());
        EXPECT_EQ(dir.read(kDb), c.content) << c.what;
        EXPECT_TRUE(noTemporaryLeft()) << c.what;
    }
}

TEST_F(FileCipherTest, ReplacesATemporaryFileLeftByAnEarlierRun)
{
    // A stale temporary 50000 bytes long; the result must not keep its tail after the five
    // scrambled bytes.
    dir.write(kTemp, test::randomBytes(50000, 9));
    dir.write(kDb, "short");
    EncryptDatabaseFile(cipher, "abcd", db());
    EXPECT_EQ(dir.read(kDb), scrambled("short", keyWordOf("abcd")));
    EXPECT_TRUE(noTemporaryLeft());
}

TEST_F(FileCipherTest, LeavesTheTemporaryFileOfARunInAnotherProcessAlone)
{
    // Another process is scrambling a database of this folder right now: its
    // temporary file is open and locked.
    dir.write(kTemp, "another database, half written");
    // The descriptor and its exclusive flock stay held until the close at the end of the test.
    const int other = ::open(QFile::encodeName(dir.file(kTemp)).constData(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    dir.write(kDb, "short");
    EncryptDatabaseFile(cipher, "abcd", db());
    DecryptDatabaseFile(cipher, "abcd", db());
    EXPECT_EQ(dir.read(kDb), "short");
    EXPECT_EQ(dir.read(kTemp), "another database, half written");
    // Only the database and the locked temporary remain, so the runs used other temporary names
    // and removed them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    ::close(other);
}

TEST_F(FileCipherTest, KeepsThePermissionsOfTheFile)
{
    dir.write(kDb, "data");
    ASSERT_TRUE(QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const auto before = QFile::permissions(db());
    EncryptDatabaseFile(cipher, "abcd", db());
    EXPECT_EQ(QFile::permissions(db()), before);
}

TEST_F(FileCipherTest, SettersRefuseInvalidValuesAndKeepTheOldOnes)
{
    cipher.setPassword("ab");
    // Accepted; only 0 and -1 are refused among these values.
    cipher.setIntKey(-2);
    cipher.setPassword("abcde");
    cipher.setIntKey(0);
    cipher.setIntKey(-1);
    EXPECT_EQ(cipher.Password(), "ab");
    EXPECT_EQ(cipher.IntKey(), -2);
    // One box each for the five-character password, 0 and -1.
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[0].kind, "plain");
    EXPECT_EQ(messages.texts(), QStringList({"Max. length 4 characters", "Value not allowed", "Value not allowed"}));
}

// The parameter is the answer given to the overwrite question.
class FileCipherOverwrite : public FileCipherTest, public testing::WithParamInterface<bool> { };

TEST_P(FileCipherOverwrite, AsksBeforeReplacingAnotherFile)
{
    const bool yes = GetParam();
    dir.write("in.bin", "plain text");
    dir.write("out.bin", "old");
    cipher.setInfile(dir.file("in.bin"));
    cipher.setOutfile(dir.file("out.bin"));
    cipher.setPassword("abcd");
    // Queued before Encrypt, because the question is asked during the run.
    messages.queueAnswer(yes);
    cipher.Encrypt();

    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, "yesno");
    EXPECT_EQ(messages.boxes[0].text,
              "The target file : out.bin\ralready exists.\rAny data will be lost.\r\rProceed ?");
    // On "no" the target keeps its old bytes.
    EXPECT_EQ(dir.read("out.bin"), yes ? scrambled("plain text", keyWordOf("abcd")) : "old");
    EXPECT_EQ(dir.read("in.bin"), "plain text");
    EXPECT_TRUE(noTemporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(Answers, FileCipherOverwrite, testing::Bool());

TEST_F(FileCipherTest, WritesANewTargetWithoutAsking)
{
    dir.write("in.bin", scrambled("plain text", keyWordOf("abcd")));
    cipher.setInfile(dir.file("in.bin"));
    cipher.setOutfile(dir.file("out.bin"));
    cipher.setPassword("abcd");
    cipher.Decrypt();
    EXPECT_EQ(dir.read("out.bin"), "plain text");
    EXPECT_TRUE(messages.boxes.empty());
}

// Encrypted output is 50004 bytes (header plus 50000), so limits 0, 4, 20000 and 50003 stop it at
// various points; decrypted output is 50000, so 49999 stops it one byte short.
TEST_F(FileCipherTest, FailedWriteLeavesTheOriginalComplete)
{
    const QByteArray plain = test::randomBytes(50000, 10);
    const QByteArray scrambledFile = scrambled(plain, keyWordOf("abcd"));
    const struct {
        bool encrypt;
        qint64 limit;
    } cases[] = {
        {true, 0}, {true, 4}, {true, 20000}, {true, 50003}, {false, 0}, {false, 16384}, {false, 49999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.encrypt ? "encrypt" : "decrypt") << " limit " << c.limit);
        const QByteArray original = c.encrypt ? plain : scrambledFile;
        dir.write(kDb, original);
        try {
            // The limit is scoped inside the try, so it is lifted before the file is read back.
            test::FileSizeLimit full(c.limit);
            c.encrypt ? EncryptDatabaseFile(cipher, "abcd", db()) : DecryptDatabaseFile(cipher, "abcd", db());
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("The disk is full")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(db())) << e.message().toStdString();
        }
        EXPECT_EQ(dir.read(kDb), original);
        // A failed run still removes its temporary.
        EXPECT_TRUE(noTemporaryLeft());
    }
}

TEST_F(FileCipherTest, MissingFileIsAnErrorAndCreatesNothing)
{
    EXPECT_THROW(EncryptDatabaseFile(cipher, "abcd", db()), Error);
    EXPECT_THROW(DecryptDatabaseFile(cipher, "abcd", db()), Error);
    EXPECT_TRUE(noTemporaryLeft());
    // Neither run creates the missing file.
    EXPECT_FALSE(dir.exists(kDb));
}

TEST_F(FileCipherTest, RefusesToTransformTheTemporaryFileInPlace)
{
    dir.write(kTemp, "content");
    // The temporary name itself is refused as a target, and its content stays.
    EXPECT_THROW(EncryptDatabaseFile(cipher, "abcd", dir.file(kTemp)), Error);
    EXPECT_EQ(dir.read(kTemp), "content");
}
