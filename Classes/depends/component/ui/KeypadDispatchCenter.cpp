// The back-key chain and its keyboard listener, at fixed priority 1 so that keyboard listeners bound to
// nodes hear a key first.
#include "depends/component/ui/KeypadDispatchCenter.h"

#include "depends/component/ui/KeypadDelegate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventListenerKeyboard.h"

using engine::EventKeyboard;

namespace {

// Listens for the back key and offers it to the registered layers, newest first. Each getInstance
// call also checks that the listener sits on the current director's dispatcher, so callers need no
// separate set-up. Layers join and leave through addDelegate and removeDelegate, and a released
// back key starts the walk in keyBackClicked.
constexpr int LISTENER_PRIORITY = 1;
constexpr int BACK_KEY_CODE = 6;

KeypadDispatchCenter* s_instance = nullptr;

}  // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new KeypadDispatchCenter();
    }
    s_instance->registerListener();
    return s_instance;
}

void KeypadDispatchCenter::destroyInstance() {
    KeypadDispatchCenter* doomed = s_instance;
    s_instance = nullptr;
    if (doomed != nullptr) {
        doomed->release();
    }
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    engine::log("%s", "KeypadDispatchCenter");
}

KeypadDispatchCenter::~KeypadDispatchCenter() {
    // The dispatcher owns the listener, so the raw pointer is used only while the dispatcher is
    // still alive. Removal matters because the release callback captures this object.
    if (engine::EventDispatcher* dispatcher = _dispatcher.get()) {
        dispatcher->removeEventListener(_listener);
    }
}

void KeypadDispatchCenter::registerListener() {
    engine::Director* director = engine::Director::existingInstance();
    engine::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    // Without a director there is nothing to register with yet, and a later getInstance tries
    // again. The same dispatcher as before means the listener is already in place, and a second
    // one would offer each key twice.
    if (!dispatcher || _dispatcher.get() == dispatcher) {
        return;
    }
    _listener = engine::EventListenerKeyboard::create();
    _listener->onKeyPressed = [](EventKeyboard::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    _listener->onKeyReleased = [this](EventKeyboard::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (static_cast<int>(code) == BACK_KEY_CODE) {
            keyBackClicked();
        }
    };
    dispatcher->addEventListenerWithFixedPriority(_listener, LISTENER_PRIORITY);
    _dispatcher.reset(dispatcher);
}

void KeypadDispatchCenter::addDelegate(engine::Ref* layer) {
    _chain.pushBack(layer);
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* layer) {
    _chain.eraseObject(layer);
}

void KeypadDispatchCenter::keyBackClicked() {
    // Handlers may close layers and so change the chain; the copy keeps the indices valid and the
    // entries alive. A layer added during the walk is first asked at the next key.
    const engine::Vector<engine::Ref*> snapshot = _chain;
    for (size_t i = snapshot.size(); i-- > 0;) {
        engine::Ref* entry = snapshot.at(i);
        // With A, B, C registered in that order, if C removes B and answers false, B is skipped
        // and A is asked next.
        if (!_chain.contains(entry)) {
            continue;
        }
        auto* delegate = dynamic_cast<KeypadDelegate*>(entry);
        if (delegate && delegate->onBackKeyDown()) {
            return;
        }
    }
}
