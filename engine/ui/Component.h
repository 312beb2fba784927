// Named components that layouts attach to nodes: a click sound (AudioComponent) and the editor's extension
// data with its custom-property text (ExtensionData, always named "ComExtensionData"). Widgets and the plain
// nodes a layout makes (ComponentNode) own components; getComponent(node, name) finds one on any node.
// Components are retained by their owner.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {
namespace ui {

class Component : public Ref {
  public:
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

  protected:
    Component() = default;
    std::string _name;
};

// A sound attached to a node; play() goes to the engine's audio effects.
class AudioComponent : public Component {
  public:
    static AudioComponent* create(const std::string& name, const std::string& file, bool loop = false);
    const std::string& getFile() const { return _file; }
    void setFile(const std::string& file) { _file = file; }
    bool isLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Plays the sound as an effect and answers its id (0 without a file, logged).
    unsigned play();
    // Stops the effect started last by play().
    void stop();

  private:
    std::string _file;
    bool _loop = false;
    unsigned _lastId = 0;
};

class ExtensionData : public Component {
  public:
    static constexpr const char* NAME = "ComExtensionData";
    static ExtensionData* create(const std::string& customProperty = "");
    const std::string& getCustomProperty() const { return _customProperty; }
    void setCustomProperty(const std::string& text) { _customProperty = text; }

  private:
    std::string _customProperty;
};

class ComponentOwner {
  public:
    virtual ~ComponentOwner() = default;
    // Adds `component`; one of the same name is replaced. Null is ignored.
    void addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    void removeComponent(const std::string& name);
    const Vector<Component*>& getComponents() const { return _components; }

  private:
    Vector<Component*> _components;
};

// The component of that name on `node`, or null (also for a null node or one that holds no components).
Component* getComponent(Node* node, const std::string& name);

// A plain node that can carry components: what a layout makes for its "Node" entries.
class ComponentNode : public Node, public ComponentOwner {
  public:
    ENGINE_CREATE_FUNC(ComponentNode)

  protected:
    ComponentNode() = default;
};

}  // namespace ui
}  // namespace engine
