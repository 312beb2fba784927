// The back-key chain: the game's one keyboard listener offers a released back key to the layers that are on
// the stage, the one that entered last first, until one handles it. Every key press and release is logged;
// only the release of the back key acts. One instance, created on first use and never freed; its listener
// is registered again with a new event dispatcher when the director is made anew. Engine thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class EventDispatcher;
class EventListenerKeyboard;
}  // namespace engine

class KeypadDispatchCenter : public engine::Ref {
  public:
    // The single instance; makes sure its listener is registered with the running director's dispatcher.
    static KeypadDispatchCenter* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();
    ~KeypadDispatchCenter() override;

    // Appends the layer to the chain and retains it (a layer listed twice is asked twice).
    void addDelegate(engine::Ref* layer);
    // Removes the first occurrence and releases it; nothing when it is not listed.
    void removeDelegate(engine::Ref* layer);
    // Offers the back key to the chain, newest first, until one layer answers true. The walk goes over a
    // retained copy, and a layer that left the chain during the walk (removed by an earlier handler) is
    // not asked.
    virtual void keyBackClicked();
    // Does nothing.
    virtual void keyMenuClicked() {}

    // The layers in order of registration, oldest first.
    const engine::Vector<engine::Ref*>& getDelegates() const { return _chain; }

  private:
    KeypadDispatchCenter();
    void registerListener();

    engine::Vector<engine::Ref*> _chain;
    // Owned by the dispatcher it was added to, valid while that dispatcher lives.
    engine::EventListenerKeyboard* _listener = nullptr;
    engine::WeakPtr<engine::EventDispatcher> _dispatcher;
};
