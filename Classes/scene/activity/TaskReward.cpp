// The finished-task reward of the activity scenes: a decoration at once, the stars 2 s later or as the
// scene leaves, once.
#include "scene/activity/TaskReward.h"

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Actions.h"
#include "scene/HomeDecoManager.h"

TaskReward* TaskReward::grant(engine::Node* scene, CoinLayer* counter) {
    HomeDecoManager::getInstance()->pkWinRandomIcon();
    auto* reward = new TaskReward();
    reward->autorelease();
    reward->_counter.reset(counter);
    // No scene means no node tree to hold the reward and run its wait, so the stars are paid
    // inside this call. The object is only autoreleased, so null is returned instead of a pointer
    // that would soon dangle.
    if (scene == nullptr) {
        reward->pay();
        return nullptr;
    }
    scene->addChild(reward);
    // The wait runs on the reward itself, so the bare pointer in the callback is valid whenever
    // the callback runs. RemoveSelf comes last and takes the node off stage.
    reward->runAction(engine::Sequence::create(engine::DelayTime::create(STARS_DELAY),
                                               engine::CallFunc::create([reward] { reward->pay(); }),
                                               engine::RemoveSelf::create()));
    return reward;
}

void TaskReward::pay() {
    if (!_pending) {
        return;
    }
    // Cleared before paying, so the pay() that onExit makes after RemoveSelf finds nothing left to
    // do.
    _pending = false;
    KVRManager::getInstance()->addVGC(engine::Chance::uniformInt(MIN_STARS, MAX_STARS));
    CoinLayer* counter = _counter.get();
    if (counter != nullptr && counter->isRunning()) {
        counter->updateUI();
    }
}

void TaskReward::onExit() {
    engine::Node::onExit();
    pay();
}
