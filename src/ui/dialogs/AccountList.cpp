/*
 * Shared set-up for the dialogs that list accounts: a silver background, a table look with one
 * read-only row chosen at a time, and one action run by Enter, Return or a double click. Each
 * function changes only the widget it is given, and they can be called in any order once that
 * widget exists.
 */
#include "AccountList.h"

#include "ui/bindings/EventHook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace lw {

void PaintSilver(QWidget* dialog)
{
    QPalette silver = dialog->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    dialog->setPalette(silver);
    // Without auto-fill the palette's Window colour is never painted behind the dialog.
    dialog->setAutoFillBackground(true);
}

void SetUpAccountList(QTableView* list, int rowHeight)
{
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->setTabKeyNavigation(false);
    list->verticalHeader()->hide();
    // Fixed sections keep every row at rowHeight; the user cannot drag a row to another height.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GoOnEnter(QAbstractItemView* list, const std::function<void()>& go)
{
    QObject::connect(list, &QAbstractItemView::doubleClicked, list, go);
    EventHook::install(list, [go](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        go();
        // Returning true swallows the key, so the view does not also act on Enter itself.
        return true;
    });
}

} // namespace lw
