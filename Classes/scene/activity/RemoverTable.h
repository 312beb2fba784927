// The little table of the remover (the cotton pad) that slides in from the screen's left edge on the pages
// that use it and out again, alike on the make-up and the nail design screen.
#pragma once

class Tool;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace removertable {

// The table's height in the design area, and how long a slide takes.
constexpr float Y = 250;
constexpr float SECONDS = 0.15f;

// The table of the picture (an empty sprite when it cannot be loaded), anchored at its left edge's middle and
// placed at the screen's left edge, for the caller to add to its layer.
engine::Sprite* create(const char* picture);
// Puts the table with its left edge `x` points right of the screen's left edge (negative: hidden past it).
void place(engine::Sprite* table, float x);
// Shows the table and slides it in by its width, unless it already shows.
void slideIn(engine::Sprite* table);
// Slides the table out by its width and hides it, unless it is already hidden.
void slideOut(engine::Sprite* table);

// The remover itself, made and put on the table: a tool of its three pictures (lying on the table, held,
// in use) run by the logic named, rubbing the model with the 48-point brush to the cotton's sound, with
// `clickSound` when it is picked up, and registered with the tool router. Null, with nothing added, without
// a table or when its pictures cannot be loaded.
Tool* addRemover(engine::Sprite* table, const char* const (&pictures)[3], const char* logic,
                 const char* clickSound, engine::Node* model);

}  // namespace removertable
