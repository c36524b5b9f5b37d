/*
 * Lists the accounts of qryExpired (expiry date, account, group) in a fixed-size table and takes
 * the main window to the chosen one. The table is a DatasetModel over the dataset. CurrentRowSync
 * moves the dataset's record whenever the view's current row changes, so cmdGOClick goes to
 * whatever row is current. The status bar shows the record count. The "Don't remind me" box is
 * read from and written back to ExpireOptions/remind.
 */
#include "TfrmExpired.h"

#include "AccountList.h"
#include "PasswordFields.h"
#include "records/TDM.h"
#include "settings/IniFile.h"
#include "ui/AppServices.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"
#include "ui/bindings/CurrentRowSync.h"
#include "ui/bindings/DatasetModel.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace lw {
namespace {

// Each row's height in pixels, and how many rows the table shows without scrolling.
constexpr int kPanelHeight = 19;
constexpr int kVisiblePanels = 9;

// Paints each panel's labels in their colours, the current panel in the
// tooltip colour.
class ExpiredPanelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        static const QColor colours[] = {QColor(128, 0, 0), QColor(0, 0, 128), QColor(Qt::black)};
        // Column 0 (the date) is dark red, column 1 navy, and column 2 or any later column black.
        const QColor text = colours[qBound(0, index.column(), 2)];
        option->palette.setColor(QPalette::Text, text);
        // Highlighted text keeps its column colour, and the current row is filled with the tooltip
        // background instead of the selection colour; clearing the focus state stops a focus frame
        // from being drawn.
        option->palette.setColor(QPalette::HighlightedText, text);
        option->palette.setColor(QPalette::Highlight, option->palette.color(QPalette::ToolTipBase));
        option->state &= ~QStyle::State_HasFocus;
    }
};

// The design width of the "Expired" section, widened when a whole date does
// not fit in it in the font at hand.
int expiredSectionWidth(const QTableView* view)
{
    // Room for the focus frame on both sides plus one pixel each; a margin metric of 2 gives 6.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFontMetrics metrics = view->fontMetrics();
    int widest = metrics.horizontalAdvance(QStringLiteral("00/00/0000"));
    const QAbstractItemModel* model = view->model();
    // Every listed date is measured as well, so a date longer than the sample widens the section.
    // For example, a widest text of 62 pixels, margins of 6 and an average character of 7 give 75,
    // and any result under 70 is raised to 70.
    for (int r = 0; r < model->rowCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(r, 0).data().toString()));
    // A character's width of slack: on an X display the hinted glyphs are
    // drawn a little wider than they measure.
    return std::max(70, widest + margins + metrics.averageCharWidth());
}

} // namespace

TfrmExpired::TfrmExpired(QWidget* owner, TDM& dm, AppServices& services, bool asReminder)
    : QDialog(owner), dm_(dm), s_(services)
{
    setObjectName("frmExpired");
    setWindowTitle(" Expired Accounts");
    PaintSilver(this);

    DBCtrlGridExpired = new QTableView(this);
    auto* model = new DatasetModel(dm_.qryExpired, QStringList{"ExpireDate", "Description", "Name"}, DBCtrlGridExpired);
    model->setTitles({"Expired", "Account", "Group"});
    DBCtrlGridExpired->setModel(model);
    DBCtrlGridExpired->setItemDelegate(new ExpiredPanelDelegate(DBCtrlGridExpired));
    SetUpAccountList(DBCtrlGridExpired, kPanelHeight);
    QHeaderView* header = DBCtrlGridExpired->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(65);
    // Computed after the model is set, because the width depends on the rows' dates.
    const int expiredWidth = expiredSectionWidth(DBCtrlGridExpired);
    for (const auto& [column, width] : {std::pair{0, expiredWidth}, {1, 122}, {2, 168}})
        DBCtrlGridExpired->setColumnWidth(column, width);
    DBCtrlGridExpired->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * DBCtrlGridExpired->frameWidth();
    // Exactly nine rows plus the header and the frame fit, so the table never grows with the
    // count.
    DBCtrlGridExpired->setFixedHeight(header->sizeHint().height() + kVisiblePanels * kPanelHeight + frame);
    // The fixed column widths plus the frame plus room for a vertical scroll bar; with the
    // horizontal bar off, this keeps all three columns in view.
    DBCtrlGridExpired->setFixedWidth(expiredWidth + 122 + 168 + frame +
                                     style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    CurrentRowSync::bind(DBCtrlGridExpired, dm_.qryExpired,
                         [this](int r) { RunCommand(this, s_.messages, [this, r] { dm_.qryExpired.moveTo(r); }); });

    chkRemind = new QCheckBox("Don't remind me", this);
    chkRemind->setFocusPolicy(Qt::ClickFocus);
    // Shown only when the dialog is a reminder, but its checked state is still saved on every
    // close.
    chkRemind->setVisible(asReminder);
    cmdGO = MakeBoldButton("Go to Account", this);
    cmdGO->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    cmdClose = MakeBoldButton("Close", this);
    cmdGO->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    buttons->addWidget(chkRemind);
    buttons->addStretch(1);
    buttons->addWidget(cmdGO);
    buttons->addWidget(cmdClose);

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    SB = new QLabel(bar);
    bar->addWidget(SB, 1);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 6, 0, 0);
    col->addWidget(DBCtrlGridExpired, 0, Qt::AlignHCenter);
    col->addLayout(buttons);
    col->addWidget(bar);
    MakeFixedDialog(this);

    const auto go = [this] { RunCommand(this, s_.messages, [this] { cmdGOClick(); }); };
    connect(cmdGO, &QPushButton::clicked, this, go);
    GoOnEnter(DBCtrlGridExpired, go);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmExpired::FormCreate()
{
    adjustSize();
    CenterOver(parentWidget(), this);
    ShowExpiredCount();
    chkRemind->setChecked(s_.settings.readBool("ExpireOptions", "remind", false));
    DBCtrlGridExpired->setFocus();
}

void TfrmExpired::ShowExpiredCount()
{
    const int n = dm_.qryExpired.recordCount();
    // " 1 expired password" for one; any other count, including zero, takes the plural.
    SB->setText(n == 1 ? QStringLiteral(" 1 expired password") : QStringLiteral(" %1 expired passwords").arg(n));
}

void TfrmExpired::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmExpired::done(int result)
{
    // Called for accept, reject and Escape alike, so the reminder choice is written on every
    // close; a failure goes through RunCommand and the dialog still closes.
    RunCommand(this, s_.messages, [this] { s_.settings.writeBool("ExpireOptions", "remind", chkRemind->isChecked()); });
    QDialog::done(result);
}

void TfrmExpired::cmdGOClick()
{
    // The dialog stays open when GoToListedAccount reports that it could not go to the account.
    if (dm_.GoToListedAccount(dm_.qryExpired))
        accept();
}

} // namespace lw
