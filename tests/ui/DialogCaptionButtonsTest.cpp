// Which dialogs are declared toolbars to keep openbox from offering minimise
// and maximise: dialogs under openbox only. Elsewhere the toolbar type would
// cost a dialog its focus; a window that is not a dialog keeps its buttons.
#include "ui/DialogCaptionButtons.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(DialogCaptionButtons, OnlyDialogsUnderOpenboxAreDeclaredToolbars)
{
    struct Case {
        Qt::WindowFlags flags;
        const char* windowManager;
        bool toolbar;
    };
    const Case cases[] = {
        {Qt::Dialog, "Openbox", true},
        {Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, "Openbox", true},
        {Qt::Dialog, "openbox", true},
        {Qt::Dialog, "KWin", false},
        {Qt::Dialog, "GNOME Shell", false},
        {Qt::Dialog, "", false},
        {Qt::Window | Qt::WindowMinMaxButtonsHint, "Openbox", false},
    };
    for (const Case& c : cases) {
        QDialog dialog(nullptr, c.flags);
        DialogCaptionButtons::keepToCloseBox(&dialog, QString::fromLatin1(c.windowManager));
        EXPECT_EQ(dialog.testAttribute(Qt::WA_X11NetWmWindowTypeToolBar), c.toolbar)
            << c.windowManager << " flags " << c.flags.toInt();
    }
}

TEST(DialogCaptionButtons, WithoutAnX11DisplayThereIsNoWindowManagerToName)
{
    EXPECT_TRUE(DialogCaptionButtons::windowManagerName().isEmpty());
}

} // namespace
} // namespace lw
