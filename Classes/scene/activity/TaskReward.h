// The reward of a finished module task, the same in every activity scene: one dormitory decoration at once
// and, 2 s later, 2 or 3 stars into the wallet, shown by the scene's star counter without a flying star.
// The stars are a child node of the scene that waits the 2 s; when the scene leaves the stage before then
// (its actions stop there), the stars are paid as it leaves. Either way they are paid once, the number drawn
// when they are paid, so the normal path keeps its timeline and its order of draws. Engine thread only.
#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

class CoinLayer;

class TaskReward : public engine::Node {
  public:
    static constexpr float STARS_DELAY = 2.0f;
    static constexpr int MIN_STARS = 2;
    static constexpr int MAX_STARS = 3;

    // The decoration now (HomeDecoManager::pkWinRandomIcon), then the stars' wait on `scene`; `counter`
    // (held weakly, may be null) shows the new total when they are paid on time. Null without a scene: then
    // only the decoration is granted and the stars are paid at once.
    static TaskReward* grant(engine::Node* scene, CoinLayer* counter);

    // The stars are still to be paid.
    bool isPending() const { return _pending; }
    // Pays them now, unless they were paid: 2 or 3 (engine::Chance::uniformInt) into the wallet, and the
    // counter's total when it is on stage.
    void pay();
    // Leaving the stage pays what is still pending.
    void onExit() override;

  protected:
    TaskReward() = default;

  private:
    engine::WeakPtr<CoinLayer> _counter;
    bool _pending = true;
};
