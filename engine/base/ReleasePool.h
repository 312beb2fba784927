// The release pool: objects handed to it lose one reference when it drains, at the end of every frame.
// Engine thread only. It lives until the process ends, so clean-up run at exit may still use it.
#pragma once

#include <vector>

namespace engine {

class Ref;

class ReleasePool {
  public:
    static ReleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far, once per addition. Objects added while draining wait for the
    // next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
    bool _draining = false;
};

}  // namespace engine
