/*
 * Rates every account of the open database with HealthCheck and lists the ones needing attention,
 * worst first, with their reasons; a chosen account can be opened in the main window, and the list
 * can be printed. The rules come from the session's master password, the clock's date and
 * HealthOptions/maxagedays. A breach file, chosen here and stored in HealthOptions/breachfile, is
 * searched in short timer slices. startBreachSearch opens the file and starts the timer,
 * searchSlice does one slice of lookups, and endBreachSearch stops the search, shows the outcome
 * and rebuilds the list from health_.
 */
#include "TfrmHealth.h"

#include "AccountList.h"
#include "PasswordFields.h"
#include "TfrmPrintPreview.h"
#include "health/BreachFile.h"
#include "health/HealthAccounts.h"
#include "interfaces/Clock.h"
#include "interfaces/FileChooser.h"
#include "interfaces/Messages.h"
#include "records/TDM.h"
#include "report/BeforePrint.h"
#include "report/ReportTemplates.h"
#include "settings/IniFile.h"
#include "store/DatabaseSession.h"
#include "ui/AppServices.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace lw {

namespace {

const QString kSection = QStringLiteral("HealthOptions");
// The longest stretch of breach lookups done in one timer tick.
constexpr int kSliceMilliseconds = 30;

QColor severityColour(HealthSeverity s)
{
    switch (s) {
    case HealthSeverity::Critical:
        return QColor(128, 0, 0);
    case HealthSeverity::High:
        return QColor(160, 64, 0);
    case HealthSeverity::Medium:
        return QColor(0, 0, 128);
    case HealthSeverity::Low:
        break;
    }
    // Low, and any value the switch does not name, is drawn in black.
    return QColor(Qt::black);
}

} // namespace

