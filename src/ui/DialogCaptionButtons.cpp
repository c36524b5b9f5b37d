/*
 * An application-wide event filter that, on each Show of a top-level QDialog, reads the X11 window
 * manager's name through XCB. When the manager is Openbox and the dialog's type is plain Dialog,
 * it adds the toolbar window type. Built without XCB, the name is always empty and no dialog is
 * changed. The filter is installed on construction and removed on destruction.
 */
#include "ui/DialogCaptionButtons.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#ifdef LW_HAVE_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace lw {

namespace {

bool isOpenbox(const QString& windowManager)
{
    // Case is ignored, so "openbox" matches too.
    return windowManager.compare(QLatin1String("Openbox"), Qt::CaseInsensitive) == 0;
}

#ifdef LW_HAVE_XCB

struct FreeReply {
    // XCB replies are malloc'd, so they are released with free.
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    // With only_if_exists set, no atom is created; an unknown name or an error gives
    // XCB_ATOM_NONE.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                                xcb_atom_t type)
{
    // The length is in 32-bit units, so at most 1024 bytes are read and a longer value is cut.
    return ReplyPtr<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 256), nullptr));
}

// The window that the manager names on the root window, when it names itself
// on that window too (as a running EWMH window manager does).
xcb_window_t checkWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check)
{
    const auto named = [&](xcb_window_t on) -> xcb_window_t {
        const auto reply = readProperty(c, on, check, XCB_ATOM_WINDOW);
        // Fewer than 4 bytes cannot hold a window id.
        if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t wm = named(root);
    // The named window must name itself. A leftover property pointing at a window that does not
    // carry it gives XCB_WINDOW_NONE.
    return wm != XCB_WINDOW_NONE && named(wm) == wm ? wm : xcb_window_t(XCB_WINDOW_NONE);
}

#endif

} // namespace

DialogCaptionButtons::DialogCaptionButtons(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogCaptionButtons::~DialogCaptionButtons()
{
    qApp->removeEventFilter(this);
}

bool DialogCaptionButtons::eventFilter(QObject* watched, QEvent* event)
{
    // A window's show event comes after its native window is made and before
    // it is mapped, which is when a window manager reads the window's type.
    if (event->type() == QEvent::Show) {
        // isWindow leaves out dialogs embedded as child widgets.
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            keepToCloseBox(dialog, windowManagerName());
    }
    return QObject::eventFilter(watched, event);
}

void DialogCaptionButtons::keepToCloseBox(QDialog* dialog, const QString& windowManager)
{
    // The mask extracts the window type alone, so tool, sheet and other types are left unchanged.
    if ((dialog->windowFlags() & Qt::WindowType_Mask) != Qt::Dialog || !isOpenbox(windowManager))
        return;
    dialog->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}

QString DialogCaptionButtons::windowManagerName()
{
#ifdef LW_HAVE_XCB
    // Outside X11 there is no native interface, and the name is empty.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    // Only the first screen's root window is consulted.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    const xcb_window_t wm = checkWindow(c, screen->root, atomNamed(c, "_NET_SUPPORTING_WM_CHECK"));
    if (wm == XCB_WINDOW_NONE)
        return {};
    const auto name = readProperty(c, wm, atomNamed(c, "_NET_WM_NAME"), atomNamed(c, "UTF8_STRING"));
    if (!name)
        return {};
    // The value is decoded with its reported byte length.
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
#else
    return {};
#endif
}

} // namespace lw
