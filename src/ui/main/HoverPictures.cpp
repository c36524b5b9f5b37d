/*
 * Builds picture buttons whose images come from PNG resources named after the button, with an OFF,
 * an ON and optionally a DISABLED picture. When the mouse enters, a button plays the MOVE sound if
 * the callback allows it and an output device exists, and it switches to its ON picture; when the
 * mouse leaves, it goes back to OFF.
 */
#include "HoverPictures.h"

#include "interfaces/SoundPlayer.h"
#include "ui/widgets/PictureButton.h"

#include <QPixmap>

namespace lw {

HoverPictures::HoverPictures(SoundPlayer& sounds, std::function<bool()> soundAllowed)
    : sounds_(sounds), soundAllowed_(std::move(soundAllowed))
{
}

QPixmap HoverPictures::picture(const QString& name)
{
    // The name maps to ":/pictures/<name>.png", so "AddON" loads ":/pictures/AddON.png".
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(name));
}

void HoverPictures::PlayHoverSound()
{
    if (soundAllowed_() && sounds_.hasOutputDevice())
        sounds_.play(QStringLiteral("MOVE"));
}

PictureButton* HoverPictures::make(QWidget* parent, const QString& base, const QString& caption, const QString& hint,
                                   QSize size, bool canDisable)
{
    auto* b = new PictureButton(parent);
    b->setObjectName(QStringLiteral("cmd") + base);
    b->setText(caption);
    b->setHint(hint);
    b->setUpPicture(picture(base + "OFF"));
    if (canDisable)
        b->setDisabledPicture(picture(base + "DISABLED"));
    // The button is never smaller than the given size, and it grows when its own size hint is
    // larger.
    b->setMinimumSize(b->sizeHint().expandedTo(size));
    // The button is the connection's context, so the connection ends with the button, while `this`
    // is captured and so must outlive the buttons it made.
    QObject::connect(b, &PictureButton::mouseEntered, b, [this, b, base] {
        PlayHoverSound();
        b->setUpPicture(picture(base + "ON"));
    });
    QObject::connect(b, &PictureButton::mouseLeft, b, [b, base] { b->setUpPicture(picture(base + "OFF")); });
    return b;
}

} // namespace lw
