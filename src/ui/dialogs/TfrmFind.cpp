/*
 * Runs TDM::RunFind over the chosen column (or all of them) with the typed text, shows the results
 * of qryFind in a table, and takes the main window to the chosen account. The Where index is
 * restored from SearchOptions/index on opening and saved again on every close. A form-wide key
 * preview catches Escape. A hook on the text box makes Enter search, and a hook on the grid makes
 * Enter choose and a printable key jump to a matching name. CurrentRowSync keeps qryFind's record
 * on the grid's current row, so cmdOKClick acts on the row that is shown.
 */
#include "TfrmFind.h"

#include "PasswordFields.h"
#include "records/TDM.h"
#include "settings/IniFile.h"
#include "ui/AppServices.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"
#include "ui/bindings/CurrentRowSync.h"
#include "ui/bindings/DatasetModel.h"
#include "ui/bindings/EventHook.h"
#include "ui/bindings/KeyPreview.h"
#include "ui/widgets/NameEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace lw {
namespace {

// The Where choices, in the order of the index passed to RunFind and saved in the settings; index
// 0 is "All".
const QStringList kWhere{"All", "Group Name", "Password Description", "Password", "ID", "Internet", "Notes"};

// Return on the main keyboard and Enter on the keypad both count.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TfrmFind::TfrmFind(QWidget* owner, TDM& dm, AppServices& services) : QDialog(owner), dm_(dm), s_(services)
{
    setObjectName("frmFind");
    setWindowTitle("Find");

    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(new QLabel("What", strip));
    txtFind = new QLineEdit(strip);
    txtFind->setMinimumWidth(150);
    row->addWidget(txtFind, 1);
    row->addWidget(new QLabel("Where", strip));
    cboWhere = new QComboBox(strip);
    cboWhere->addItems(kWhere);
    row->addWidget(cboWhere);
    cmdFind = new QPushButton("Fin&d", strip);
    cmdFind->setAutoDefault(false);
    row->addWidget(cmdFind);

    DBGridFind = new QTableView(this);
    auto* model = new DatasetModel(dm_.qryFind, QStringList{"Name", "Description"}, DBGridFind);
    DBGridFind->setModel(model);
    DBGridFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFind->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridFind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFind->setTabKeyNavigation(false);
    DBGridFind->verticalHeader()->setDefaultSectionSize(20);
    // The row numbers: the column grows with the count, so that "14" shows whole.
    DBGridFind->verticalHeader()->setMinimumWidth(12);
    DBGridFind->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QFont titleFont = DBGridFind->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGridFind->horizontalHeader()->setFont(titleFont);
    QPalette titles = DBGridFind->horizontalHeader()->palette();
    titles.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    DBGridFind->horizontalHeader()->setPalette(titles);
    DBGridFind->setColumnWidth(0, 170);
    DBGridFind->horizontalHeader()->setStretchLastSection(true);
    QPalette grid = DBGridFind->palette();
    grid.setColor(QPalette::Base, grid.color(QPalette::ToolTipBase));
    DBGridFind->setPalette(grid);
    DBGridFind->setMinimumSize(420, 220);
    CurrentRowSync::bind(DBGridFind, dm_.qryFind,
                         [this](int r) { RunCommand(this, s_.messages, [this, r] { dm_.qryFind.moveTo(r); }); });

    cmdOK = MakeBoldButton("OK", this);
    cmdCancel = MakeBoldButton("Cancel", this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->setContentsMargins(6, 0, 6, 0);

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    SB = new QLabel(bar);
    bar->addWidget(SB, 1);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(strip);
    col->addWidget(DBGridFind, 1);
    col->addLayout(buttons);
    col->addWidget(bar);
    col->setSizeConstraint(QLayout::SetFixedSize);

    // Wraps a member handler so that each click runs it inside RunCommand with the dialog's
    // Messages.
    const auto run = [this](void (TfrmFind::*handler)()) {
        return [this, handler] { RunCommand(this, s_.messages, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdFind, &QPushButton::clicked, this, run(&TfrmFind::cmdFindClick));
    connect(cmdOK, &QPushButton::clicked, this, run(&TfrmFind::cmdOKClick));
    // A double click on a result row does the same as OK.
    connect(DBGridFind, &QAbstractItemView::doubleClicked, this, run(&TfrmFind::cmdOKClick));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    KeyPreview::install(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
    EventHook::install(txtFind, [this](QEvent* e) { return txtFindKeyPress(e); });
    EventHook::install(DBGridFind, [this](QEvent* e) { return DBGridFindKeyPress(e); });
    FormCreate();
}

void TfrmFind::FormCreate()
{
    // A stored choice out of range falls back to "All".
    const int index = s_.settings.readInt("SearchOptions", "index", 0);
    cboWhere->setCurrentIndex(index >= 0 && index < kWhere.size() ? index : 0);
    // Closed on opening, so the grid starts empty rather than showing an earlier search's results.
    dm_.qryFind.close();
    adjustSize();
    CenterOver(parentWidget(), this);
    txtFind->setFocus();
}

void TfrmFind::done(int result)
{
    // Runs for every way the dialog closes, so the Where choice is kept for the next search.
    RunCommand(this, s_.messages, [this] { s_.settings.writeInt("SearchOptions", "index", cboWhere->currentIndex()); });
    QDialog::done(result);
}

bool TfrmFind::FormKeyDown(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    reject();
    return true;
}

// Every character can be typed and pasted: the text is bound to the statement
// as a value. Enter runs the search.
bool TfrmFind::txtFindKeyPress(QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
        return false;
    RunCommand(this, s_.messages, [this] { cmdFindClick(); });
    return true;
}

bool TfrmFind::DBGridFindKeyPress(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isEnter(key)) {
        RunCommand(this, s_.messages, [this] { cmdOKClick(); });
        return true;
    }
    const QString text = key->text();
    // Only a single printable character typed without Ctrl or Alt is taken, with Shift allowed;
    // anything else, such as arrows or Tab, goes on to the grid.
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Each key locates on that one character alone: pressing "g" moves to a name starting with g
    // or G, and the grid follows through CurrentRowSync.
    Dataset& found = dm_.qryFind;
    if (found.isOpen() && found.recordCount() > 0)
        RunCommand(this, s_.messages,
                   [&found, text] { found.locate("Name", text, {.caseInsensitive = true, .partialKey = true}); });
    // The character is consumed even when there are no results, so it never reaches the grid's own
    // keyboard search.
    return true;
}

void TfrmFind::cmdFindClick()
{
    const QString text = TrimBlanks(txtFind->text());
    // A search that is empty or only blanks clears the box and the results instead of running a
    // query.
    if (text.isEmpty()) {
        txtFind->clear();
        txtFind->setFocus();
        dm_.qryFind.close();
        SB->setText(" 0 accounts found");
        return;
    }
    dm_.RunFind(cboWhere->currentIndex(), text);
    ShowFindCount();
    // With results, the focus moves to the grid for choosing; with none, the text is selected so
    // that typing replaces it.
    if (dm_.qryFind.recordCount() > 0) {
        DBGridFind->setFocus();
    } else {
        QApplication::beep();
        txtFind->selectAll();
        txtFind->setFocus();
    }
}

void TfrmFind::ShowFindCount()
{
    const int n = dm_.qryFind.recordCount();
    SB->setText(n == 1 ? QStringLiteral(" 1 account found") : QStringLiteral(" %1 accounts found").arg(n));
}

void TfrmFind::cmdOKClick()
{
    // Accepted only when GoToListedAccount succeeds; otherwise the dialog stays open.
    if (dm_.GoToListedAccount(dm_.qryFind))
        accept();
}

} // namespace lw
