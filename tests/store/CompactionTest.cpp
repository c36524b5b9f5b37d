#include "store/Compaction.h"
#include "base/Error.h"
#include "store/Connection.h"
#include "store/Schema.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lw;

namespace {

// A database whose accounts and ExpireKey index each span many pages in known
// places: the accounts' pages fill the middle of the file, the index, built
// last, its end.
class DamagedCompaction : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CreatePasswordDatabase(path, "secret1", true);
        auto db = Connection::open(path, "secret1");
        db->exec("DROP INDEX ExpireKey; BEGIN;");
        Statement insert = db->prepare("INSERT INTO Passwords (GroupID, Description, ExpireDate, Notes) "
                                       "VALUES (1, ?1, ?2, ?3);");
        for (int i = 0; i < 300; ++i) {
            insert.bindAt(1, QString::number(i));
            insert.bindAt(2, QString(300, QChar('e')) + QString::number(i));
            insert.bindAt(3, QString(400, QChar('n')));
            insert.step();
            insert.reset();
        }
        db->exec("COMMIT;");
        accountPages = QFileInfo(path).size() / kDatabasePageSize;
        db->exec("CREATE INDEX ExpireKey ON Passwords (ExpireDate);");
    }

    test::TempDir dir;
    QString path = dir.file("Family.pdb");
    qint64 accountPages = 0;
};

// The export reads every page of the old file once and stops at one that
// fails its authentication: the file stays as it was, byte for byte.
TEST_P(DamagedCompaction, ADamagedPageTheExportMeetsKeepsTheOldFile)
{
    QByteArray bytes = dir.read("Family.pdb");
    const qint64 pages = bytes.size() / kDatabasePageSize;
    ASSERT_GT(pages - accountPages, 20) << "the index spans too few pages";
    const qint64 page = QString(GetParam()) == "accounts" ? accountPages / 2 : pages - 2;
    for (qint64 i = page * kDatabasePageSize + 100; i < page * kDatabasePageSize + 200; ++i)
        bytes[i] = char(bytes[i] ^ 0x33);
    dir.write("Family.pdb", bytes);

    EXPECT_THROW(CompactDatabase(path, "secret1"), Error);
    EXPECT_EQ(dir.read("Family.pdb"), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Family.pdb"});
}

INSTANTIATE_TEST_SUITE_P(Page, DamagedCompaction, ::testing::Values("accounts", "index"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

} // namespace
