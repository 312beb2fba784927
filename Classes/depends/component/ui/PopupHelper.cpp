// The popups' pop sound.
#include "depends/component/ui/PopupHelper.h"

#include "component/config/AssetNames.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"

// Plays the shared pop sound once through the audio singleton, without looping.
void PopupHelper::playPopSound() {
    ZNAudioUtil::getInstance()->playEffect(assetnames::POP_SOUND, false);
}
