#include "store/SecretWipe.h"
#include "store/DatabaseFileCipher.h"
#include "store/MasterPassword.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

// The buffer stays allocated (emptied) after a wipe, so it can be read back.
bool allZero(const QChar* begin, qsizetype n)
{
    return std::all_of(begin, begin + n, [](QChar c) { return c.unicode() == 0; });
}

TEST(SecretWipe, OverwritesABufferItHoldsAloneIncludingRoomLeftByALongerValue)
{
    QString text = QString::fromLatin1("correct horse battery staple");
    text.chop(20); // "correct " stays; the rest is still in the buffer
    const QChar* buffer = text.constData();
    const qsizetype room = text.capacity();
    WipeSecret(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.constData(), buffer) << "the zeroed buffer stays with the value";
    EXPECT_TRUE(allZero(buffer, room));

    QByteArray bytes = QByteArray("key bytes");
    const char* raw = bytes.constData();
    const qsizetype size = bytes.size();
    WipeSecret(bytes);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(std::all_of(raw, raw + size, [](char c) { return c == 0; }));
}

TEST(SecretWipe, LeavesABufferOthersShareAndReadOnlyTexts)
{
    const QString kept = QString::fromLatin1("secret1");
    QString copy = kept;
    WipeSecret(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(kept, "secret1");

    QString literal = QStringLiteral("in the program's image");
    WipeSecret(literal);
    EXPECT_TRUE(literal.isEmpty());
    QString none;
    WipeSecret(none);
    EXPECT_TRUE(none.isEmpty());
}

using MasterPasswordCopies = test::SessionFixture;

// The session keeps a copy of its own, so the box the password was typed
// into can be wiped without touching it.
TEST_F(MasterPasswordCopies, TheSessionKeepsItsOwnCopyAndTheTypedOneCanBeWiped)
{
    QString typed = QString::fromLatin1("secret1");
    const QChar* typedBuffer = typed.constData();
    session.OpenDatabase(typed);
    WipeSecret(typed);
    EXPECT_TRUE(allZero(typedBuffer, 7)) << "the typed text shares its buffer with a copy the program keeps";
    EXPECT_EQ(session.CurrentMasterPassword(), "secret1");
    session.CloseDatabase();
    session.OpenDatabase("secret1"); // scrambled at the close with the kept password
    EXPECT_TRUE(session.isOpen());
    session.CloseDatabase();
}

TEST_F(MasterPasswordCopies, AScrambleRunKeepsNoTraceOfItsKeyText)
{
    session.OpenDatabase("secret1");
    session.CloseDatabase();
    EXPECT_TRUE(cipher.Password().isEmpty()) << "the cipher still holds the password's first characters";
    session.OpenDatabase("secret1");
    EXPECT_TRUE(cipher.Password().isEmpty());
    session.CloseDatabase();
}

} // namespace

namespace {

// After a close the session holds the password no more: what stays, when the
// program asks for it, is a check that tells the password from others.
TEST_F(MasterPasswordCopies, AClosedDatabaseLeavesOnlyACheck)
{
    for (const bool keepCheck : {false, true}) {
        SCOPED_TRACE(keepCheck ? "with a check" : "without");
        session.setKeepsCheckAfterClose(keepCheck);
        session.OpenDatabase("secret1");
        EXPECT_TRUE(session.IsMasterPassword("secret1"));
        EXPECT_FALSE(session.IsMasterPassword("Secret1"));
        session.CloseDatabase();
        EXPECT_TRUE(session.CurrentMasterPassword().isEmpty());
        EXPECT_EQ(session.IsMasterPassword("secret1"), keepCheck);
        EXPECT_FALSE(session.IsMasterPassword("secret"));
        // The next close still scrambles with the password of that open.
        session.OpenDatabase("secret1");
        EXPECT_EQ(session.CurrentMasterPassword(), "secret1");
        session.CloseDatabase();
    }
}

TEST(MasterPassword, MatchesExactlyWhileHeldAndAfterwardsByItsHash)
{
    MasterPassword master;
    EXPECT_TRUE(master.matches("")) << "before any password, only the empty text";
    EXPECT_FALSE(master.matches("x"));
    const QString password = QString::fromUtf8("Grüße-1");
    const QStringList others{"", "grüße-1", QString::fromUtf8("Grüße-1 "), QString::fromUtf8("Grüße")};
    for (const bool keepCheck : {true, false}) {
        master.set(password, keepCheck);
        EXPECT_TRUE(master.isHeld());
        EXPECT_EQ(master.text(), password);
        master.forget();
        EXPECT_FALSE(master.isHeld());
        EXPECT_TRUE(master.text().isEmpty());
        EXPECT_EQ(master.matches(password), keepCheck);
        for (const QString& other : others)
            EXPECT_EQ(master.matches(other), !keepCheck && other.isEmpty()) << other.toStdString();
    }
    // A password replaced before its hash was done, and one moved on.
    master.set("first1", true);
    master.set("second2", true);
    MasterPassword moved = std::move(master);
    moved.forget();
    EXPECT_TRUE(moved.matches("second2"));
    EXPECT_FALSE(moved.matches("first1"));
}

} // namespace
