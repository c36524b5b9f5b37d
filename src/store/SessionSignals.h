#pragma once

#include "SessionView.h"

#include <QObject>

namespace lw {

// The session's view as Qt signals, so that a window follows the open
// database by connections that end with it: the session outlives the window.
class SessionSignals : public QObject, public SessionView {
    Q_OBJECT
public:
    void ShowDatabaseOpen() override { emit databaseOpened(); }
    void ShowDatabaseClosed() override { emit databaseClosed(); }
    void EnableDatabaseControls(bool enabled) override { emit accountFieldsEnabled(enabled); }
    void ApplyDisplayRules() override { emit displayRulesDue(); }
    void ShowExpiredReminder() override { emit expiredReminderDue(); }
    void ClearStatusAndBackground() override { emit statusCleared(); }
    void SetSaveEnabled(bool enabled) override { emit saveEnabled(enabled); }
    void SetGroupDropDownCount(int rows) override { emit groupDropDownCount(rows); }
    void SetStatusText(const QString& text) override { emit statusText(text); }

signals:
    void databaseOpened();
    void databaseClosed();
    void accountFieldsEnabled(bool enabled);
    void displayRulesDue();
    void expiredReminderDue();
    void statusCleared();
    void saveEnabled(bool enabled);
    void groupDropDownCount(int rows);
    void statusText(const QString& text);
};

} // namespace lw
