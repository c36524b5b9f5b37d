// The whole program as it starts (main window, real services, offscreen),
// unlocking the database named by the first argument with the password of
// the second, dismissing the expired reminder, and visiting three groups.
// With a third argument, a CSV or KeePass XML (".xml") export, the accounts of
// that file are imported into the open database first, as the File menu's
// import does it. Prints the peak resident memory of the process in KiB.
#include "exchange/CsvImport.h"
#include "exchange/KeePassXml.h"
#include "interfaces/Clock.h"
#include "settings/IniFile.h"
#include "store/AccessLog.h"
#include "store/AliasStore.h"
#include "store/Connection.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessages.h"
#include "ui/QtSoundPlayer.h"
#include "ui/SecretClipboard.h"
#include "ui/main/TfrmMain.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace lw;

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: lockwell_memory_probe DATABASE PASSWORD [IMPORT-FILE]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    IniFile settings(folder.filePath("lw.ini"));
    AliasStore alias(folder.path());
    alias.SetDatabasePath(QString::fromLocal8Bit(argv[1]));
    SystemClock clock;
    AccessLog log(folder.path(), alias, clock);
    QtMessages messages;
    QtFileChooser files;
    QtSoundPlayer sounds;
    SecretClipboard clipboard(settings, clock);
    Session session({alias, log, settings, sounds, messages, clock});
    TfrmMain frmMain({folder.path(), settings, alias, log, clock, messages, files, sounds, clipboard}, session);
    frmMain.show();
    QApplication::processEvents();

    // The expired reminder is shown modally; close it as the user would.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    dismiss.start(50);
    frmMain.session().OpenDatabase(QString::fromLocal8Bit(argv[2]));
    dismiss.stop();
    QApplication::processEvents();
    if (argc == 4) {
        const QString file = QString::fromLocal8Bit(argv[3]);
        Connection& db = frmMain.session().connection();
        const CsvImport import = file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
                                     ? KeePassXmlReader::Read(file, ImportColumns::Of(db))
                                     : CsvImport::Read(file, ImportColumns::Of(db));
        import.Write(db, clock.now());
        frmMain.DM().RerunListsOn(import.accounts().front().group);
        QApplication::processEvents();
    }
    for (const char* group : {"Group 20", "Group 30", "Group 40"}) {
        frmMain.DM().ChooseGroup(QString::fromLatin1(group));
        QApplication::processEvents();
    }
    if (frmMain.DM().qryPasswords.recordCount() == 0) {
        std::fprintf(stderr, "the groups were not shown\n");
        return 1;
    }
    // The high-water mark of this program's own memory: unlike the resource
    // usage's maximum, it does not carry over the size of the process that
    // started it.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read /proc/self/status\n");
        return 1;
    }
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%lld\n", line.mid(6).trimmed().split(' ').value(0).toLongLong());
    return 0;
}
