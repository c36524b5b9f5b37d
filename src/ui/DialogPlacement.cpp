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
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A dialog never offers minimise or maximise on its caption bar; it keeps
// its close box when it has one. An X11 window manager reads a window that
// names none of its functions as allowing them all, minimise and maximise
// included, so there the close function is named too (those window managers
// draw a close box in any case).
void keepToCloseBox(QWidget* dialog)
{
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (dialog->isVisible() || (flags & Qt::WindowType_Mask) != Qt::Dialog)
        return;
    Qt::WindowFlags wanted = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                             ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        wanted |= Qt::WindowCloseButtonHint;
    if (wanted != flags)
        dialog->setWindowFlags(wanted);
}

} // namespace

void CenterOver(QWidget* owner, QWidget* dialog)
{
    if (!dialog)
        return;
    if (qobject_cast<QDialog*>(dialog))
        keepToCloseBox(dialog);
    QRect area;
    if (owner) {
        area = outerRect(owner);
    } else if (QScreen* screen = dialog->screen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    const QSize size = dialog->frameGeometry().size();
    dialog->move(area.left() + area.width() / 2 - size.width() / 2, area.top() + area.height() / 2 - size.height() / 2);
    if (auto* d = qobject_cast<QDialog*>(dialog))
        ActivateOwnerAfter(owner, d);
}

void ActivateOwnerAfter(QWidget* owner, QDialog* dialog)
{
    if (!owner || !dialog)
        return;
    QObject::connect(dialog, &QDialog::finished, owner, [owner] {
        QWidget* window = owner->window();
        if (window->isVisible() && !window->isMinimized())
            window->activateWindow();
    });
}

void BeginBusy()
{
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
