// The little table of the remover (the cotton pad) that slides in from the screen's left edge on the pages
// that use it and out again, alike on the make-up and the nail design screen.
#pragma once

namespace engine {
class Sprite;
}

namespace removertable {

// The table's height in the design area, and how long a slide takes.
constexpr float Y = 250;
constexpr float SECONDS = 0.15f;

// Puts the table with its left edge `x` points right of the screen's left edge (negative: hidden past it).
void place(engine::Sprite* table, float x);
// Shows the table and slides it in by its width, unless it already shows.
void slideIn(engine::Sprite* table);
// Slides the table out by its width and hides it, unless it is already hidden.
void slideOut(engine::Sprite* table);

}  // namespace removertable
