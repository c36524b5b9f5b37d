/*
 * Loads the preferences into the controls and, on OK, stores them. The display mode, style and
 * maintenance countdown go to the options row through edit and post, and the rest go to the
 * settings file. FormCreate reads from both stores. A style pick previews the fill and writes the
 * row at once. OK writes everything, sends the owner its signals in a fixed order, then accepts.
 */
#include "TfrmOptions.h"

#include "PasswordFields.h"
#include "records/Dataset.h"
#include "settings/IniFile.h"
#include "settings/SecuritySettings.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace lw {

TfrmOptions::TfrmOptions(QWidget* owner, Dataset& options, IniFile& settings, Messages& messages)
    : QDialog(owner), options_(options), settings_(settings), messages_(messages)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    buildPages();
    CloseOnEscape(this);
    // activated fires only when the user picks an entry, so setting the index in FormCreate
    // neither previews nor edits the row.
    connect(cboStyle, &QComboBox::activated, this,
            [this] { RunCommand(this, messages_, [this] { cboStyleChange(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunCommand(this, messages_, [this] { cmdOKClick(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmOptions::FormCreate()
{
    adjustSize();
    CenterOver(parentWidget(), this);

    const int mode = options_.value("showpassword").toInt();
    // A stored mode outside the list's range, such as 5 when there are three entries, selects
    // nothing.
    cboViewPassword->setCurrentIndex(mode >= 0 && mode < cboViewPassword->count() ? mode : -1);
    // The stored name is matched without regard to case, and an unknown name leaves nothing
    // selected.
    cboStyle->setCurrentIndex(cboStyle->findText(options_.value("style").toString(), Qt::MatchFixedString));

    const IniFile& ini = settings_;
    // The box shows the inverse of remind, and cmdOKClick writes the inverse back, so the stored
    // value comes through an open-and-OK unchanged.
    chkRemind->setChecked(!ini.readBool("ExpireOptions", "remind", true));
    chkAutoCase->setChecked(ini.readBool("Options", "autocase", true));
    chkMaximize->setChecked(ini.readBool("Options", "maximized", false));
    chkButtonSound->setChecked(ini.readBool("SoundOptions", "buttons", true));
    chkAccess->setChecked(ini.readBool("SoundOptions", "access", true));
    chkScreenPos->setChecked(ini.readBool("Options", "screenpos", false));
    chkWarn->setChecked(ini.readBool("Options", "warn", false));
    txtClipboardSeconds->setValue(ReadClipboardSeconds(ini));
    txtLockTime->setValue(ReadLockMinutes(ini));
    chkLockWithDesktop->setChecked(ReadLockWithDesktop(ini));
}

// Shows the picked fill at once; the row keeps the choice until it is next stored.
void TfrmOptions::cboStyleChange()
{
    const QString style = cboStyle->currentText();
    emit backgroundPreviewed(style);
    // The row stays in edit until cmdOKClick posts it.
    options_.edit();
    options_.setValue("style", style);
}

void TfrmOptions::cmdOKClick()
{
    options_.edit();
    const int mode = cboViewPassword->currentIndex();
    options_.setValue("showpassword", mode);
    emit passwordModeChanged();
    // The running countdown never exceeds the new interval.
    const QVariant interval = options_.value("dbmaintfreq");
    // With dbmaintfreq 50 and dbmaintcount 80, the count becomes 50; a null interval leaves the
    // count as it is.
    if (!interval.isNull() && interval.toLongLong() < options_.value("dbmaintcount").toLongLong())
        options_.setValue("dbmaintcount", interval);
    options_.post();
    // Only index 0, "Always show password", unmasks the password.
    emit passwordMaskChosen(mode != 0);

    settings_.writeBool("ExpireOptions", "remind", !chkRemind->isChecked());
    settings_.writeBool("Options", "autocase", chkAutoCase->isChecked());
    settings_.writeBool("Options", "maximized", chkMaximize->isChecked());
    settings_.writeBool("SoundOptions", "buttons", chkButtonSound->isChecked());
    settings_.writeBool("SoundOptions", "access", chkAccess->isChecked());
    settings_.writeBool("Options", "screenpos", chkScreenPos->isChecked());
    settings_.writeBool("Options", "warn", chkWarn->isChecked());
    WriteClipboardSeconds(settings_, txtClipboardSeconds->value());
    WriteLockMinutes(settings_, txtLockTime->value());
    WriteLockWithDesktop(settings_, chkLockWithDesktop->isChecked());

    // These signals come after every settings write above, so the owner reads settings that are
    // already stored.
    emit flagsChosen(chkWarn->isChecked(), chkButtonSound->isChecked(), chkAccess->isChecked());
    emit backgroundStyleChosen();
    emit lockTimeChosen(txtLockTime->value());
    emit lockWithDesktopChosen(chkLockWithDesktop->isChecked());
    accept();
}

} // namespace lw
