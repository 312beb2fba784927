// The display list of one armature bone: nodes by index (retained), of which at most one is shown.
// Displays live outside the scene graph; the list enters a display when it joins a bone of an armature on
// stage and exits it when it leaves, so that a display's actions run only while its armature is on stage.
#pragma once

#include <vector>

#include "engine/skeleton/ArmatureData.h"

namespace engine {

class Bone;
class Node;

class DisplayManager {
  public:
    explicit DisplayManager(Bone* bone) : _bone(bone) {}
    ~DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    // Puts `display` at `index`, replacing what was there; an index at or past the end appends. When the
    // replaced display was shown, the new one is shown in its place. Null or a negative index is refused.
    void addDisplay(Node* display, int index);
    // A skin made from the data (see Skin::createWithDisplayData), added the same way.
    void addDisplay(const DisplayData& data, int index);
    void removeDisplay(int index);

    // Shows the display at `index`; -1 shows none. The same index again changes nothing unless `force`.
    // An index past the list is refused with a log line.
    void changeDisplayWithIndex(int index, bool force);
    int getCurrentDisplayIndex() const { return _currentIndex; }
    // The display shown, or null.
    Node* getDisplayRenderNode() const;
    Node* getDisplayAt(int index) const;
    int getDisplayCount() const { return static_cast<int>(_displays.size()); }

    // Enters or exits every display (the armature calls these from its own onEnter / onExit / cleanup).
    void enterDisplays();
    void exitDisplays();
    void cleanupDisplays();

  private:
    void adopt(Node* display);
    void drop(Node* display);

    Bone* _bone;
    std::vector<Node*> _displays;
    int _currentIndex = -1;
};

}  // namespace engine
