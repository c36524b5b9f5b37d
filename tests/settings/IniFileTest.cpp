/*
 * Checks IniFile against a real file in a temporary folder. put writes raw bytes, ini() builds a
 * fresh IniFile over the same path, and contents returns the bytes after a write. Reads fall back
 * to the caller's default for a missing file, section, key or a value that is not a whole integer.
 * Writes change only the line or section they touch and keep the file's line ends and all other
 * bytes. A failing write throws Error and leaves the old file unchanged.
 */
#include "settings/IniFile.h"
#include "base/Error.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace lw;
using lw::test::TempDir;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    IniFile ini() const { return IniFile(dir.file("lw.ini")); }
    void put(const QByteArray& bytes) const { dir.write("lw.ini", bytes); }
    QByteArray contents() const { return dir.read("lw.ini"); }

    TempDir dir;
};

// Holds a comment line, keys in other letter case than the reads use, blanks around "=" and an
// empty line, all of which the write tests expect to survive.
const QByteArray kSample = "; Lockwell settings\n"
                           "[Options]\n"
                           "maximized = 1\n"
                           "WARN=0\n"
                           "\n"
                           "[Generator]\n"
                           "Length=12\n";

// name becomes the test's name suffix. def and expectInt drive readInt, while defBool and
// expectBool drive readBool on the same key.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    int def;
    int expectInt;
    bool defBool;
    bool expectBool;
};

class IniReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> { };

TEST_P(IniReadTest, ReadsValueOrCallersDefault)
{
    const ReadCase& c = GetParam();
    put(c.file);
    EXPECT_EQ(ini().readInt(c.section, c.key, c.def), c.expectInt);
    EXPECT_EQ(ini().readBool(c.section, c.key, c.defBool), c.expectBool);
}

