#pragma once

#include <QObject>
#include <QString>

class QDialog;

namespace lw {

// Keeps the caption bar of every dialog to a close box at most, whatever
// the window manager. A dialog's window flags already ask for no minimise
// and no maximise (Qt turns them into _MOTIF_WM_HINTS), and most window
// managers follow them. Openbox does not: it ignores the minimise and
// maximise functions of those hints and offers both on any window of the
// dialog or normal type, and drops them only for a window of the toolbar or
// menu type. Under openbox a dialog is therefore also declared a toolbar
// (first in its _NET_WM_WINDOW_TYPE, the dialog type after it), which
// leaves it its caption and its close box, its focus and its place over the
// main window. Elsewhere the toolbar type would cost a dialog its focus
// (mutter does not focus a toolbar that opens), so it is not used. Openbox
// keeps the close box of every window that has a caption, so a dialog that
// asks for none (the welcome) shows one there.
//
// Installed once on the application, it sees every dialog as it is shown:
// ours, the message boxes and the file dialogs alike.
class DialogCaptionButtons : public QObject {
    Q_OBJECT
public:
    explicit DialogCaptionButtons(QObject* parent = nullptr);
    ~DialogCaptionButtons() override;

    // The rule for one dialog, before its window is mapped.
    static void keepToCloseBox(QDialog* dialog, const QString& windowManager);

    // The name the running X11 window manager gives itself
    // (_NET_SUPPORTING_WM_CHECK, _NET_WM_NAME); empty without one, and on
    // other platforms.
    static QString windowManagerName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace lw
