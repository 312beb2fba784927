// The scene helper's widget margins (part of NodeHelper), for widgets that carry a layout parameter
// (engine/ui/LayoutParameter.h): inside a panel, the panel's layout pass places them by their left and top
// margins. Each operation that changes margins asks the parent for a layout pass before its next visit. A
// null widget, or one without a layout parameter, is logged and left alone. Engine thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class FiniteTimeAction;
namespace ui {
class LayoutParameter;
struct Margin;
class Widget;
}  // namespace ui
}  // namespace engine

class NodeHelperMargin {
  public:
    // The side value that leaves a side alone (widgetMarginTo) or adds nothing to it (widgetMarginBy).
    static constexpr float MARGIN_UNCHANGED = -32768.0f;
    // Every side that is not MARGIN_UNCHANGED takes the given value.
    void widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // Every side grows by the given value; MARGIN_UNCHANGED counts as 0.
    void widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // An action, not yet run, for the caller to run on the widget: it moves the widget by delta over
    // duration, then gives it the margins that agree with the new place (left and bottom grow by the move,
    // right and top shrink by it), so a later layout pass keeps the widget where it moved. The margins are
    // worked out now, from the ones the widget has now. With a duration of 0 (or less) the widget moves and
    // takes its margins at once, and the action moves it no further but sets the same margins again. Null
    // for a widget that cannot be moved by its margins; the last step does nothing when the widget is gone.
    engine::FiniteTimeAction* widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2 delta);

  protected:
    NodeHelperMargin() = default;
    ~NodeHelperMargin() = default;

  private:
    // The widget's layout parameter; null (logged) for a null widget or one without a parameter.
    static engine::ui::LayoutParameter* marginsOf(engine::ui::Widget* widget);
    // Gives the widget's parameter these margins and asks the parent widget for a layout pass.
    static void setMargin(engine::ui::Widget* widget, const engine::ui::Margin& margin);
};
