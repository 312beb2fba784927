// The academy map's unicorn tips (a bubble on the button bar suggesting the next unfinished module) and the
// first-visit intro dialogue between Mirel and Lysa, thirteen timed steps with a skip button.
#include <string>
#include <utility>

#include "component/config/AssetNames.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/MapScene.h"

using engine::Node;

namespace {

constexpr float BUBBLE_SECONDS = 0.15f;
constexpr float FIRST_STEP_DELAY = 0.25f;
const char* const TABLE_OUT = "dialog_table_out";
const char* const MAP_MUSIC = "sound/bg/map_bg.mp3";
const char* const CONVERSATION_MUSIC = "sound/bg/bg_con2.mp3";
const char* const TIP_SCHEDULE = "map_unicorn_tip";

// Per module, in module order: the introduction (level 1), then two reminders.
const char* const TIPS[7][3] = {
    {"经过了一天漫长的旅途，让我们去做一条项链放松一下吧！",
     "上了一天课，整个人都筋疲力竭啦，让我们做一条项链放松放松！",
     "经过一天的努力学习，让我们来做一条漂亮的项链奖励自己吧！"},
    {"白亮的皮肤对公主来说是至关重要的，让我们来上一节皮肤美容课程吧！",
     "我相信你已经掌握如何管理好你皮肤的技巧，是吧？", "你的皮肤需要做护理了，我相信你应该知道怎么办吧。"},
    {"你可以在美妆城堡学习到如何化妆，让我们去看看吧！",
     "你现在能够很好的掌握妆容技巧了，让我们来看看你有多棒吧！",
     "今天，让我们来尝试一个惊艳的妆容把！我相信你可以做到！"},
    {"学习怎样穿着搭配是成为真正公主的必修课，让我们来联系一下吧！",
     "让我们来看看你在公主穿搭课上学到了些什么吧！",
     "我相信你已经掌握了公主穿搭的诀窍，来换上一套美美的衣服吧！"},
    {"一个高贵的公主必须要保证每时每刻都整洁，一个好的美甲可以让你看起来更有生机哦。",
     "我们今天来尝试一种新的美甲设计怎么样？",
     "看上去你已经掌握了所有的美甲技巧了，那我们现在做一个怎么样？"},
    {"寝室是你休息的地方，让我们用你获得的礼物来装饰这个房间吧！",
     "让我们看一下你新得到的用来装饰房间的东西吧！", "嗯~~~你对装饰房间很在行！"},
    {"竞技场是一个可以检验你学习情况的地方，保持信心，相信自己去参赛吧！", "又要开始比赛了，你准备好了吗？",
     "给主考人展示一下你是多么熟练地掌握了这些美容技巧吧！"},
};

struct DialogueStep {
    // The bar's animation that brings the speaker's bubble in.
    const char* animation;
    float seconds;
    const char* line;
};

const DialogueStep DIALOGUE[] = {
    {"dialog_table_in", 6, "Lysa，欢迎来到Velmont！我叫Mirel，你的独角兽守护人"},
    {"dialog_Lysa_in", 4, "你好Mirel，很高兴见到你"},
    {"dialog_unicorn_in", 5, "我一直在这里等你，很高兴你来到这里，让我来带你逛一下学校把！"},
    {"dialog_Lysa_in", 3, "好的，谢谢你，Mirel"},
    {"dialog_unicorn_in", 8, "你看，这里有各种各样的城堡散落在校园。每一个建筑都藏有魅力能量等待你的探索。"},
    {"dialog_unicorn_in", 11,
     "在每一个城堡去学习和练习相关的技术，你可以得到钻石。当你在当前级别得到了所有钻石，你的魅力能量就会得到"
     "提升。"},
    {"dialog_unicorn_in", 10,
     "同时，我也能通过力量得到成长。一旦你通过了所有的测试，你就有资格得到公主的头衔。"},
    {"dialog_Lysa_in", 4, "但是，我完全没有头绪我该怎么做。"},
    {"dialog_unicorn_in", 8,
     "不要担心，如果你不清楚怎么做，那就在右上方点击我，我会一直在你身边陪伴你给你支持。"},
    {"dialog_Lysa_in", 3, "太感谢你了，Mirel。"},
    {"dialog_unicorn_in", 4, "在这里的生活充满了挑战，你准备好了吗？"},
    {"dialog_Lysa_in", 6, "是的，当然准备好了！我会尽我所有努力来获得公主头衔！"},
    {"dialog_unicorn_in", 5, "好的，那我们开始吧，希望你在这里的时光充满着快乐魔法！"},
};

// A step node's user object: the name of the bar animation of its step.
class StepAnimation : public engine::Ref {
  public:
    explicit StepAnimation(std::string animation) : name(std::move(animation)) {}
    const std::string name;
};

// Process-wide: a skip stops every later step of this launch; the bar animation played last.
bool dialogueSkipped = false;
std::string lastDialogueAnimation;

}  // namespace

