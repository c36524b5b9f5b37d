/*
 * Makes a password for the current account of qryPasswords, either from words (easy) or from
 * chosen character classes (hard), and rates its strength as it is made or typed. FormCreate loads
 * the account's present password into the box and restores the generator choices from the
 * settings, and every text change rates the strength again. On OK a changed password is written
 * into the account, which is put into edit mode, and the choices are saved before the dialog
 * accepts.
 */
#include "TfrmGenerate.h"

#include "base/Error.h"
#include "generator/PasswordStrength.h"
#include "interfaces/Messages.h"
#include "records/TDM.h"
#include "settings/IniFile.h"
#include "ui/AppServices.h"
#include "ui/DialogPlacement.h"
#include "ui/ErrorBox.h"
#include "ui/SecretClipboard.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace lw {
namespace {

const QString kSection = QStringLiteral("Generator");

// Blanks and control characters at either end do not count.
bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= ' '; });
}

} // namespace

TfrmGenerate::TfrmGenerate(QWidget* owner, TDM& dm, AppServices& services, DrawBelow draw)
    : QDialog(owner), dm_(dm), s_(services), generator_(std::move(draw))
{
    buildControls();
    // Wraps a member handler so that each button runs it inside RunCommand; the Error thrown by
    // lengthValue reaches RunCommand this way.
    const auto command = [this](void (TfrmGenerate::*handler)()) {
        return [this, handler] { RunCommand(this, s_.messages, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdCreateEasy, &QPushButton::clicked, this, command(&TfrmGenerate::cmdCreateEasyClick));
    connect(cmdHard, &QPushButton::clicked, this, command(&TfrmGenerate::cmdHardClick));
    connect(cmdCopy, &QToolButton::clicked, this, command(&TfrmGenerate::cmdCopyClick));
    connect(cmdOK, &QPushButton::clicked, this, command(&TfrmGenerate::cmdOKClick));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmGenerate::showStrength);
    FormCreate();
}

void TfrmGenerate::FormCreate()
{
    Dataset& account = dm_.qryPasswords;
    // Only a password actually stored in the account is loaded, otherwise loadedPassword_ stays
    // empty; OK compares the box with it to tell whether anything changed.
    if (account.isOpen() && !account.isEmpty() && !account.isNull("Password")) {
        loadedPassword_ = account.value("Password").toString();
        txtPassword->setText(loadedPassword_);
    }
    readGeneratorSettings();
    showStrength();
    adjustSize();
    CenterOver(parentWidget(), this);
    cmdHard->setFocus();
}

void TfrmGenerate::readGeneratorSettings()
{
    const IniFile& ini = s_.settings;
    // A stored number out of its range leaves the control as it is.
    const int type = ini.readInt(kSection, "Easy", 0);
    if (type >= 0 && type < RGType->count())
        RGType->setItemIndex(type);
    const int length = ini.readInt(kSection, "Length", kLengthDefault);
    if (length >= kLengthLowest && length <= kLengthHighest)
        UpDownLength->setPosition(length);
    const int letterCase = ini.readInt(kSection, "Case", 0);
    if (letterCase >= 0 && letterCase < RGCase->count())
        RGCase->setItemIndex(letterCase);
    chkLetter->setChecked(ini.readBool(kSection, "Letter", true));
    chkNumber->setChecked(ini.readBool(kSection, "Number", true));
    chkSpecial->setChecked(ini.readBool(kSection, "Special", false));
}

void TfrmGenerate::SaveGeneratorSettings()
{
    IniFile& ini = s_.settings;
    bool ok = false;
    const int length = txtLength->text().toInt(&ok);
    ini.writeInt(kSection, "Easy", RGType->itemIndex());
    // A length typed into the box is saved as typed when it parses as a number, otherwise the
    // arrows' position is saved; the range check on reading covers a saved number outside 1..99.
    ini.writeInt(kSection, "Length", ok ? length : UpDownLength->position());
    ini.writeInt(kSection, "Case", RGCase->itemIndex());
    ini.writeBool(kSection, "Letter", chkLetter->isChecked());
    ini.writeBool(kSection, "Number", chkNumber->isChecked());
    ini.writeBool(kSection, "Special", chkSpecial->isChecked());
}

void TfrmGenerate::cmdCreateEasyClick()
{
    // The word list is fetched for the first easy password and kept for as long as the dialog
    // exists.
    if (words_.isEmpty())
        words_ = PasswordGenerator::builtInWords();
    showPassword(generator_.easy(words_, EasyType(RGType->itemIndex())));
}

void TfrmGenerate::cmdHardClick()
{
    const CharacterClasses classes{chkLetter->isChecked(), chkNumber->isChecked(), chkSpecial->isChecked()};
    // With no class ticked, no password is made and the box keeps its text.
    if (!classes.any()) {
        s_.messages.ShowInfo("Please specify any combination of letters, numbers or special characters");
        return;
    }
    showPassword(generator_.hard(classes, LetterCase(RGCase->itemIndex()), lengthValue()));
}

int TfrmGenerate::lengthValue() const
{
    bool ok = false;
    const int length = txtLength->text().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(txtLength->text()));
    return length;
}

void TfrmGenerate::cmdCopyClick()
{
    txtPassword->selectAll();
    s_.clipboard.copySecret(txtPassword->text());
}

void TfrmGenerate::cmdOKClick()
{
    const QString text = txtPassword->text();
    Messages& messages = s_.messages;
    if (isBlank(text)) {
        messages.ShowPlain("No Password has been generated. Please generate a password or press Cancel");
        return;
    }
    // When the text is left as it was loaded, the account is not touched, but the settings are
    // still saved.
    if (text != loadedPassword_) {
        Dataset& account = dm_.qryPasswords;
        const QVariant present = account.value("Password");
        // Confirmation is asked only when the account already has a password and the
        // promptpassword option is set; answering no leaves the account untouched and the dialog
        // open.
        if (!present.isNull() && dm_.qryOptions.value("promptpassword").toBool() &&
            !messages.Confirm("Are you sure you want to replace the current password: \"" + present.toString() +
                              "\" ?"))
            return;
        // Left being edited: it is stored, or undone, like any edit of the account.
        account.edit();
        account.setValue("Password", text);
    }
    SaveGeneratorSettings();
    accept();
}

void TfrmGenerate::showPassword(const GeneratedPassword& password)
{
    // Kept so that showStrength can report the generator's exact bits while the box still holds
    // this text.
    generated_ = password;
    txtPassword->setText(password.text);
    showStrength();
}

void TfrmGenerate::showStrength()
{
    const QString text = txtPassword->text();
    // A password made here has exact bits; anything typed over it is estimated.
    if (!text.isEmpty() && text == generated_.text)
        lblStrength->setText(ExactStrengthText(generated_.bits));
    else
        lblStrength->setText(TypedStrengthText(text));
}

} // namespace lw
