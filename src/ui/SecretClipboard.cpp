/*
 * Puts a secret on the clipboard and clears it again after the number of seconds the settings
 * give, but only while the clipboard still holds that same text. Only a SHA-256 digest of the
 * copied text is kept. A single-shot timer calls clearWhenDue, which checks the clock against the
 * due time; clearIfOurs then clears each clipboard whose text has the kept digest. Destroying the
 * object clears as well.
 */
#include "SecretClipboard.h"

#include "interfaces/Clock.h"
#include "settings/SecuritySettings.h"
#include "store/SecretWipe.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace lw {
namespace {

const QString kHintFormat = QStringLiteral("x-kde-passwordManagerHint");

QByteArray digestOf(const QString& text)
{
    const SecretBytes bytes(text.toUtf8());
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), bytes.size()), QCryptographicHash::Sha256);
}

} // namespace

SecretClipboard::SecretClipboard(const IniFile& settings, const Clock& clock, QObject* parent)
    : QObject(parent), settings_(settings), clock_(clock)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SecretClipboard::clearWhenDue);
}

SecretClipboard::~SecretClipboard()
{
    // Without a running application there is no clipboard to look at.
    if (QGuiApplication::instance())
        clearIfOurs();
}

void SecretClipboard::copySecret(const QString& text)
{
    if (text.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kHintFormat, QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    digest_ = digestOf(text);

    const int seconds = ReadClipboardSeconds(settings_);
    // With zero seconds nothing is timed; the digest stays, so destruction still clears the
    // secret.
    if (seconds == 0) {
        timer_.stop();
        due_ = QDateTime();
        return;
    }
    delayMs_ = seconds * 1000;
    due_ = clock_.now().addSecs(seconds);
    timer_.start(delayMs_);
}

void SecretClipboard::clearWhenDue()
{
    // Nothing is pending: either nothing was copied, or the last copy had no delay.
    if (digest_.isEmpty() || !due_.isValid())
        return;
    const qint64 left = clock_.now().msecsTo(due_);
    if (left > 0) {
        // Early by the clock (it was set back): wait for the rest, never
        // longer than a whole delay.
        timer_.start(int(std::min<qint64>(left, delayMs_)));
        return;
    }
    clearIfOurs();
}

void SecretClipboard::clearIfOurs()
{
    timer_.stop();
    // The due time is reset before the digest check, so a later clearWhenDue returns at once.
    due_ = QDateTime();
    if (digest_.isEmpty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        // The selection is looked at only where the platform has one; a clipboard whose text was
        // replaced after the copy keeps that text.
        if ((mode == QClipboard::Selection && !clipboard->supportsSelection()) || !holdsOurs(mode))
            continue;
        clipboard->clear(mode);
    }
    // Once cleared, the digest is dropped, so destruction clears nothing further.
    digest_.clear();
}

bool SecretClipboard::holdsOurs(QClipboard::Mode mode) const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() && digestOf(data->text()) == digest_;
}

} // namespace lw
