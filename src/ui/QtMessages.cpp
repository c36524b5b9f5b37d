/*
 * Shows the program's modal message boxes. Each Kind maps to an icon, a button set and the default
 * and escape buttons; makeBox puts them on a QMessageBox with plain text and the program's
 * caption, and run() shows it and returns the standard button pressed. The public methods each
 * pick a kind and turn that button into their answer. All but ShowError use the stored parent,
 * which becomes null if that widget is destroyed, leaving the box without a parent.
 */
#include "ui/QtMessages.h"

namespace lw {

namespace {

struct BoxLook {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

// Every Kind has its case; a value outside the enum gets a plain OK box.
BoxLook lookOf(QtMessages::Kind kind)
{
    using B = QMessageBox;
    switch (kind) {
    case QtMessages::Kind::Info:
        return {B::Information, B::Ok, B::Ok, B::Ok};
    case QtMessages::Kind::Plain:
        return {B::NoIcon, B::Ok, B::Ok, B::Ok};
    case QtMessages::Kind::Confirm:
        // Cancel is the escape button, so Escape or closing the window answers Confirm with false.
        return {B::Question, B::Yes | B::Cancel, B::Yes, B::Cancel};
    case QtMessages::Kind::YesNo:
        return {B::Warning, B::Yes | B::No, B::Yes, B::No};
    case QtMessages::Kind::Save:
        return {B::Question, B::Yes | B::No | B::Cancel, B::Yes, B::Cancel};
    case QtMessages::Kind::OkCancel:
        return {B::Question, B::Ok | B::Cancel, B::Ok, B::Cancel};
    case QtMessages::Kind::Error:
        return {B::Critical, B::Ok, B::Ok, B::Ok};
    }
    return {B::NoIcon, B::Ok, B::Ok, B::Ok};
}

} // namespace

QtMessages::QtMessages(QWidget* parent) : parent_(parent)
{
}

QString QtMessages::displayText(const QString& text)
{
    QString shown = text;
    // replace() works on the copy, leaving the caller's text as it was; a lone "\r" is not
    // changed.
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::unique_ptr<QMessageBox> QtMessages::makeBox(Kind kind, const QString& text, QWidget* parent)
{
    const BoxLook look = lookOf(kind);
    auto box = std::make_unique<QMessageBox>(look.icon, QString::fromLatin1(kApplicationTitle), displayText(text),
                                             look.buttons, parent);
    // Plain text, so characters such as "<" in a message are shown as they are and never read as
    // markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(look.defaultButton);
    box->setEscapeButton(look.escapeButton);
    return box;
}

QMessageBox::StandardButton QtMessages::run(Kind kind, const QString& text, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box = makeBox(kind, text, parent);
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    // A box closed without a button (the window manager's close) answers
    // as Escape does.
    if (!clicked)
        return lookOf(kind).escapeButton;
    // The button the user pressed, as one of the standard buttons set by lookOf.
    return box->standardButton(clicked);
}

void QtMessages::ShowInfo(const QString& text)
{
    run(Kind::Info, text, parent_);
}

void QtMessages::ShowPlain(const QString& text)
{
    run(Kind::Plain, text, parent_);
}

bool QtMessages::Confirm(const QString& text)
{
    return run(Kind::Confirm, text, parent_) == QMessageBox::Yes;
}

bool QtMessages::AskYesNo(const QString& text)
{
    return run(Kind::YesNo, text, parent_) == QMessageBox::Yes;
}

SaveAnswer QtMessages::AskSave(const QString& text)
{
    switch (run(Kind::Save, text, parent_)) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    // Cancel, Escape and a window close all come back as Cancel and answer SaveAnswer::Cancel.
    default:
        return SaveAnswer::Cancel;
    }
}

bool QtMessages::AskOkCancel(const QString& text)
{
    return run(Kind::OkCancel, text, parent_) == QMessageBox::Ok;
}

void QtMessages::ShowError(QObject* owner, const QString& text)
{
    // An owner that is not a widget casts to null, and the box then has no parent.
    run(Kind::Error, text, qobject_cast<QWidget*>(owner));
}

} // namespace lw
