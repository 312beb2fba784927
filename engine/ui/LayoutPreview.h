// Renders one layout file at a design size into a PNG, for the host's preview mode. It draws with the
// director's renderer when there is one (its GL context must be current); otherwise it makes a headless GL
// context and renderer of its own, kept for the rest of the process (the textures it loads live in the
// shared texture cache). Engine thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
namespace ui {

// Loads `layoutPath` (an editor path such as "res/popup.csb"), sizes its root to `designSize`, runs the
// layout pass, draws it over opaque black and writes `outPng`. False (logged) when any step fails.
bool renderLayoutPreview(const std::string& layoutPath, const std::string& outPng,
                         const Size& designSize = Size(640, 960));

}  // namespace ui
}  // namespace engine
