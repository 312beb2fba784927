// Bone display lists (see DisplayManager.h).
#include "engine/skeleton/DisplayManager.h"

#include "engine/base/Log.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skin.h"

namespace engine {

// Owns the nodes a bone can show and keeps their running state in step with the armature. A node
// joins through adopt(), which retains, binds and if need be enters it, and leaves through drop(),
// which undoes this. Changes to the list or the shown index are reported with boneChanged(), so
// the armature can bring its bones up to date. The destructor empties the list before dropping the
// nodes, so exit callbacks can't reach a node that is already released.
DisplayManager::~DisplayManager() {
    std::vector<Node*> displays;
    displays.swap(_displays);
    for (Node* display : displays) {
        drop(display);
    }
}

void DisplayManager::adopt(Node* display) {
    display->retain();
    if (Skin* skin = dynamic_cast<Skin*>(display)) {
        skin->setBone(_bone);
    }
    // Binding and placing come before onEnter(), so enter callbacks already see the display on its
    // bone.
    _bone->displayAdded(display);
    Armature* armature = _bone->getArmature();
    if (armature && armature->isRunning() && !display->isRunning()) {
        display->onEnter();
        display->onEnterTransitionDidFinish();
    }
}

void DisplayManager::drop(Node* display) {
    if (display->isRunning()) {
        display->onExitTransitionDidStart();
        display->onExit();
    }
    if (Skin* skin = dynamic_cast<Skin*>(display)) {
        // Another bone's list may have adopted the skin in the meantime; its link must then stay.
        if (skin->getBone() == _bone) {
            skin->setBone(nullptr);
        }
    }
    display->setAdditionalTransform(nullptr);
    // Last, because this may destroy the node.
    display->release();
}

void DisplayManager::addDisplay(Node* display, int index) {
    if (!display || index < 0) {
        log("Cannot add a display to bone %s: %s.", _bone->getName().c_str(),
            display ? "the index is negative" : "the display is null");
        return;
    }
    // With two displays, index 7 appends at index 2; no gaps are made.
    if (index >= getDisplayCount()) {
        adopt(display);
        _displays.push_back(display);
    } else {
        Node* old = _displays[size_t(index)];
        if (old == display) {
            return;
        }
        // The new node takes the place before the old one is dropped, so exit callbacks see the
        // finished list. _currentIndex stays, which is why a replaced shown display is followed by
        // the new one.
        adopt(display);
        _displays[size_t(index)] = display;
        drop(old);
    }
    if (_bone->getArmature()) {
        _bone->getArmature()->boneChanged();
    }
}

void DisplayManager::addDisplay(const DisplayData& data, int index) {
    const Armature* armature = _bone->getArmature();
    const std::string folder =
        armature && armature->getArmatureData() ? armature->getArmatureData()->folder : std::string();
    if (Skin* skin = Skin::createWithDisplayData(data, folder)) {
        addDisplay(skin, index);
    }
}

void DisplayManager::removeDisplay(int index) {
    if (index < 0 || index >= getDisplayCount()) {
        return;
    }
    Node* old = _displays[size_t(index)];
    _displays.erase(_displays.begin() + index);
    // Removing the shown display shows none, not its neighbour. Removing one before it shifts the
    // index: with 2 shown, removing 0 makes it 1, still the same node.
    if (_currentIndex == index) {
        _currentIndex = -1;
    } else if (_currentIndex > index) {
        --_currentIndex;
    }
    drop(old);
    if (_bone->getArmature()) {
        _bone->getArmature()->boneChanged();
    }
}

void DisplayManager::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= getDisplayCount()) {
        log("Cannot show display %d of bone %s: it has %d displays.", index, _bone->getName().c_str(),
            getDisplayCount());
        return;
    }
    // For an unchanged index, `force` only repeats the notice to the armature.
    if (index == _currentIndex && !force) {
        return;
    }
    _currentIndex = index;
    if (_bone->getArmature()) {
        _bone->getArmature()->boneChanged();
    }
}

Node* DisplayManager::getDisplayRenderNode() const {
    return getDisplayAt(_currentIndex);
}

Node* DisplayManager::getDisplayAt(int index) const {
    return index >= 0 && index < getDisplayCount() ? _displays[size_t(index)] : nullptr;
}

void DisplayManager::enterDisplays() {
    const ChildSnapshot displays(_displays);  // a callback may change the list
    for (Node* display : displays.items()) {
        // Skips nodes that adopt() has already entered.
        if (!display->isRunning()) {
            display->onEnter();
            display->onEnterTransitionDidFinish();
        }
    }
}

void DisplayManager::exitDisplays() {
    const ChildSnapshot displays(_displays);  // a callback may change the list
    for (Node* display : displays.items()) {
        if (display->isRunning()) {
            display->onExitTransitionDidStart();
            display->onExit();
        }
    }
}

void DisplayManager::cleanupDisplays() {
    const ChildSnapshot displays(_displays);  // a callback may change the list
    for (Node* display : displays.items()) {
        display->cleanup();
    }
}

}  // namespace engine
