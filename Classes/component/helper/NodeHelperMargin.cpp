// The scene helper's widget margins: the margins of a widget's layout parameter, changed or moved with it.
#include "component/helper/NodeHelperMargin.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Actions.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {

// The margin with each given side (left, top, right, bottom) set, or added when `add`; a side given as
// MARGIN_UNCHANGED is left as it is.
engine::ui::Margin changedMargin(engine::ui::Margin margin, const std::array<float, 4>& given, bool add) {
    float* sides[4] = {&margin.left, &margin.top, &margin.right, &margin.bottom};
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != NodeHelperMargin::MARGIN_UNCHANGED) {
            *sides[i] = add ? *sides[i] + given[i] : given[i];
        }
    }
    return margin;
}

}  // namespace

void NodeHelperMargin::widgetMarginTo(Widget* widget, float left, float top, float right, float bottom) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return;
    }
    setMargin(widget, changedMargin(parameter->getMargin(), {left, top, right, bottom}, false));
}

void NodeHelperMargin::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return;
    }
    setMargin(widget, changedMargin(parameter->getMargin(), {left, top, right, bottom}, true));
}

engine::FiniteTimeAction* NodeHelperMargin::widgetMoveBy(Widget* widget, float duration, Vec2 delta) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return nullptr;
    }
    engine::ui::Margin margin = parameter->getMargin();
    margin.left += delta.x;
    margin.right -= delta.x;
    margin.top -= delta.y;
    margin.bottom += delta.y;
    // A duration below 0 (or not a number) moves at once too, rather than at the first frame.
    if (!(duration > 0.0f)) {
        duration = 0.0f;
        setMargin(widget, margin);
        widget->setPosition(widget->getPosition() + delta);
        delta = Vec2::ZERO;
    }
    // The caller may run the action on another node, or the widget may go first: it is not held here.
    const engine::WeakPtr<Widget> target(widget);
    auto giveMargins = [target, margin] {
        Widget* moved = target.get();
        if (moved != nullptr && moved->getLayoutParameter() != nullptr) {
            setMargin(moved, margin);
        }
    };
    return engine::Sequence::create(
        {engine::MoveBy::create(duration, delta), engine::CallFunc::create(giveMargins)});
}

engine::ui::LayoutParameter* NodeHelperMargin::marginsOf(Widget* widget) {
    if (widget == nullptr) {
        engine::log("The margins of a null widget cannot be changed.");
        return nullptr;
    }
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    if (parameter == nullptr) {
        engine::log("Widget \"%s\" has no layout parameter, so its margins cannot be changed.",
                    widget->getName().c_str());
    }
    return parameter;
}

void NodeHelperMargin::setMargin(Widget* widget, const engine::ui::Margin& margin) {
    widget->getLayoutParameter()->setMargin(margin);
    if (auto* parent = dynamic_cast<Widget*>(widget->getParent())) {
        parent->requestDoLayout();
    }
}
