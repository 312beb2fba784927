// Components: lookup by name on the owner, and the audio component's bridge to the audio engine.
#include "engine/ui/Component.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace engine {
namespace ui {

// Named components hang on an owner that keeps them in a list and finds them by a linear search on
// the name. The creators return autoreleased objects, so a component has to be added to an owner,
// or retained, to outlive the pool. The audio component passes play and stop on to the audio
// engine and remembers the effect id between the two calls.
AudioComponent* AudioComponent::create(const std::string& name, const std::string& file, bool loop) {
    auto* component = new AudioComponent();
    component->_name = name;
    component->_file = file;
    component->_loop = loop;
    component->autorelease();
    return component;
}

unsigned AudioComponent::play() {
    if (_file.empty()) {
        log("The audio component '%s' has no sound file to play.", _name.c_str());
        return 0;
    }
    // A second play() overwrites the id: if two calls get 4 and 5, stop() ends 5 and leaves 4
    // running.
    _lastId = AudioEngine::getInstance()->playEffect(_file, _loop);
    return _lastId;
}

void AudioComponent::stop() {
    if (_lastId != 0) {
        AudioEngine::getInstance()->stopEffect(_lastId);
        _lastId = 0;
    }
}

ExtensionData* ExtensionData::create(const std::string& customProperty) {
    auto* data = new ExtensionData();
    data->_name = NAME;
    data->_customProperty = customProperty;
    data->autorelease();
    return data;
}

void ComponentOwner::addComponent(Component* component) {
    if (!component) {
        return;
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components.at(i)->getName() == component->getName()) {
            // Replacing in place keeps the component's position in the list.
            _components.replace(i, component);
            return;
        }
    }
    _components.pushBack(component);
}

Component* ComponentOwner::getComponent(const std::string& name) const {
    for (Component* component : _components) {
        if (component->getName() == name) {
            return component;
        }
    }
    return nullptr;
}

void ComponentOwner::removeComponent(const std::string& name) {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components.at(i)->getName() == name) {
            _components.erase(i);
            return;
        }
    }
}

Component* getComponent(Node* node, const std::string& name) {
    // Node and ComponentOwner are unrelated bases, so this cross-cast needs the run-time type.
    auto* owner = dynamic_cast<ComponentOwner*>(node);
    return owner ? owner->getComponent(name) : nullptr;
}

}  // namespace ui
}  // namespace engine