TfrmHealth::TfrmHealth(QWidget* owner, TDM& dm, AppServices& services, const DatabaseSession& session)
    : QDialog(owner), dm_(dm), s_(services)
{
    setObjectName("frmHealth");
    setWindowTitle("Password Health");
    PaintSilver(this);

    lstHealth = new QTableView(this);
    model_ = new QStandardItemModel(0, 3, lstHealth);
    model_->setHorizontalHeaderLabels({"Account", "Group", "Reasons"});
    lstHealth->setModel(model_);
    SetUpAccountList(lstHealth, 19);
    lstHealth->setWordWrap(false);
    QHeaderView* header = lstHealth->horizontalHeader();
    header->setStretchLastSection(true);
    lstHealth->setColumnWidth(0, 160);
    lstHealth->setColumnWidth(1, 130);
    // Room for at least twelve rows of 19 pixels below the header.
    lstHealth->setMinimumSize(640, 19 * 12 + header->sizeHint().height());

    lblBreachFile = new QLabel(this);
    lblBreachFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdBreachFile = new QPushButton("&Breach File...", this);
    pbBreach = new QProgressBar(this);
    // The progress bar and Cancel are shown only while a breach search runs.
    pbBreach->setVisible(false);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setVisible(false);
    auto* breachRow = new QHBoxLayout;
    breachRow->setContentsMargins(6, 0, 6, 0);
    breachRow->addWidget(new QLabel("Breach file:", this));
    breachRow->addWidget(lblBreachFile, 1);
    breachRow->addWidget(pbBreach);
    breachRow->addWidget(cmdCancel);
    breachRow->addWidget(cmdBreachFile);

    cmdGO = MakeBoldButton("Go to Account", this);
    cmdGO->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    cmdPrint = MakeBoldButton("&Print...", this);
    cmdClose = MakeBoldButton("Close", this);
    for (QPushButton* b : {cmdBreachFile, cmdCancel, cmdGO, cmdPrint, cmdClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    buttons->addStretch(1);
    buttons->addWidget(cmdGO);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    lblSummary = new QLabel(bar);
    bar->addWidget(lblSummary, 1);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 6, 0, 0);
    col->addWidget(lstHealth, 1);
    col->addLayout(breachRow);
    col->addLayout(buttons);
    col->addWidget(bar);

    const auto go = [this] { RunCommand(this, s_.messages, [this] { cmdGOClick(); }); };
    connect(cmdGO, &QPushButton::clicked, this, go);
    GoOnEnter(lstHealth, go);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBreachFile, &QPushButton::clicked, this,
            [this] { RunCommand(this, s_.messages, [this] { cmdBreachFileClick(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { RunCommand(this, s_.messages, [this] { cmdPrintClick(); }); });
    // A zero interval fires whenever the event loop is idle, so slices follow one another with no
    // fixed pause while input is still handled between them.
    searching_.setInterval(0);
    connect(&searching_, &QTimer::timeout, this, [this] { searchSlice(); });

    HealthRules rules;
    rules.masterPassword = session.CurrentMasterPassword();
    rules.today = s_.clock.now().date();
    rules.maxAgeDays = s_.settings.readInt(kSection, "maxagedays", 365);
    health_ = std::make_unique<HealthCheck>(ReadHealthAccounts(dm_), rules);
    // The list is first shown without breach results; a saved breach file starts its search only
    // after the dialog is laid out and placed.
    showList();

    adjustSize();
    CenterOver(parentWidget(), this);
    lstHealth->setFocus();

    const QString path = s_.settings.readString(kSection, "breachfile", QString());
    if (path.isEmpty())
        lblBreachFile->setText("not chosen");
    else
        startBreachSearch(path);
}

TfrmHealth::~TfrmHealth() = default;

void TfrmHealth::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString TfrmHealth::summaryText() const
{
    // English digit grouping whatever the system locale, so 1234 shows as "1,234". The verb takes
    // an s only for one, giving "1 needs attention" but "2 need attention".
    const QLocale english(QLocale::English);
    const int checked = health_->accountCount();
    return QStringLiteral("%1 %2 checked, %3 need%4 attention")
        .arg(english.toString(checked), checked == 1 ? QStringLiteral("account") : QStringLiteral("accounts"),
             english.toString(qulonglong(listed_.size())), listed_.size() == 1 ? QStringLiteral("s") : QString());
}

void TfrmHealth::showList()
{
    // Rebuilt from health_ on each call, so breach results found since the last call appear both
    // in the list and in listed_, which cmdGOClick and the report index by row.
    listed_ = health_->needingAttention();
    model_->setRowCount(0);
    for (const AccountHealth& a : listed_) {
        QList<QStandardItem*> row{new QStandardItem(a.description), new QStandardItem(a.group),
                                  new QStandardItem(a.reasonsText())};
        // Only the Reasons cell is coloured, by the account's worst severity, and its tooltip adds
        // the severity word.
        row[2]->setForeground(severityColour(a.worst()));
        row[2]->setToolTip(SeverityWord(a.worst()) + QStringLiteral(": ") + a.reasonsText());
        model_->appendRow(row);
    }
    if (!listed_.empty())
        lstHealth->setCurrentIndex(model_->index(0, 0));
    lblSummary->setText(QStringLiteral(" ") + summaryText());
    cmdGO->setEnabled(!listed_.empty());
}

void TfrmHealth::startBreachSearch(const QString& path)
{
    searching_.stop();
    breachFile_.reset();
    // Any running search and any earlier breach results are dropped first, so results from two
    // files never mix.
    health_->forgetBreaches();
    const QString shown = QDir::toNativeSeparators(path);
    try {
        breachFile_ = std::make_unique<BreachFile>(path);
    } catch (const BreachFileError& e) {
        endBreachSearch(QStringLiteral("cannot be read: %1").arg(e.message()));
        return;
    }
    lblBreachFile->setText(QStringLiteral("searching %1").arg(shown));
    // At least 1, since a 0..0 range would turn the bar into a busy indicator when nothing needs
    // looking up.
    pbBreach->setRange(0, std::max(1, health_->breachLookupsTotal()));
    pbBreach->setValue(0);
    pbBreach->setVisible(true);
    cmdCancel->setVisible(true);
    cmdBreachFile->setEnabled(false);
    searching_.start();
}

void TfrmHealth::searchSlice()
{
    QElapsedTimer slice;
    slice.start();
    try {
        bool done = false;
        while (!done && slice.elapsed() < kSliceMilliseconds)
            done = health_->checkBreaches(*breachFile_, 8);
        pbBreach->setValue(health_->breachLookupsDone());
        if (done)
            endBreachSearch(QStringLiteral("checked against %1").arg(QDir::toNativeSeparators(breachFile_->path())));
    } catch (const BreachFileError& e) {
        endBreachSearch(QStringLiteral("cannot be read: %1").arg(e.message()));
    }
}

void TfrmHealth::endBreachSearch(const QString& state)
{
    searching_.stop();
    breachFile_.reset();
    lblBreachFile->setText(state);
    pbBreach->setVisible(false);
    cmdCancel->setVisible(false);
    cmdBreachFile->setEnabled(true);
    // The list is rebuilt so that any breach findings are included before breachSearchEnded is
    // emitted.
    showList();
    emit breachSearchEnded();
}

void TfrmHealth::cmdCancelClick()
{
    if (!searching_.isActive())
        return;
    // Partial results are forgotten, so a cancelled search leaves the list without any breach
    // check.
    health_->forgetBreaches();
    endBreachSearch(QStringLiteral("not checked: the search was cancelled"));
}

void TfrmHealth::cmdBreachFileClick()
{
    const QString current = s_.settings.readString(kSection, "breachfile", QString());
    // The chooser opens in the folder of the stored file, or in the home folder when none is
    // stored; cancelling it returns an empty path and changes nothing.
    const QString path = s_.files.openFile(this, QStringLiteral("Choose the Pwned Passwords File"),
                                           current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath(),
                                           QStringLiteral("Pwned Passwords files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    // Stored before searching, so the file is searched again the next time the dialog opens, even
    // if this search fails.
    s_.settings.writeString(kSection, "breachfile", path);
    startBreachSearch(path);
}

void TfrmHealth::cmdGOClick()
{
    const int row = lstHealth->currentIndex().row();
    // No current row gives -1, which this check turns into doing nothing.
    if (row < 0 || row >= int(listed_.size()))
        return;
    const AccountHealth& a = listed_[size_t(row)];
    dm_.GoToAccount(a.groupId, a.group, a.passwordId);
    accept();
}

ReportLayout TfrmHealth::HealthReportPages() const
{
    // The report's groups are the severities; the list is worst first, so
    // its rows come in the order the groups need.
    std::vector<ReportRow> rows;
    rows.reserve(listed_.size());
    for (const AccountHealth& a : listed_) {
        ReportRow r;
        r.Name = a.group;
        r.Description = a.description;
        r.Severity = SeverityWord(a.worst());
        r.Reasons = a.reasonsText();
        rows.push_back(std::move(r));
    }
    ReportTemplate report = ppRptHealth();
    report.documentName = QStringLiteral("Password Health");
    BeforePrint(report, {true, QStringLiteral("Password Health"), false, s_.clock.now().date(), SystemDateSeparator()});
    // The report's summary line also carries the breach file's state as the label shows it.
    report.element("lblSummary").text = summaryText() + QStringLiteral("; breach file: ") + lblBreachFile->text();
    return LayOutReport(report, rows, SystemDateSeparator());
}

void TfrmHealth::cmdPrintClick()
{
    if (listed_.empty()) {
        s_.messages.ShowInfo(QStringLiteral("No accounts need attention"));
        return;
    }
    const ReportTemplate report = ppRptHealth();
    // The preview is given a function that lays the report out from the current list, and
    // ProducePages makes the pages before the preview is shown.
    TfrmPrintPreview preview(
        this, report.page, [this] { return HealthReportPages(); }, s_.files, s_.messages);
    preview.ProducePages();
    preview.exec();
}

} // namespace lw
