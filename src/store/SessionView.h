#pragma once

#include <QString>

namespace lw {

// What a front end shows of the open database. The open/close sequence and
// the data module's rules tell it here; each call has one meaning, and a
// front end that does not show something leaves that call empty.
class SessionView {
public:
    virtual ~SessionView() = default;

    // The open state (title "short") and the no-database state (title "none").
    virtual void ShowDatabaseOpen() { }
    virtual void ShowDatabaseClosed() { }
    // The account fields of the detail page.
    virtual void EnableDatabaseControls(bool) { }
    // The background style of the detail panel and the password display rule.
    virtual void ApplyDisplayRules() { }
    // Shows the expired-accounts list when any account is due.
    virtual void ShowExpiredReminder() { }
    // Empties the status text and hides the background fill.
    virtual void ClearStatusAndBackground() { }
    // The save button and Edit > Undo.
    virtual void SetSaveEnabled(bool) { }
    // Rows shown when the group list drops down.
    virtual void SetGroupDropDownCount(int) { }
    // The item count of the status bar.
    virtual void SetStatusText(const QString&) { }
};

} // namespace lw