// readBool is true for any nonzero integer and gives the default for words such as yes or true.
// Trailing garbage or an empty value also gives the default. The first of two keys wins. NUL bytes
// hide the key, a byte order mark is skipped, and a line just under 1 MiB does not stop the key
// after it from being read.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(ReadCase{"NamesIgnoreCase", kSample, "options", "MAXIMIZED", 7, 1, false, true},
                      ReadCase{"TwoIsTrue", "[A]\nk=2\n", "A", "k", 7, 2, false, true},
                      ReadCase{"ZeroIsFalse", "[A]\nk=0\n", "A", "k", 7, 0, true, false},
                      ReadCase{"NegativeIsTrue", "[A]\nk=-3\n", "A", "k", 7, -3, false, true},
                      ReadCase{"WordReadsDefault", "[A]\nk=yes\n", "A", "k", 7, 7, true, true},
                      ReadCase{"WordReadsDefaultFalse", "[A]\nk=true\n", "A", "k", 7, 7, false, false},
                      ReadCase{"TrailingGarbage", "[A]\nk=12abc\n", "A", "k", 7, 7, false, false},
                      ReadCase{"EmptyValue", "[A]\nk=\n", "A", "k", 7, 7, true, true},
                      ReadCase{"AbsentKey", kSample, "Options", "screenpos", 7, 7, true, true},
                      ReadCase{"KeyOfOtherSection", kSample, "Options", "Length", 7, 7, false, false},
                      ReadCase{"KeyBeforeAnySection", "k=5\n[A]\n", "A", "k", 7, 7, false, false},
                      ReadCase{"FirstOfTwoWins", "[A]\nk=1\nk=9\n", "A", "k", 7, 1, false, true},
                      ReadCase{"CommentedOut", "[A]\n;k=5\n", "A", "k", 7, 7, false, false},
                      ReadCase{"CrLfAndBlanks", "[A]\r\n  k =  42  \r\n", "A", "k", 7, 42, false, true},
                      ReadCase{"NoFinalLineEnd", "[A]\nk=3", "A", "k", 7, 3, false, true},
                      ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[A]\nk=4\n", "A", "k", 7, 4, false, true},
                      ReadCase{"NulBytes", QByteArray("[A]\n\0\0k=5\n\0", 11), "A", "k", 7, 7, true, true},
                      ReadCase{"RandomBytes", lw::test::randomBytes(4096, 3), "A", "k", 7, 7, true, true},
                      ReadCase{"HugeLine", "[A]\n" + QByteArray((1 << 20) - 64, 'x') + "\nk=8\n", "A", "k", 7, 8, false,
                               true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Reading a missing file returns the default without creating it. A folder at the file's path also
// reads as defaults.
TEST_F(IniFileTest, MissingOrUnreadableFileReadsDefaults)
{
    EXPECT_EQ(ini().readString("Backup", "dir", "ERROR"), "ERROR");
    EXPECT_FALSE(dir.exists("lw.ini"));

    QDir(dir.path()).mkdir("lw.ini"); // a folder where the file should be
    EXPECT_EQ(ini().readInt("Backup", "count", -1), -1);
    EXPECT_TRUE(ini().readBool("Backup", "Confirmation", true));
}

// The value is everything after the first "=", so a later "=" stays part of the string. Section
// and key names are matched without regard to case.
TEST_F(IniFileTest, ReadsStringsAsWritten)
{
    put("[SearchDir]\ndir=/home/ann/My Files = old\n");
    EXPECT_EQ(ini().readString("searchdir", "DIR", "ERROR"), "/home/ann/My Files = old");
}

// A replaced value keeps the existing key's spelling and its spacing around "=". The lookup
// ignores case.
TEST_F(IniFileTest, ReplacingAKeyKeepsEveryOtherLine)
{
    put(kSample);
    IniFile f = ini();
    f.writeBool("OPTIONS", "Maximized", false);
    f.writeInt("generator", "length", 99);
    EXPECT_EQ(contents(), "; Lockwell settings\n"
                          "[Options]\n"
                          "maximized = 0\n"
                          "WARN=0\n"
                          "\n"
                          "[Generator]\n"
                          "Length=99\n");
}

// A new key goes after the section's last key line and before the blank line that ends it.
TEST_F(IniFileTest, NewKeyGoesToTheEndOfItsSection)
{
    put(kSample);
    ini().writeBool("Options", "screenpos", true);
    EXPECT_EQ(contents(), "; Lockwell settings\n"
                          "[Options]\n"
                          "maximized = 1\n"
                          "WARN=0\n"
                          "screenpos=1\n"
                          "\n"
                          "[Generator]\n"
                          "Length=12\n");
}

// A missing file is created and missing sections are appended in the order they are written.
// Non-ASCII text is written as UTF-8 and reads back equal.
TEST_F(IniFileTest, CreatesFileAndSectionWhenMissing)
{
    IniFile f = ini();
    f.writeString("Backup", "mode", "YES");
    f.writeInt("Backup", "count", 1);
    f.writeString("PrintOptions", "title", QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(contents(), "[Backup]\nmode=YES\ncount=1\n[PrintOptions]\ntitle=Caf\xC3\xA9\n");
    EXPECT_EQ(f.readString("PrintOptions", "title", ""), QString::fromUtf8("Caf\u00e9"));
}

// CRLF found in the file is used for every new line, including a new section's header. The last
// line, which had no ending, gets one before anything is appended.
TEST_F(IniFileTest, KeepsTheFilesLineEnds)
{
    put("[A]\r\nx=1\r\n[B]\r\ny=2");
    IniFile f = ini();
    f.writeInt("A", "z", 3);
    f.writeInt("B", "w", 4);
    f.writeInt("C", "v", 5);
    EXPECT_EQ(contents(), "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\nw=4\r\n[C]\r\nv=5\r\n");
}

TEST_F(IniFileTest, WriteIntoDamagedFileKeepsItsBytes)
{
    // Every '[' is replaced so that no section header can appear in the junk. The write then
    // appends a new section after the unchanged bytes.
    const QByteArray junk = lw::test::randomBytes(2000, 11).replace('[', 'x');
    put(junk);
    ini().writeInt("Backup", "count", 2);
    EXPECT_TRUE(contents().startsWith(junk));
    EXPECT_EQ(ini().readInt("Backup", "count", -1), 2);
}

// Nothing is cached: each read opens the file again and sees the external change.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    IniFile f = ini();
    f.writeInt("Backup", "count", 4);
    EXPECT_EQ(f.readInt("Backup", "count", -1), 4);
    put("[Backup]\ncount=9\n"); // changed behind the object's back
    EXPECT_EQ(f.readInt("Backup", "count", -1), 9);
}

// A value containing a line break, a missing parent folder and a folder at the file's path all
// throw Error. In the first case the file keeps its exact old bytes.
TEST_F(IniFileTest, FailedWriteThrowsAndKeepsTheOldFile)
{
    put(kSample);
    EXPECT_THROW(ini().writeString("PrintOptions", "title", "two\nlines"), Error);
    EXPECT_EQ(contents(), kSample);

    IniFile nowhere(dir.file("missing/lw.ini"));
    EXPECT_THROW(nowhere.writeBool("Options", "warn", true), Error);

    QDir(dir.path()).mkdir("folder.ini");
    IniFile folder(dir.file("folder.ini"));
    EXPECT_THROW(folder.writeBool("Options", "warn", true), Error);
}

} // namespace
