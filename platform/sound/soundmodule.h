#pragma once

#include <QString>
#include <memory>

#include "platform/sound/soundplayer.h"

namespace quilbo {

// The sound output on Qt Multimedia lives in a module of ours, loaded when the sound is first
// opened: its entry makes a player that whoever called it owns.
using SoundModuleEntry = SoundPlayer* (*)();
inline constexpr char soundModuleEntryName[] = "quilbo_new_sound_player";

// The folder the module is looked for in: a fixed place beside the program's own executable
// (../lib/quilbo in the usual layout), the same in the build tree and once installed.
QString soundModuleFolder();

// The player of the module in `folder`, or, when it cannot be loaded, one that plays nothing,
// as the module's player does where no sound output can be opened.
std::unique_ptr<SoundPlayer> soundPlayerFrom(const QString& folder);

} // namespace quilbo
