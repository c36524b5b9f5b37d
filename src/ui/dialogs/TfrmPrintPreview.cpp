/*
 * Shows report pages in a print preview and prints them or saves them as a PDF, making the pages
 * afresh each time through the given page maker. The viewer draws on screenPrinter_, and each of
 * its paint requests calls makePages_ and keeps the result in pages_, so pages_ holds whatever the
 * screen last showed. Toolbar actions and the Enter key in the two boxes go through RunCommand,
 * while page moves go through GoToPage, which clamps the page and refreshes the page box, zoom box
 * and status line. A resize of the viewer's inner view queues showPageTop, so the current page's
 * top is scrolled back into view once the new zoom has settled.
 */
#include "TfrmPrintPreview.h"

#include "PasswordFields.h"
#include "PreviewPictures.h"
#include "ReportPdf.h"
#include "interfaces/FileChooser.h"
#include "report/ReportPainter.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorBox.h"
#include "ui/bindings/EventHook.h"
#include "ui/bindings/KeyPreview.h"
#include "ui/widgets/Hint.h"

#include <algorithm>

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace lw {
namespace {

// Pixels of the viewer's background shown above a page brought into view.
constexpr int kPageTopGap = 10;

// The whole number at the start of a box's text, or `otherwise` when there is none.
int numberIn(const QLineEdit* box, int otherwise)
{
    // Only the leading run of digits counts, so "150 %" gives 150, while a blank box makes an
    // empty string whose toInt fails and yields `otherwise`.
    const QString text = box->text().trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const int n = text.left(digits).toInt(&ok);
    return ok ? n : otherwise;
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// A box that runs `enter` on Enter and keeps the key to itself.
void onEnter(QLineEdit* box, std::function<void()> enter)
{
    // Every event other than an Enter key press returns false and so reaches the box unchanged.
    EventHook::install(box, [enter = std::move(enter)](QEvent* e) {
        if (e->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(e)))
            return false;
        enter();
        return true;
    });
}

} // namespace

TfrmPrintPreview::TfrmPrintPreview(QWidget* parent, const PageSetup& paper, PageMaker makePages, FileChooser& files,
                                   Messages& messages)
    : QDialog(parent), paper_(paper), makePages_(std::move(makePages)), files_(files), messages_(messages),
      screenPrinter_(QPrinter::HighResolution)
{
    setObjectName("frmPrintPreview");
    setWindowTitle("Print Preview");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The screen printer gets the same layout as the real printer so the preview matches the
    // paper, and with full page its coordinates start at the paper's corner rather than at the
    // printable area.
    screenPrinter_.setPageLayout(ReportPageLayout(paper_));
    screenPrinter_.setFullPage(true);
    buildControls();

    // Wraps a member handler in RunCommand with messages_, so each toolbar action runs the same
    // way as the paint request does.
    const auto command = [this](void (TfrmPrintPreview::*handler)()) {
        return [this, handler] { RunCommand(this, messages_, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdzoom100, &QToolButton::clicked, this, command(&TfrmPrintPreview::cmdzoom100Click));
    connect(cmdzoomtofit, &QToolButton::clicked, this, command(&TfrmPrintPreview::cmdzoomtofitClick));
    connect(cmdzoomtowidth, &QToolButton::clicked, this, command(&TfrmPrintPreview::cmdzoomtowidthClick));
    // The page buttons call GoToPage directly, and its clamping makes Prev on page 1 or Next on
    // the last page stay where they are.
    connect(cmdFirst, &QToolButton::clicked, this, [this] { GoToPage(1); });
    connect(cmdPrev, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
    connect(cmdLast, &QToolButton::clicked, this, [this] { GoToPage(PageCount()); });
    connect(cmdPrint, &QToolButton::clicked, this, command(&TfrmPrintPreview::cmdPrintClick));
    connect(cmdSavePdf, &QToolButton::clicked, this, command(&TfrmPrintPreview::cmdSavePdfClick));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    onEnter(mskPreviewPercentage, command(&TfrmPrintPreview::mskPreviewPercentageEnter));
    onEnter(mskPreviewPage, command(&TfrmPrintPreview::mskPreviewPageEnter));
    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        RunCommand(this, messages_, [this, printer] { ppViewer1PaintRequested(printer); });
    });
    // Any change in the viewer, such as a rebuild or a page move, refreshes the page box, the zoom
    // box and the status line.
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TfrmPrintPreview::ppViewer1PageChange);
    KeyPreview::install(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
    // A new size of the viewer (the window maximised, for one) zooms the page
    // about its centre; afterwards the view goes back to the page's top.
    if (QGraphicsView* view = ppViewer1->findChild<QGraphicsView*>()) {
        // The hook returns false so the view still handles its own resize, and the queued call
        // lets showPageTop run only after the view has rescaled.
        EventHook::install(view, [this](QEvent* e) {
            if (e->type() == QEvent::Resize)
                QMetaObject::invokeMethod(this, &TfrmPrintPreview::showPageTop, Qt::QueuedConnection);
            return false;
        });
    }

    ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    setWindowState(Qt::WindowMaximized);
}

void TfrmPrintPreview::buildControls()
{
    const auto button = [this](PreviewPicture picture, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setIcon(PreviewIcon(picture));
        b->setIconSize({20, 20});
        b->setAutoRaise(true);
        SetHint(b, hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto box = [this](const QString& mask, const QString& widest) {
        auto* b = new QLineEdit(this);
        b->setInputMask(mask);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAlignment(Qt::AlignRight);
        // The box is as wide as its widest sample text plus 14 pixels, so the box never changes
        // width as the text changes.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(widest) + 14);
        return b;
    };
    cmdzoom100 = button(PreviewPicture::Zoom100, "Zoom 100%");
    cmdzoomtofit = button(PreviewPicture::ZoomToFit, "Zoom to Fit");
    cmdzoomtowidth = button(PreviewPicture::ZoomToWidth, "Zoom to Width");
    mskPreviewPercentage = box("000 %; ", "000 %");
    cmdFirst = button(PreviewPicture::First, "First");
    cmdPrev = button(PreviewPicture::Previous, "Previous");
    mskPreviewPage = box("00000; ", "00000");
    cmdNext = button(PreviewPicture::Next, "Next");
    cmdLast = button(PreviewPicture::Last, "Last");
    cmdPrint = button(PreviewPicture::Print, "Print");
    cmdSavePdf = button(PreviewPicture::SavePdf, "Save as PDF");
    cmdClose = MakeBoldButton("&Close", this);
    cmdClose->setToolTip("Close");
    cmdClose->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdzoom100, cmdzoomtofit, cmdzoomtowidth, mskPreviewPercentage, cmdFirst,
                                         cmdPrev, mskPreviewPage, cmdNext, cmdLast, cmdPrint, cmdSavePdf})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(cmdClose);

    // The viewer draws on screenPrinter_, which is a member built in the initialiser list and so
    // already exists here and lives as long as the dialog.
    ppViewer1 = new QPrintPreviewWidget(&screenPrinter_, this);
    pnlStatus = new QLabel(this);
    pnlStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Sunken);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addLayout(bar);
    col->addWidget(ppViewer1, 1);
    col->addWidget(pnlStatus);
}

void TfrmPrintPreview::ProducePages()
{
    // updatePreview makes the viewer ask for its pages, which runs ppViewer1PaintRequested and
    // refills pages_ while the busy cursor shows.
    const BusyCursor busy;
    ppViewer1->updatePreview();
}

void TfrmPrintPreview::ppViewer1PaintRequested(QPrinter* printer)
{
    // pages_ is replaced on every paint, so Pages() and the document name used by printing follow
    // the latest screen build.
    pages_ = makePages_();
    PaintReport(pages_, *printer);
}

int TfrmPrintPreview::CurrentPage() const
{
    return ppViewer1->currentPage();
}

int TfrmPrintPreview::PageCount() const
{
    return ppViewer1->pageCount();
}

int TfrmPrintPreview::ZoomInEffect() const
{
    // A zoom factor of 0.857 shows as 86, and 1.0 shows as 100.
    return qRound(ppViewer1->zoomFactor() * 100);
}

void TfrmPrintPreview::showZoom()
{
    mskPreviewPercentage->setText(QString::number(ZoomInEffect()));
}

void TfrmPrintPreview::cmdzoom100Click()
{
    // The custom mode takes the viewer out of the fitting modes, so the factor set next stays as
    // set.
    ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    ppViewer1->setZoomFactor(1.0);
    showZoom();
}

void TfrmPrintPreview::cmdzoomtofitClick()
{
    ppViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
    showZoom();
}

void TfrmPrintPreview::cmdzoomtowidthClick()
{
    ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    showZoom();
}

void TfrmPrintPreview::mskPreviewPercentageEnter()
{
    // A blank box means 100, and the clamp turns 0 into 1 and 999 into kMaxZoomPercentage (250).
    const int percentage = std::clamp(numberIn(mskPreviewPercentage, 100), 1, kMaxZoomPercentage);
    ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    ppViewer1->setZoomFactor(percentage / 100.0);
    showZoom();
}

void TfrmPrintPreview::mskPreviewPageEnter()
{
    // A blank page box goes to page 1, and a number past the end is clamped by GoToPage.
    GoToPage(numberIn(mskPreviewPage, 1));
}

void TfrmPrintPreview::GoToPage(int page)
{
    // The max keeps the upper bound at least 1 so std::clamp gets a valid range even with no
    // pages; with 5 pages, 7 becomes 5 and 0 becomes 1.
    ppViewer1->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
    // Refreshes the page box and status line at once rather than waiting for a signal from the
    // viewer.
    ppViewer1PageChange();
}

void TfrmPrintPreview::showPageTop()
{
    QGraphicsView* view = ppViewer1->findChild<QGraphicsView*>();
    // In fit-in-view the whole page is already visible, so there is nothing to scroll.
    if (!view || !view->scene() || ppViewer1->zoomMode() == QPrintPreviewWidget::FitInView)
        return;
    // The scene's items are sorted by their top edge, so the item at index N-1 is taken as page N.
    QList<QGraphicsItem*> pages = view->scene()->items();
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    const int index = CurrentPage() - 1;
    if (index < 0 || index >= pages.size())
        return;
    // This is the page top in viewport pixels; for example, with the scroll bar at 1000 and top at
    // 350 the bar moves to 1340, which leaves kPageTopGap (10) pixels of background above the
    // page.
    const int top = view->mapFromScene(pages.at(index)->sceneBoundingRect().topLeft()).y();
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() + top - kPageTopGap);
}

