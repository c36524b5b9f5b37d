#pragma once

#include "health/HealthCheck.h"
#include "report/ReportLayout.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace lw {

class BreachFile;
class DatabaseSession;
class TDM;
struct AppServices;

// "Password Health": every account whose password needs attention, worst
// first, with its reasons; a Pwned Passwords file chosen by the user is
// searched a slice at a time behind a progress bar that Cancel stops. Go to
// Account takes the main window to the account, as the expired list does;
// Print shows the list in the print preview.
class TfrmHealth : public QDialog {
    Q_OBJECT
public:
    TfrmHealth(QWidget* owner, TDM& dm, AppServices& services, const DatabaseSession& session);
    ~TfrmHealth() override;

    QTableView* lstHealth = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblBreachFile = nullptr;
    QPushButton* cmdBreachFile = nullptr;
    QProgressBar* pbBreach = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdGO = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // The accounts listed, in the order shown.
    const std::vector<AccountHealth>& Listed() const { return listed_; }
    bool BreachSearchRunning() const { return searching_.isActive(); }

    void cmdGOClick();
    void cmdBreachFileClick();
    void cmdCancelClick();
    void cmdPrintClick();
    // The report of the list as the preview shows it.
    ReportLayout HealthReportPages() const;

signals:
    // The breach search ended: done, refused or cancelled.
    void breachSearchEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startBreachSearch(const QString& path);
    void searchSlice();
    void endBreachSearch(const QString& state);
    void showList();
    QString summaryText() const;

    TDM& dm_;
    AppServices& s_;
    std::unique_ptr<HealthCheck> health_;
    std::unique_ptr<BreachFile> breachFile_;
    std::vector<AccountHealth> listed_;
    QStandardItemModel* model_ = nullptr;
    QTimer searching_;
};

} // namespace lw
