// Building the main window's toolbar, left pane and account page.
#include "MainControls.h"

#include "ui/bindings/DatasetModel.h"
#include "ui/bindings/TypingLimit.h"
#include "ui/main/HoverPictures.h"
#include "ui/widgets/BackgroundFill.h"
#include "ui/widgets/GradientCaption.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NullableDateEdit.h"
#include "ui/widgets/PictureButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace lw {
namespace {

// What the user may type into the account fields; longer stored values stay whole.
constexpr int kAccountTextLimit = 100;
// The limit for the notes memo, given to LimitedMemo when the page is built.
constexpr int kNotesLimit = 2000;

// A label in dark blue (0, 0, 128), bold when asked, with a translucent background so the page's
// fill shows through it.
QLabel* navyLabel(const QString& text, QWidget* parent, bool bold)
{
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// A flat tool button that raises under the mouse, with its hint set through SetHint.
QToolButton* smallButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    SetHint(b, hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Builds the toolbar's buttons and connects each one to its menu action, so hover_ and the menu
// actions in ui_ must already exist for the connections to take.
void TfrmMain::buildToolbar(QWidget* bar)
{
    Controls& u = *ui_;
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    bar->setPalette(p);
    // The bar keeps 52 pixels of height whatever its buttons ask for.
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    HoverPictures& h = *hover_;
    u.cmdNew = h.make(bar, "NEW", QString(), "New Database", {32, 32}, false);
    u.cmdOpen = h.make(bar, "OPEN", "Open", "Open Database", {32, 25}, false);
    u.cmdAddGroup = h.make(bar, "GROUPADD", "Add", "New Group", {28, 28});
    u.cmdEditGroup = h.make(bar, "GROUPEDIT", "Edit", "Edit Group", {28, 28});
    u.cmdDelGroup = h.make(bar, "GROUPDEL", "Delete", "Delete Group", {28, 28});
    u.cmdReport = h.make(bar, "REPORT", "Reports", "Reports", {34, 34});
    u.cmdLog = h.make(bar, "LOG", "Log", "View Access Log", {31, 31});
    u.cmdExpire = h.make(bar, "EXPIRE", "Expired", "Expired Passwords", {32, 21});
    u.cmdOptions = h.make(bar, "OPTIONS", "Options", "Options", {34, 30});
    u.cmdFind = h.make(bar, "FIND", "Find", "Find", {28, 28});
    u.cmdSaveMemo = smallButton("Save", "Save", bar);
    u.cmdSaveMemo->setEnabled(false);
    u.cmdExit = h.make(bar, "EXIT", QString(), "Exit", {32, 23}, false);
    // Buttons are added in the order listed, which is their order on screen; the stretch after
    // them pushes Exit to the right edge.
    for (QWidget* w :
         std::initializer_list<QWidget*>{u.cmdNew, u.cmdOpen, u.cmdAddGroup, u.cmdEditGroup, u.cmdDelGroup, u.cmdReport,
                                         u.cmdLog, u.cmdExpire, u.cmdOptions, u.cmdFind, u.cmdSaveMemo})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(u.cmdExit);
    // One height for the captioned buttons: their captions share a line and
    // their pictures a middle.
    int tallest = 0;
    // The tallest minimum height among the buttons with a caption becomes every captioned button's
    // minimum: with 40 and 50, both end at 50. New and Exit, made without a caption, keep their
    // own height.
    for (PictureButton* b : bar->findChildren<PictureButton*>())
        if (!b->text().isEmpty())
            tallest = qMax(tallest, b->minimumHeight());
    for (PictureButton* b : bar->findChildren<PictureButton*>())
        if (!b->text().isEmpty())
            b->setMinimumHeight(tallest);

    // Clicking a toolbar button triggers the matching menu action, so the button and the menu item
    // run the same handler.
    const auto runs = [this](PictureButton* b, QAction* a) {
        connect(b, &QAbstractButton::clicked, a, &QAction::trigger);
    };
    runs(u.cmdNew, u.mnuFileNew);
    runs(u.cmdOpen, u.mnuFileOpen);
    runs(u.cmdAddGroup, u.mnuGroupsNew);
    runs(u.cmdEditGroup, u.mnuGroupsEdit);
    runs(u.cmdDelGroup, u.mnuGroupsDelete);
    runs(u.cmdReport, u.mnuGroupsReports);
    runs(u.cmdLog, u.mnuEditLog);
    runs(u.cmdExpire, u.mnuPasswordsExpired);
    runs(u.cmdOptions, u.mnuEditOptions);
    runs(u.cmdFind, u.mnuEditFind);
    runs(u.cmdExit, u.mnuFileExit);
}

// Builds the group strip, the account buttons and the account list; like the toolbar, it connects
// to menu actions that must already exist.
void TfrmMain::buildLeftPane(QWidget* pane)
{
    Controls& u = *ui_;
    auto* col = new QVBoxLayout(pane);
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(2);

    auto* groupStrip = new QHBoxLayout;
    groupStrip->addWidget(navyLabel("Group", pane, false));
    u.cboGroup = new QComboBox(pane);
    // The combo's rows come from dm_.qryGroups through a model that shows its Name column; the
    // combo owns the model.
    u.groupModel = new DatasetModel(dm_.qryGroups, "Name", u.cboGroup);
    u.cboGroup->setModel(u.groupModel);
    u.cboGroup->setFixedHeight(25);
    // A list under the box that keeps to its row count and scrolls, rather
    // than the style's list over the box with every row.
    u.cboGroup->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    groupStrip->addWidget(u.cboGroup, 1);
    col->addLayout(groupStrip);

    auto* accountStrip = new QHBoxLayout;
    accountStrip->addWidget(navyLabel("Passwords", pane, false));
    accountStrip->addStretch(1);
    HoverPictures& h = *hover_;
    u.cmdAdd = h.make(pane, "PASSWORDADD", "Add", "Add Password", {28, 15});
    u.cmdEdit = h.make(pane, "PWDEDIT", "Edit", "Edit Password", {28, 15});
    u.cmdDelete = h.make(pane, "PASSWORDDEL", "Delete", "Delete Password", {28, 15});
    for (QWidget* w : std::initializer_list<QWidget*>{u.cmdAdd, u.cmdEdit, u.cmdDelete})
        accountStrip->addWidget(w);
    col->addLayout(accountStrip);
    // As on the toolbar, these buttons only trigger the Passwords menu actions.
    connect(u.cmdAdd, &QAbstractButton::clicked, u.mnuPasswordsAdd, &QAction::trigger);
    connect(u.cmdEdit, &QAbstractButton::clicked, u.mnuPasswordsEditDescription, &QAction::trigger);
    connect(u.cmdDelete, &QAbstractButton::clicked, u.mnuPasswordsDelete, &QAction::trigger);

    u.GridDescription = new QListView(pane);
    // The list shows the Description column of dm_.qryPasswords.
    u.accountModel = new DatasetModel(dm_.qryPasswords, "Description", u.GridDescription);
    u.GridDescription->setModel(u.accountModel);
    // Rows are not edited in place; a double click runs the edit command instead, through the
    // connection made in bindControls.
    u.GridDescription->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.GridDescription->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of one font: the list lays out a group of
    // thousands without measuring each description.
    u.GridDescription->setUniformItemSizes(true);
    QPalette p = u.GridDescription->palette();
    // The list's background takes the palette's tooltip colour.
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    u.GridDescription->setPalette(p);
    // The popup menu is shown by bindControls, and only while a database is open.
    u.GridDescription->setContextMenuPolicy(Qt::CustomContextMenu);
    col->addWidget(u.GridDescription, 1);
}

// Builds the account page on the given widget, which also becomes TSPassword; r counts the grid
// rows as they are placed.
void TfrmMain::buildAccountPage(QWidget* page)
{
    Controls& u = *ui_;
    u.TSPassword = page;
    // The fill starts hidden and is lowered under every field once the page is built.
    u.BackGround = new BackgroundFill(page);
    u.BackGround->hide();

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 6, 4, 6);
    grid->setVerticalSpacing(2);
    int r = 0;

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(navyLabel("ID", page, true));
    u.cmdIDCopy = smallButton("Copy", "Copy ID", page);
    idRow->addWidget(u.cmdIDCopy);
    idRow->addStretch(1);
    u.cmdLockEdit = smallButton("Lock", "Lock Edits", page);
    u.cmdLockEdit->setCheckable(true);
    idRow->addWidget(u.cmdLockEdit);
    // A row with a single control spans both columns; column 0 takes the stretch, and column 1
    // holds the picture buttons for the password and the address.
    grid->addLayout(idRow, r++, 0, 1, 2);
    u.txtID = new QLineEdit(page);
    // The same bold font serves the password field.
    QFont bold = u.txtID->font();
    bold.setBold(true);
    u.txtID->setFont(bold);
    // Typing stops at 100 characters, as it does on the password and address fields.
    SetTypingLimit(u.txtID, kAccountTextLimit);
    grid->addWidget(u.txtID, r++, 0, 1, 2);

    auto* pwRow = new QHBoxLayout;
    pwRow->addWidget(navyLabel("Password", page, true));
    u.cmdpwdcopy = smallButton("Copy", "Copy Password", page);
    pwRow->addWidget(u.cmdpwdcopy);
    pwRow->addStretch(1);
    grid->addLayout(pwRow, r++, 0, 1, 2);
    u.txtPassword = new QLineEdit(page);
    u.txtPassword->setFont(bold);
    SetTypingLimit(u.txtPassword, kAccountTextLimit);
    u.txtPassword->setEnabled(false);
    grid->addWidget(u.txtPassword, r, 0);
    u.cmdPassword = hover_->make(page, "PASSWORD", QString(), "Generate Password", {32, 32});
    grid->addWidget(u.cmdPassword, r++, 1);

    // The two dates share the page's width in equal halves, whatever they
    // show: a date edit's wish changes with its format as it takes and
    // leaves the focus, and the page must not move while a date is typed.
    auto* dates = new QGridLayout;
    dates->setHorizontalSpacing(4);
    dates->setVerticalSpacing(grid->verticalSpacing());
    dates->addWidget(navyLabel("Date Expires", page, true), 0, 0);
    dates->addWidget(navyLabel("Date Assigned", page, true), 0, 1);
    u.DateExpire = new NullableDateEdit(page);
    u.DateAssign = new NullableDateEdit(page);
    for (NullableDateEdit* date : {u.DateExpire, u.DateAssign})
        date->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    dates->addWidget(u.DateExpire, 1, 0);
    dates->addWidget(u.DateAssign, 1, 1);
    dates->setColumnStretch(0, 1);
    dates->setColumnStretch(1, 1);
    // The dates take rows r and r + 1 together, hence the step of two.
    grid->addLayout(dates, r, 0, 2, 2);
    r += 2;

    grid->addWidget(navyLabel("Web Address", page, true), r++, 0, 1, 2);
    u.txtURL = new QLineEdit(page);
    SetTypingLimit(u.txtURL, kAccountTextLimit);
    QPalette navy = u.txtURL->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    u.txtURL->setPalette(navy);
    grid->addWidget(u.txtURL, r, 0);
    u.cmdGo = hover_->make(page, "GOURL", QString(), "Go to Web Address", {20, 20});
    grid->addWidget(u.cmdGo, r++, 1);

    grid->addWidget(navyLabel("Notes", page, true), r++, 0, 1, 2);
    // A LimitedMemo capped at kNotesLimit characters fills the QPlainTextEdit pointer.
    u.MemoNotes = new LimitedMemo(kNotesLimit, page);
    u.MemoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(u.MemoNotes, r++, 0, 1, 2);
    // Only the notes row stretches. Since r has already passed it, with rows 0 to 9 placed r is
    // 10, and row 9, the memo, takes the spare height.
    grid->setRowStretch(r - 1, 1);
    grid->setColumnStretch(0, 1);
    u.BackGround->lower();
}

} // namespace lw
