// The remover's table sliding in and out (RemoverTable.h).
#include "scene/activity/RemoverTable.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

namespace removertable {

namespace {

// Where a finger holds the remover and rubs with it (a share of its size), its picture within it, its
// place on the table.
const engine::Vec2 POINT(0.64f, 0.36f);
// In points within the remover, unlike the touch point above, which is a share of its size.
const engine::Vec2 PICTURE_AT(90, 65);
// In the table's own space, because the remover becomes its child and so slides along with it.
const engine::Vec2 ON_TABLE(65.02f, 150.91f);

}  // namespace

engine::Sprite* create(const char* picture) {
    engine::Sprite* table = engine::Sprite::create(picture);
    if (table == nullptr) {
        // The empty sprite lets the anchor and placement below work even without the picture.
        table = engine::Sprite::create();
    }
    // With the anchor on the left edge, the x given to place is where that edge lies, so minus the
    // table's width puts it fully off screen.
    table->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(table, 0);
    return table;
}

void place(engine::Sprite* table, float x) {
    if (table != nullptr) {
        ZNVisibleRect::setPosition(table, x, Y, BORDER_LEFT, BORDER_CENTER);
    }
}

// The slide is relative: it expects the table at minus its width, where slideOut leaves it. For a
// table 200 wide, it moves from -200 to 0. A table fresh from create is visible, so this does
// nothing until it has been hidden. Show comes first, or the movement would not be seen. The
// closing place call sets the exact end position.
void slideIn(engine::Sprite* table) {
    if (table == nullptr || table->isVisible()) {
        return;
    }
    const float width = table->getContentSize().width;
    table->runAction(engine::Sequence::create(engine::Show::create(),
                                              engine::MoveBy::create(SECONDS, engine::Vec2(width, 0)),
                                              engine::CallFunc::create([table] { place(table, 0); })));
}

// The reverse order of slideIn: the table moves while visible and is hidden only at the end. At
// width 200 it goes from 0 to -200, and the closing place call fixes that as the start of the next
// slideIn.
void slideOut(engine::Sprite* table) {
    if (table == nullptr || !table->isVisible()) {
        return;
    }
    const float width = table->getContentSize().width;
    table->runAction(engine::Sequence::create(
        engine::MoveBy::create(SECONDS, engine::Vec2(-width, 0)), engine::Hide::create(),
        engine::CallFunc::create([table, width] { place(table, -width); })));
}

// The array reference makes the compiler insist on exactly three pictures. The early return comes
// before any router call, so a failure leaves no effect or logic registered.
Tool* addRemover(engine::Sprite* table, const char* const (&pictures)[3], const char* logic,
                 const char* clickSound, engine::Node* model) {
    Tool* remover = table == nullptr ? nullptr : Tool::create(pictures[0], pictures[1], pictures[2]);
    if (remover == nullptr) {
        return nullptr;
    }
    ToolManager* router = ToolManager::getInstance();
    // Each router call returns the value that the matching setter takes, so the named effects and
    // the logic are set up through the router, not on the tool directly.
    remover->setDefaultState(router->addDefaultEffect("DefaultShadow_2"));
    remover->setBeforeState(router->addBeforeEffect("none"));
    remover->setUsingState(router->addUsingEffect("UsingShadow_3"));
    remover->setAfterState(router->addAfterEffect("AfterShadow_4"));
    remover->setClickState(router->addClickEffect("ClickShadow_2"));
    remover->setLogicCode(router->addLogic(logic));
    // Both points are the same, so the spot that rubs stays under the finger. On a remover of 100
    // by 100, that is (64, 36).
    remover->setResponsePoint(POINT);
    remover->setDragPoint(POINT);
    remover->getNormalSprite()->setPosition(PICTURE_AT);
    ToolBean bean;
    bean.model.reset(model);
    bean.brushPath = "content/brush/solid_brush_48.png";
    bean.soundLoop = "sound/tool/cotton_use.mp3";
    bean.soundClick = clickSound;
    remover->setLogicData(bean);
    remover->setPosition(ON_TABLE);
    table->addChild(remover);
    // Registered last, once its states, logic data and place on the table are complete.
    router->registerTool(remover);
    return remover;
}

}  // namespace removertable
