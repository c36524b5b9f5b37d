/*
 * Centers a widget over its owner or its screen, and reactivates the owner's window when a dialog
 * finishes. It also keeps at most one hourglass on the override cursor stack, tracked by the
 * file-wide busy flag.
 */
#include "ui/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace lw {

namespace {

// Whether BeginBusy put an hourglass on the override cursor stack.
bool busy = false;

QRect outerRect(const QWidget* w)
{
    if (w->isWindow())
        return w->frameGeometry();
    // A child widget has no frame, so its on-screen rectangle is used.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

void CenterOver(QWidget* owner, QWidget* dialog)
{
    if (!dialog)
        return;
    QRect area;
    if (owner) {
        area = outerRect(owner);
    } else if (QScreen* screen = dialog->screen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    const QSize size = dialog->frameGeometry().size();
    // For example, an area of 0,0 1920x1080 and a 400x300 frame give the position 760,390.
    dialog->move(area.left() + area.width() / 2 - size.width() / 2, area.top() + area.height() / 2 - size.height() / 2);
    if (auto* d = qobject_cast<QDialog*>(dialog))
        ActivateOwnerAfter(owner, d);
}

void ActivateOwnerAfter(QWidget* owner, QDialog* dialog)
{
    if (!owner || !dialog)
        return;
    // With owner as the context, the connection ends if the owner is destroyed first.
    QObject::connect(dialog, &QDialog::finished, owner, [owner] {
        QWidget* window = owner->window();
        if (window->isVisible() && !window->isMinimized())
            window->activateWindow();
    });
}

void BeginBusy()
{
    // The flag makes repeated calls push only one cursor, so a single EndBusy pops it.
    if (busy || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy = true;
}

void EndBusy()
{
    if (!busy)
        return;
    QGuiApplication::restoreOverrideCursor();
    busy = false;
}

bool IsBusy()
{
    return busy;
}

} // namespace lw
