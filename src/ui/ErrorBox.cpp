#include "ui/ErrorBox.h"

#include "interfaces/Messages.h"

#include <QWidget>

namespace lw {

void ShowErrorBox(QWidget* parent, Messages& messages, const QString& text)
{
    messages.ShowError(parent, text);
}

bool RunCommand(QWidget* parent, Messages& messages, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::exception& e) {
        // lw::Error carries its message as UTF-8 text, like every other.
        ShowErrorBox(parent, messages, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace lw
