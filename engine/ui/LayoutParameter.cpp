// Layout parameters: the margin record and the placement a panel's layout pass gives it.
#include "engine/ui/LayoutParameter.h"

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Makes autoreleased margin records and turns a widget's left and top margins into a position,
// going from a top-left origin to the parent's bottom-left one.
LayoutParameter* LayoutParameter::create() {
    return create(Margin());
}

LayoutParameter* LayoutParameter::create(const Margin& margin) {
    auto* parameter = new LayoutParameter();
    parameter->_margin = margin;
    parameter->autorelease();
    return parameter;
}

void placeByMargin(Widget* widget, const Size& parentSize) {
    const LayoutParameter* parameter = widget != nullptr ? widget->getLayoutParameter() : nullptr;
    if (parameter == nullptr) {
        return;
    }
    const Margin& margin = parameter->getMargin();
    const Size& size = widget->getContentSize();
    const Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : widget->getAnchorPoint();
    // With a parent 100 high, margins left 10 and top 20, size 40 x 30 and anchor (0.5, 0.5), x is
    // 10 + 20 = 30 and y is 100 - 20 - 15 = 65.
    widget->setPosition(Vec2(margin.left + size.width * anchor.x,
                             parentSize.height - margin.top - size.height * (1.0f - anchor.y)));
}

}  // namespace ui
}  // namespace engine
