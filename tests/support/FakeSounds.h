/*
 * Stands in for the sound player: device sets whether an output device is reported, and each name
 * played is appended to played.
 */
#pragma once

#include "interfaces/SoundPlayer.h"

#include <QStringList>

namespace lw::test {

class FakeSounds : public SoundPlayer {
public:
    bool hasOutputDevice() const override { return device; }
    void play(const QString& name) override { played << name; }

    bool device = true;
    QStringList played;
};

} // namespace lw::test
