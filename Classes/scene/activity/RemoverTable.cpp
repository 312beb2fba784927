// The remover's table sliding in and out (RemoverTable.h).
#include "scene/activity/RemoverTable.h"

#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"

namespace removertable {

void place(engine::Sprite* table, float x) {
    if (table != nullptr) {
        ZNVisibleRect::setPosition(table, x, Y, BORDER_LEFT, BORDER_CENTER);
    }
}

void slideIn(engine::Sprite* table) {
    if (table == nullptr || table->isVisible()) {
        return;
    }
    const float width = table->getContentSize().width;
    table->runAction(engine::Sequence::create(engine::Show::create(),
                                              engine::MoveBy::create(SECONDS, engine::Vec2(width, 0)),
                                              engine::CallFunc::create([table] { place(table, 0); })));
}

void slideOut(engine::Sprite* table) {
    if (table == nullptr || !table->isVisible()) {
        return;
    }
    const float width = table->getContentSize().width;
    table->runAction(engine::Sequence::create(
        engine::MoveBy::create(SECONDS, engine::Vec2(-width, 0)), engine::Hide::create(),
        engine::CallFunc::create([table, width] { place(table, -width); })));
}

}  // namespace removertable
