#pragma once

#include <QString>
#include <memory>

#include "engine/hitsound.h"
#include "platform/sound/soundplayer.h"

namespace quilbo {

// The hit sound on Qt Multimedia. A bare file name is looked for in the working folder, then
// in the program's data folder; the first file found is the one played, and without one the
// copy built into the program, where it has one. While one of our sounds still plays a new one
// is skipped, and a missing or unplayable file gives the desktop's alert sound instead.
// Nothing is ever reported.
class QtHitSound : public HitSound {
public:
    QtHitSound();
    QtHitSound(std::unique_ptr<SoundPlayer> player, QString dataFolder);
    ~QtHitSound() override;

    void playHitSound(std::string_view fileName) override;

    // The file a bare name stands for, or an empty text when neither folder holds it.
    QString locate(std::string_view fileName) const;

    // The data folder as the build placed it beside the program's folder (../share/quilbo in
    // the usual layout), the same in the build tree and once installed.
    static QString programDataFolder();

private:
    std::unique_ptr<SoundPlayer> player_;
    QString dataFolder_;
};

} // namespace quilbo
