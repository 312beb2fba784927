// The partner firm's offer wall and the stars it pays, shared by the title and the map. The wall reports
// each reward on a Java thread: the report is checked there (an amount of 0 or less is refused, a larger one
// capped at MAX_REWARD, each with a log line), handed to the engine thread, added to the reward waiting in
// GameData (number and flag) and announced by REWARD_NOTIFICATION, which the title and the map observe while
// they are on the stage. Their popup shows the waiting number and pays it once, when "gift_click" has ended;
// paying clears the number and the flag, so a reward is paid exactly once, also when it arrived while no
// screen was listening (the screens show the popup on entering while a reward waits).
// Everything but receiveReward runs on the engine thread; the wall's callback holds nothing of a screen.
#pragma once

#include <functional>

namespace engine {
class Node;
}  // namespace engine

class IntegralWallReward {
  public:
    static constexpr const char* REWARD_NOTIFICATION = "IntegralWallRewardNotificationKey";
    // The most stars one report of the wall can pay.
    static constexpr int MAX_REWARD = 1000;
    static constexpr const char* POPUP_LAYOUT = "res/gift_star.csb";
    // The popup's node name, one per parent.
    static constexpr const char* POPUP_NAME = "IntegralWallRewardPopup";

    // Pays the stars (the title to the wallet, the map through its star counter).
    using Pay = std::function<void(int stars)>;

    IntegralWallReward() = delete;

    // Opens the partner's offer wall with the reward callback below.
    static void openWall();
    // One reward as the wall reports it; any thread. A checked amount reaches GameData and the notification
    // at the engine thread's next frame.
    static void receiveReward(int amount);
    // A reward waits to be paid.
    static bool isRewardPending();
    // The popup "res/gift_star.csb" on `parent` (at the top z-order), "+N" with the waiting number; its
    // "btn_get" plays "gift_click", at whose end the waiting number is paid through `pay` (once) and the
    // popup goes. A popup already on the parent only shows the new number. Answers the popup; null when the
    // layout cannot be read or there is no parent.
    static engine::Node* showRewardPopup(engine::Node* parent, Pay pay);

  private:
    // Engine thread: adds the checked amount to the waiting reward and posts the notification.
    static void recordReward(int amount);
    // Engine thread: the waiting number paid through `pay`, then cleared with the flag.
    static void payPendingReward(const Pay& pay);
};
