// A widget's margins inside a layout panel. The panel's layout pass places every child widget that carries a
// parameter by two of them: its left side `left` points from the panel's left edge and its top side `top`
// points below the panel's top edge (content size, unscaled; this overrides a percent position). `right` and
// `bottom` are kept for code that moves widgets by their margins; the pass does not read them. Widgets
// outside a panel, or without a parameter, keep their own positions. Engine thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
namespace ui {

class Widget;

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Margin& other) const { return !(*this == other); }
};

class LayoutParameter : public Ref {
  public:
    // All margins 0.
    static LayoutParameter* create();
    static LayoutParameter* create(const Margin& margin);

    // Changes the numbers only: the widget moves at the panel's next layout pass.
    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

  private:
    LayoutParameter() = default;

    Margin _margin;
};

// Puts `widget` where its left and top margins say inside a parent of `parentSize`; nothing for a widget
// without a layout parameter.
void placeByMargin(Widget* widget, const Size& parentSize);

}  // namespace ui
}  // namespace engine