std::string MapScene::getUnicornTips() {
    LVManager* levels = LVManager::getInstance();
    const int level = levels->getLevel();
    for (int module = LVManager::NECK_DES; module <= LVManager::PK; ++module) {
        if (levels->isFinishModuleTask(static_cast<LVManager::Module>(module))) {
            continue;
        }
        return level <= 1 ? TIPS[module][0] : TIPS[module][engine::Chance::rand() % 2 + 1];
    }
    return "";
}

void MapScene::showUnicornTips(const std::string& tip) {
    if (_tipPending) {
        unschedule(TIP_SCHEDULE);
        _tipPending = false;
    }
    Node* bubble = barNode("text_bg");
    if (bubble == nullptr) {
        return;
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(bubble->findByName("Text"))) {
        text->setFontName(assetnames::NOTICE_FONT);
        text->setString(tip);
    }
    bubble->stopAllActions();
    const bool open = bubble->getScaleX() == 1.0f && bubble->getScaleY() == 1.0f;
    bubble->runAction(engine::ScaleTo::create(BUBBLE_SECONDS, open ? 0.0f : 1.0f));
}

void MapScene::showConversation() {
    if (!_dialogueSteps.empty() || _currentStep.get() != nullptr) {
        return;  // already under way
    }
    _dialogueLines.clear();
    int tag = 1;
    for (const DialogueStep& step : DIALOGUE) {
        _dialogueLines.emplace_back(step.line);
        Node* node = Node::create();
        node->setTag(tag++);
        auto* name = new StepAnimation(step.animation);
        node->setUserObject(name);
        name->release();
        addChild(node);
        _dialogueSteps.push_back(node);
    }
    NodeHelper::getInstance()->delayInvoked(
        FIRST_STEP_DELAY, [this] { conversationStart(); }, this);
    // The table only keeps touches from what lies below it; the dialogue moves on by its timers alone.
    if (Node* table = barNode("dialog_table")) {
        _tableListener = NodeHelper::getInstance()->addNodeEvent(
            table, [](NodeHelper::_EventParams) {}, true);
    }
}

void MapScene::endConversation() {
    removeSkipButton();
    if (_buttonLayer != nullptr) {
        _buttonLayer->playUIAction(TABLE_OUT, false);
    }
    // The table is scaled away with the dialogue; its listener would go on keeping touches from the bar.
    if (engine::EventListener* listener = _tableListener.get()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    onEnteredDidThings();
}

void MapScene::forgetDialogue() {
    dialogueSkipped = false;
    lastDialogueAnimation.clear();
}

void MapScene::conversationStart() {
    if (dialogueSkipped || _entered) {
        return;
    }
    if (_dialogueSteps.empty()) {
        endConversation();  // the dialogue's music plays on
        return;
    }
    if (Node* current = _currentStep.get()) {
        current->stopAllActions();
        current->removeFromParent();
        _currentStep = nullptr;
    }
    ZNAudioUtil::getInstance()->stopAllEffect();
    if (_buttonLayer != nullptr && _buttonLayer->getActionTimeLine() != nullptr) {
        _buttonLayer->getActionTimeLine()->stop();
    }
    Node* step = _dialogueSteps.front();
    _dialogueSteps.erase(_dialogueSteps.begin());
    const std::string line = _dialogueLines.front();
    _dialogueLines.erase(_dialogueLines.begin());
    _currentStep = step;
    const float seconds = DIALOGUE[step->getTag() - 1].seconds;
    step->runAction(engine::Sequence::create(
        engine::CallFunc::create([this, step, line] {
            auto* animation = dynamic_cast<StepAnimation*>(step->getUserObject());
            const std::string name = animation ? animation->name : std::string();
            if (name != lastDialogueAnimation && _buttonLayer != nullptr) {
                _buttonLayer->playUIAction(name, false);
            }
            lastDialogueAnimation = name;
            auto* mirel = dynamic_cast<engine::ui::Text*>(barNode("Text_unicorn"));
            auto* lysa = dynamic_cast<engine::ui::Text*>(barNode("Text_Lysa"));
            for (engine::ui::Text* text : {mirel, lysa}) {
                if (text != nullptr) {
                    text->setFontName(assetnames::NOTICE_FONT);
                }
            }
            engine::ui::Text* speaker = name.find("Lysa") != std::string::npos ? lysa : mirel;
            if (speaker != nullptr) {
                speaker->setString(line);
            }
            ZNAudioUtil::getInstance()->playBackGroundMusic(CONVERSATION_MUSIC);
        }),
        engine::DelayTime::create(seconds), engine::CallFunc::create([this] { conversationStart(); }),
        engine::RemoveSelf::create()));
}

void MapScene::onSkipConversation(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED) {
        return;
    }
    engine::log("--------->play bg muc");
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    // Stopped by forgetting the track, so the map's music starts again also when it was the track still
    // remembered (a skip before the first line).
    audio->playBackGroundMusic("");
    audio->playBackGroundMusic(MAP_MUSIC);
    dialogueSkipped = true;
    audio->stopAllEffect();
    endConversation();
}
