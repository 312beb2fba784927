// The scene helper's stored first-time flags (part of NodeHelper). Engine thread only.
#pragma once

#include <string>

class NodeHelperFlags {
  public:
    // True the first time for each key (then stores false and flushes), false ever after.
    static bool isFirstTimeToDo(const std::string& key);

  protected:
    NodeHelperFlags() = default;
    ~NodeHelperFlags() = default;
};
