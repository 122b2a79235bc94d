#include <QtGlobal>
#include <type_traits>

#include "platform/sound/soundeffectplayer.h"
#include "platform/sound/soundmodule.h"

extern "C" Q_DECL_EXPORT quilbo::SoundPlayer* quilbo_new_sound_player() {
    static_assert(std::is_same_v<decltype(&quilbo_new_sound_player), quilbo::SoundModuleEntry>);
    return new quilbo::SoundEffectPlayer;
}
