// Every process-wide object of the game whose state outlives a test, and how it is put back: destroyed (the
// next getInstance builds a new one on first use, reading the fresh engine's settings and files) or set
// back to its state at program start. A new singleton or piece of file-level state goes in this list, in
// its library's group: the groups run from the top library down, so an object goes before the ones its
// destructor still calls. Objects without state (ZNMGManager, QVPrivacyManager) need no entry, nor the
// popups' slots (PopupSlot), which read empty once their popup has gone with the engine that showed it.
#include "tests/support/game/GameReset.h"

#include "component/config/GamePlatform.h"
#include "component/effect/LogicEyeMask_1.h"
#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/RatingGuideLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"  // ToolManager.h needs it whole
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/DecoSprite.h"
#include "depends/component/ui/KeypadDispatchCenter.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/analytics/android/AnalyticsJNI.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/moregame/android/QVMoreGameVarnikJNI.h"
#include "depends/znlibrary/moregame/android/ZNMoreGameJNI.h"
#include "depends/znlibrary/privacy/android/QVPrivacyManagerJNI.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/social/ZNSocialNetwork.h"
#include "depends/znlibrary/social/android/ZNSocialNetworkJNI.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "depends/znlibrary/tolm/TolmBridge.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "depends/znlibrary/utils/SecretUtility.h"
#include "engine/testing/ProcessReset.h"
#include "scene/BackSpaScene.h"
#include "scene/HomeDecoManager.h"
#include "scene/LoadingLayerBase.h"
#include "scene/MapScene.h"
#include "scene/SceneEnter.h"
#include "scene/SceneManager.h"
#include "scene/activity/ActivityFrame.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailDesign.h"
#include "scene/necklace/NecklaceDataManager.h"

namespace gametest {
namespace {

void resetGameState() {
    // game_scenes
    NailController::getInstance()->clearData();  // its destructor leaves the layers, as at process exit
    NailController::destroyInstance();
    NailDesign::setPromptDecoPending(true);
    NecklaceDataManager::destroyInstance();
    SceneEnter::destroyInstance();  // unregisters itself as the scene switcher
    SceneManager::destroyInstance();
    HomeDecoManager::destroyInstance();
    MapScene::resetState();
    BackSpaScene::resetState();                // the run counters and the oil and sticker prompts
    ActivityFrame<MakeUpLayer>::resetState();  // the hand prompts shown, of every activity scene
    LoadingLayerBase::resetState();

    // game_tools
    ToolManager::releaseManager();
    RuntimeFactory::destroyInstance();
    LogicEyeMask_1::resetState();

    // game_ui
    KVRManager::destroyInstance();
    LVManager::destroyInstance();
    AdsRewardDataManager::destroyInstance();
    AdsRewardLayer::resetState();  // stops waiting for a closed store's video
    GameData::destroyInstance();
    RatingGuideLayer::forgetClosedThisRun();
    KeypadDispatchCenter::destroyInstance();
    DecoSprite::isHasDecoSelect = false;
    NailDecoSprite::isHasDecoSelect = false;

    // game_bridges; each Java bridge forgets its Java object. The Java virtual machine that JNIHelper keeps
    // stays: a program has one, and on a phone the library's load hook records it before anything runs.
    ZNRewardManager::destroyInstance();  // stops listening to the ads facade
    ZNAdsManager::destroyInstance();
    ZNAdsManagerJNI::destroyInstance();
    ZNAudioUtil::destroyInstance();
    ZNAnalysis::destroyInstance();  // the visit timer
    AnalyticsJNI::destroyInstance();
    TolmBridge::destroyInstance();
    QVPrivacyManagerJNI::destroyInstance();
    ZNSocialNetwork::destroyInstance();  // the share result's receiver
    ZNSocialNetworkJNI::destroyInstance();
    ZNMoreGameJNI::destroyInstance();
    QVMoreGameVarnikJNI::destroyInstance();
    SystemFunctionManager::destroy();  // the engine's reset then drops the bridge it posts

    // game_core
    NodeHelper::destroyInstance();
    GamePlatform::resetState();
    ZNVisibleRect::resetState();
    SpineUtils::clearDisplayTexs();
    SecretUtility::setKey(SecretUtility::DEFAULT_KEY);
    FileUtility::setSystemQuestions(nullptr);  // asked of the system functions once they are built
}

}  // namespace

void addGameResets() {
    engine::testing::addProcessReset(&resetGameState);
}

}  // namespace gametest
