#include "ui/SingleInstance.h"

#include "base/Error.h"
#include "support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace lw {
namespace {

// Requests travel over a local socket; this is how long a test waits for one.
constexpr int kGenerousWaitMs = 10000;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::unique_ptr<SingleInstance> guard() { return std::make_unique<SingleInstance>("lockwell-test", dir.path()); }

    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, ASecondStartIsRefusedAndBringsTheFirstToTheFront)
{
    auto first = guard();
    ASSERT_TRUE(first->tryBecomePrimary());
    QSignalSpy shown(first.get(), &SingleInstance::showRequested);

    auto second = guard();
    EXPECT_FALSE(second->tryBecomePrimary());
    EXPECT_FALSE(second->isPrimary());
    EXPECT_TRUE(second->askPrimaryToShow());

    ASSERT_TRUE(shown.wait(kGenerousWaitMs));
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(SingleInstanceTest, APrimaryKeepsTheNameHoweverLongItRuns)
{
    auto first = guard();
    ASSERT_TRUE(first->tryBecomePrimary());
    QFile lock(first->lockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::Append));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_FALSE(guard()->tryBecomePrimary());
}

TEST_F(SingleInstanceTest, EveryRequestIsHeard)
{
    auto first = guard();
    ASSERT_TRUE(first->tryBecomePrimary());
    QSignalSpy shown(first.get(), &SingleInstance::showRequested);
    auto second = guard();
    ASSERT_TRUE(second->askPrimaryToShow());
    ASSERT_TRUE(second->askPrimaryToShow());
    while (shown.count() < 2 && shown.wait(kGenerousWaitMs)) { }
    EXPECT_EQ(shown.count(), 2);
}

TEST_F(SingleInstanceTest, TheNameIsFreeAgainWhenThePrimaryEnds)
{
    auto first = guard();
    ASSERT_TRUE(first->tryBecomePrimary());
    first.reset();

    auto next = guard();
    ASSERT_TRUE(next->tryBecomePrimary());
    QSignalSpy shown(next.get(), &SingleInstance::showRequested);
    EXPECT_TRUE(guard()->askPrimaryToShow());
    EXPECT_TRUE(shown.wait(kGenerousWaitMs));
}

TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceDoNotBlockAStart)
{
    auto probe = guard();
    // A lock file as a process writes it, naming a process that has ended,
    // and the socket file it left behind.
    QByteArray contents;
    {
        QLockFile model(dir.filePath("model.lock"));
        ASSERT_TRUE(model.tryLock(0));
        QFile f(dir.filePath("model.lock"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
    }
    contents = "2147483646" + contents.mid(contents.indexOf('\n'));
    for (const QString& path : {probe->lockFilePath(), probe->serverName()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    ASSERT_TRUE(probe->tryBecomePrimary());
    QSignalSpy shown(probe.get(), &SingleInstance::showRequested);
    EXPECT_TRUE(guard()->askPrimaryToShow());
    EXPECT_TRUE(shown.wait(kGenerousWaitMs));
}

// A second start hands its database to the first, as a full path: a relative
// one is taken from the second start's current folder. Any character of a
// file name travels unchanged.
TEST_F(SingleInstanceTest, ASecondStartHandsItsDatabaseToTheFirst)
{
    auto first = guard();
    ASSERT_TRUE(first->tryBecomePrimary());
    QSignalSpy opened(first.get(), &SingleInstance::openRequested);
    QSignalSpy shown(first.get(), &SingleInstance::showRequested);

    auto second = guard();
    ASSERT_FALSE(second->tryBecomePrimary());
    const QString odd = dir.filePath("my \"family\" ÄÖ\nopen x.pdb");
    ASSERT_TRUE(second->askPrimaryToOpen("other.pdb"));
    ASSERT_TRUE(second->askPrimaryToOpen(odd));
    ASSERT_TRUE(second->askPrimaryToShow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.count() == 2 && shown.count() == 1; }, kGenerousWaitMs));

    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(0).at(0).toString(), QDir::current().absoluteFilePath("other.pdb"));
    EXPECT_EQ(opened.at(1).at(0).toString(), odd);
    EXPECT_EQ(shown.count(), 1) << "a request with a database is not also a plain request to show";
}

// A runtime folder that cannot hold the lock or the socket: the reason names
// the folder and the system's own reason, and the guard holds nothing, so
// the program runs without it and the next start meets the same problem
// instead of a lock left behind.
TEST_F(SingleInstanceTest, ALockOrSocketThatCannotBeMadeSaysWhy)
{
    struct Case {
        const char* name;
        QString folder;
        std::function<void()> prepare;
        const char* reason;
    };
    const QString aFile = dir.filePath("a-file");
    // Longer than a local socket's address can be.
    const QString deep = dir.filePath(QString(120, QLatin1Char('d')));
    const Case cases[] = {
        {"a file in place of the folder", aFile,
         [&] {
             QFile f(aFile);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "Not a directory"},
        {"a folder below a file", aFile + "/runtime", [] {}, "Not a directory"},
        {"a folder whose socket path is too long", deep, [&] { ASSERT_TRUE(QDir().mkpath(deep)); }, "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        SingleInstance broken("lockwell-test", c.folder);
        try {
            broken.tryBecomePrimary();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(c.folder))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.reason))) << e.message().toStdString();
        }
        EXPECT_FALSE(broken.isPrimary());
        EXPECT_FALSE(QFile::exists(broken.lockFilePath()));
        SingleInstance next("lockwell-test", c.folder);
        EXPECT_THROW(next.tryBecomePrimary(), Error) << "the next start is not taken for a second one";
    }
}

// A full disk: the lock file cannot be written.
TEST_F(SingleInstanceTest, AFullDiskIsNamedAsTheReason)
{
    auto full = guard();
    QString message;
    {
        const test::FileSizeLimit limit(0);
        try {
            full->tryBecomePrimary();
        } catch (const Error& e) {
            message = e.message();
        }
    }
    EXPECT_TRUE(message.contains("The disk is full")) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.path()))) << message.toStdString();
    EXPECT_FALSE(full->isPrimary());
    EXPECT_TRUE(guard()->tryBecomePrimary()) << "nothing was left behind";
}

TEST_F(SingleInstanceTest, AskingWithNoPrimaryFails)
{
    EXPECT_FALSE(guard()->askPrimaryToShow(1000));
    EXPECT_FALSE(guard()->askPrimaryToOpen("other.pdb", 1000));
}

TEST_F(SingleInstanceTest, DifferentNamesDoNotMeet)
{
    auto mine = guard();
    SingleInstance other("other-program", dir.path());
    EXPECT_TRUE(mine->tryBecomePrimary());
    EXPECT_TRUE(other.tryBecomePrimary());
}

TEST(SingleInstanceName, ComesFromTheExecutableAndTheUser)
{
    const QString name = SingleInstance::defaultName();
    EXPECT_TRUE(name.startsWith("ui_tests-")) << name.toStdString();
    EXPECT_GT(name.size(), QString("ui_tests-").size());
}

} // namespace
} // namespace lw
