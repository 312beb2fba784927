// Makes the tool animations and tool logics that the tool tables name by class name. Every creatable class
// is registered under exactly its class name, in the family of its base (an animation derives from Effect, a
// logic from OperateLogic), so asking for a name in the wrong family answers null, as an unknown name does,
// and never hands out an object of the wrong kind.
// Registration: each folder that defines creatable classes has one function listing them, one line each
// (`factory->registRuntime<Before_1>("Before_1")`). The factory runs the tool core's own list when it is
// made; the start-up runs the other folders' lists before the first scene. One instance, never freed; engine
// thread only.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"

class RuntimeFactory {
  public:
    enum class Family { EFFECT, LOGIC };

    static RuntimeFactory* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Registers T under `name` in T's family. The first registration of a name stays; a later one (in any
    // family) is ignored without a message. T must declare its own create(), so that the factory makes a T
    // and not its base.
    template <class T>
    void registRuntime(const std::string& name) {
        static_assert(std::is_same_v<decltype(T::create()), T*>, "the class must declare its own create()");
        registRuntime(name, familyOf<T>(), [] { return static_cast<engine::Ref*>(T::create()); });
    }

    // A new instance (in the release pool) of the class registered under `name` in `family`; null when the
    // name is not registered in that family, or when the instance's initialiser failed. Names are compared
    // exactly.
    engine::Ref* getRuntimeByName(const std::string& name, Family family) const;
    Effect* createEffect(const std::string& name) const;
    OperateLogic* createLogic(const std::string& name) const;

    bool isRegistered(const std::string& name, Family family) const;
    // The names registered in `family`, sorted.
    std::vector<std::string> getNames(Family family) const;

  private:
    using Maker = engine::Ref* (*)();
    struct Entry {
        Family family;
        Maker make;
    };

    RuntimeFactory() = default;
    void registRuntime(const std::string& name, Family family, Maker make);

    template <class T>
    static constexpr Family familyOf() {
        static_assert(std::is_base_of_v<Effect, T> || std::is_base_of_v<OperateLogic, T>,
                      "only animations (Effect) and logics (OperateLogic) are made by name");
        return std::is_base_of_v<Effect, T> ? Family::EFFECT : Family::LOGIC;
    }

    std::unordered_map<std::string, Entry> _entries;
};

// The tool core's own creatable classes: the two bases.
void registerToolCoreRuntimes(RuntimeFactory* factory);
