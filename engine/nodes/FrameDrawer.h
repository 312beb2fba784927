// The director's draw step on a renderer: the running scene, then, while the director's statistics are on,
// the frame statistics over it at the bottom left of the visible area: the draw calls of the scene, seconds
// per frame and frames per second, averaged and refreshed every half second of frame time, in the default
// font. The host and the test kit install it as the director's draw handler. Engine thread only.
#pragma once

#include <functional>

namespace engine {

class Renderer;
class Scene;

// A draw handler for Director::setDrawHandler; it keeps its statistics label until it is dropped.
std::function<void(Scene*)> makeFrameDrawer(Renderer* renderer);

}  // namespace engine
