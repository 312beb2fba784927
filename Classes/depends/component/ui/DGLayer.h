// The base of every screen and popup: an engine layer carrying three child layers stacked in a fixed order
// (background at z-order 0, content at 50, UI at 100), and a member of the back-key chain while it is on
// the stage: it registers before its children enter (so a nested layer is asked before its parent) and
// leaves after they have left. Engine thread only.
#pragma once

#include <functional>

#include "depends/component/ui/KeypadDelegate.h"
#include "engine/scene/Layer.h"

class DGLayer : public engine::Layer, public KeypadDelegate {
  public:
    ENGINE_CREATE_FUNC(DGLayer)
    ~DGLayer() override;

    // Makes the three child layers at (0,0); fails only when the engine layer cannot be initialised.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The back function's answer when one is set, else false. Screens override it to handle the key.
    bool onBackKeyDown() override;
    // Replaces the back function, for screens that handle the key without a subclass.
    virtual void setBackFunc(std::function<bool()> backFunc);

    void addToBgLayer(engine::Node* node, int zOrder = 0, int tag = 0);
    void addToContentLayer(engine::Node* node, int zOrder = 0, int tag = 0);
    void addToUILayer(engine::Node* node, int zOrder = 0, int tag = 0);
    engine::Layer* getBgLayer() const { return _bgLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getUILayer() const { return _uiLayer; }

    // True when the node and every one of its ancestors are visible; false for null.
    bool isNodeVisiable(engine::Node* node) const;

  protected:
    DGLayer() = default;

  private:
    // Children of this layer, owned by the scene graph.
    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    std::function<bool()> _backFunc;
};