void TfrmPrintPreview::ppViewer1PageChange()
{
    // With no pages the boxes and status line keep their old text.
    if (PageCount() == 0)
        return;
    mskPreviewPage->setText(QString::number(CurrentPage()));
    showZoom();
    // For example, " Page 2 of 5".
    pnlStatus->setText(QStringLiteral(" Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
}

void TfrmPrintPreview::cmdPrintClick()
{
    // The print job gets its own printer with the same layout, so the settings chosen in the print
    // dialog do not touch the viewer's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout(paper_));
    printer.setFullPage(true);
    printer.setDocName(pages_.documentName);
    printer.setCreator(QStringLiteral("Lockwell"));
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
    // The max keeps the allowed range valid when the viewer has no pages.
    dialog.setMinMax(1, std::max(1, PageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // For all pages or a selection the page ranges are cleared so that every page prints, and for
    // the current page both ends of the range are set to it.
    if (printer.printRange() == QPrinter::AllPages || printer.printRange() == QPrinter::Selection)
        printer.setPageRanges({});
    else if (printer.printRange() == QPrinter::CurrentPage)
        printer.setFromTo(CurrentPage(), CurrentPage());
    // The printed copy is made afresh, with the date of printing.
    const BusyCursor busy;
    // makePages_ runs again here, so the before-print step runs once more for the printed copy.
    PrintReport(makePages_(), printer);
}

void TfrmPrintPreview::cmdSavePdfClick()
{
    // The suggested file is Passwords.pdf in the user's documents folder, and an empty path from
    // the chooser means nothing is saved.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        files_.saveFile(this, "Save as PDF", QDir(documents).filePath("Passwords.pdf"), "PDF files (*.pdf)");
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    SaveReportPdf(makePages_(), path);
}

bool TfrmPrintPreview::FormKeyDown(QKeyEvent* event)
{
    // Returning true swallows Escape, so it never reaches keyPressEvent or the default dialog
    // handling.
    if (event->key() == Qt::Key_Escape)
        return true; // the preview stays open
    // Only Ctrl combinations move between pages, so plain PageUp and PageDown still scroll the
    // view.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_PageUp:
        GoToPage(CurrentPage() - 1);
        return true;
    case Qt::Key_PageDown:
        GoToPage(CurrentPage() + 1);
        return true;
    case Qt::Key_Home:
        GoToPage(1);
        return true;
    case Qt::Key_End:
        // With no pages this asks for page 0, which GoToPage clamps to 1.
        GoToPage(PageCount());
        return true;
    default:
        return false;
    }
}

void TfrmPrintPreview::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the dialog on Escape, so that handler is skipped for
    // Escape.
    if (event->key() == Qt::Key_Escape)
        return; // not a way to close the preview
    QDialog::keyPressEvent(event);
}

} // namespace lw
