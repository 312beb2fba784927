// Names of assets that many files of the game spell, written once: the pop sound every popup plays as it
// appears, and the font of the notices, hints, badges and labels (found through the search paths as written).
// The click sound is the audio service's own, ZNAudioUtil::CLICK_SOUND.
#pragma once

namespace assetnames {

inline constexpr const char* POP_SOUND = "sound/ui/bt_pop.mp3";
inline constexpr const char* NOTICE_FONT = "res/assets_ld/minijiantikatong.TTF";

}  // namespace assetnames
