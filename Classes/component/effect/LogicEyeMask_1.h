// The eye-mask tool's logic. The tool carries a pair of masks (its eye-mask animations make them); the player
// drags one onto an eye of the model, where it stays, and takes it off with a tap on that eye. A mask is put
// on by showing the carried picture on the eye bone's own display (an armature skin, transparent while the
// eye wears nothing) and taken off by hiding that display again and handing the picture back to the tool,
// whose release animation shows the mask returning. An eye wears a mask exactly when its skin is at
// opacity 255.
// The eyes are class-wide: the first eye-mask logic whose bean names them ("{left eye bone,right eye bone}")
// sets up each eye's name, its hit area (the eye display's rectangle at the bone's scale, taken then and not
// following the model) and an invisible tap node, a child of the tool router, whose touch listener sends
// "MaskClickListener" with the tool that last put a mask on that eye. Every eye-mask logic hears the event;
// only the logic of that tool acts. An eye stays set up while its tap node lives (the router is kept for the
// process, so later visits of the activity reuse it); a tap listener that went with the router's clean-up
// when an activity left is made again by the next data refresh. Engine thread only.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Armature;
class Bone;
class EventCustom;
class EventListener;
class EventListenerCustom;
}  // namespace engine

class LogicEyeMask_1 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(LogicEyeMask_1)

    // The event an eye's tap node sends, with a LogicData of that eye's tool and bone name.
    static constexpr const char* MASK_CLICK_EVENT = "MaskClickListener";
    // What isInRect answers for a point on no eye.
    static constexpr const char* NO_RECT = "no_rect";
    // Where the tap nodes stand among the router's children.
    static constexpr int TAP_NODE_Z_ORDER = 65534;

    // Removes its listener; an eye whose last mask came from this logic's tool forgets the tool.
    ~LogicEyeMask_1() override;

    bool init() override { return true; }
    // Sets up the eyes the bean names that are not set up yet, and listens to "MaskClickListener" (again).
    void dataRefresh() override;
    // Puts the carried mask on the eye the move started in, when that eye wears none.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    // Makes the eye's tap node on the router and answers its rectangle in the router's space.
    engine::Rect getBoundingBox(engine::Bone* bone, bool isLeft);
    // A touch that begins and ends in `rect` (in the coordinates of the node's parent) sends
    // "MaskClickListener" for the eye. The listener does not swallow touches and lives with `node`.
    void registerEvent(engine::Node* node, engine::Rect rect, bool isLeft);
    // The left eye's bone name when its area holds the world point (edges included), else the right one's,
    // else "no_rect".
    std::string isInRect(const engine::Vec2& point) const;
    // A tap on an eye that wears this logic's tool's mask takes the mask off.
    void maskClicked(engine::EventCustom* event);

    // The class-wide eyes: their bone names (empty while not set up), their hit areas in the router's space
    // and the tools that last put a mask on them.
    static std::string getEyeBoneName(bool isLeft);
    static engine::Rect getEyeBoundingBox(bool isLeft);
    static Tool* getEyeTool(bool isLeft);
    // Forgets both eyes, as at program start. The game never calls it; the test support does before each
    // test.
    static void resetState();

  protected:
    LogicEyeMask_1() = default;

  private:
    struct Eye {
        std::string boneName;
        engine::Rect boundingBox;
        engine::WeakPtr<Tool> tool;
        engine::WeakPtr<engine::Node> tapNode;
        // Held by the dispatcher while registered.
        engine::WeakPtr<engine::EventListener> tapListener;
        // Set up while the tap node lives.
        bool isSet() const { return tapNode.get() != nullptr; }
    };
    static Eye& eye(bool isLeft);
    static Eye _leftEye;
    static Eye _rightEye;

    void listenToMaskClicks();
    void stopListening();

    engine::WeakPtr<engine::Armature> _armature;
    engine::EventListenerCustom* _maskListener = nullptr;  // retained
};
