// The outcome codes of a rewarded-video request, which the rewarded-video manager and every rewarded-result
// listener use. The game shell's scene manager derives from this struct, so the codes also read as
// SceneManager::RewardCode and SceneManager::REWARD_PLAYED.
#pragma once

struct RewardCodes {
    enum RewardCode {
        // The video was played; the reward is due only when the listener's skipped flag is false.
        REWARD_PLAYED = 1,
        // No video was shown: none available, or the Java side did not start one.
        REWARD_NOT_SHOWN = 2,
        // No network.
        REWARD_NO_NETWORK = 3,
    };
};
