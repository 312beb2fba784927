// The scene shown during a loading (SceneManager): it holds the loading layer and, once its entry fade has
// ended, drops the textures nothing uses any more and starts loading the next screen's pictures. It can also
// load pictures of its own, holding the loading until they arrive. It reaches the loading only through the
// calls it is made with, so it knows nothing of the manager. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

class LoadingScene : public engine::Scene, public QVAdsDelegate {
  public:
    // What the scene asks of the loading it belongs to: open and close the loading scene's own gate, and load
    // the next screen's pictures (with a function to run when they have arrived). An empty call is skipped.
    struct Calls {
        std::function<void()> loadingComplete;
        std::function<void()> resLoading;
        std::function<void(std::function<void()>)> asynLoadRes;
    };

    // A new loading scene of that loading (SceneManager::loadingSceneCalls); it opens the loading scene's own
    // gate. Null when the scene cannot be initialised.
    static LoadingScene* create(Calls calls);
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
    Calls _calls;
    int _requested = 0;
    int _finished = 0;
    bool _started = false;
};
