// The factory's one instance and its table of creatable classes by name.
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include <algorithm>

#include "depends/component/data/InstanceSlot.h"

RuntimeFactory* RuntimeFactory::getInstance() {
    return InstanceSlot<RuntimeFactory, AtExit::KEEP>::get([] {
        auto* factory = new RuntimeFactory();
        // The new factory is passed in, so the list can register its classes without calling
        // getInstance while the instance is still being made.
        registerToolCoreRuntimes(factory);
        return factory;
    });
}

void RuntimeFactory::destroyInstance() {
    InstanceSlot<RuntimeFactory, AtExit::KEEP>::drop();
}

void RuntimeFactory::registRuntime(const std::string& name, Family family, Maker make) {
    // emplace leaves an existing entry alone: once "Effect" is registered, a second "Effect"
    // changes neither its family nor its maker.
    _entries.emplace(name, Entry{family, make});
}

engine::Ref* RuntimeFactory::getRuntimeByName(const std::string& name, Family family) const {
    auto it = _entries.find(name);
    // The family is compared before anything is made. The casts in createEffect and createLogic
    // rest on this test, since the template registRuntime derives the family from the class's real
    // base.
    if (it == _entries.end() || it->second.family != family) {
        return nullptr;
    }
    return it->second.make();
}

Effect* RuntimeFactory::createEffect(const std::string& name) const {
    // Only classes derived from Effect are registered in this family.
    return static_cast<Effect*>(getRuntimeByName(name, Family::EFFECT));
}

OperateLogic* RuntimeFactory::createLogic(const std::string& name) const {
    return static_cast<OperateLogic*>(getRuntimeByName(name, Family::LOGIC));
}

bool RuntimeFactory::isRegistered(const std::string& name, Family family) const {
    auto it = _entries.find(name);
    return it != _entries.end() && it->second.family == family;
}

std::vector<std::string> RuntimeFactory::getNames(Family family) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _entries) {
        if (entry.family == family) {
            names.push_back(name);
        }
    }
    // The hash map has no defined order, so sorting is what makes the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs while the instance is being built, so these two names are taken before any other folder can
// register them.
void registerToolCoreRuntimes(RuntimeFactory* factory) {
    factory->registRuntime<Effect>("Effect");
    factory->registRuntime<OperateLogic>("OperateLogic");
}
