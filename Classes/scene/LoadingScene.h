// The scene shown during a loading (SceneManager): it holds the loading layer and, once its entry fade has
// ended, drops the textures nothing uses any more and starts loading the next screen's pictures. It can also
// load pictures of its own, holding the loading until they arrive. Engine thread only.
#pragma once

#include <string>

#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

class LoadingScene : public engine::Scene, public QVAdsDelegate {
  public:
    // A new loading scene; it opens the loading scene's own gate.
    ENGINE_CREATE_FUNC(LoadingScene)
    bool init() override;

    // Adds the node as a child unless it already has a parent.
    virtual void addLoadingLayer(engine::Node* node);
    // Loads a picture of the scene's own in the background; the scene's gate is closed until every picture
    // it asked for has arrived.
    virtual void loadRes(const std::string& path);
    virtual void loadCallback(engine::Texture2D* texture);

    void onEnterTransitionDidFinish() override;

  protected:
    LoadingScene() = default;

  private:
    int _requested = 0;
    int _finished = 0;
    bool _started = false;
};
