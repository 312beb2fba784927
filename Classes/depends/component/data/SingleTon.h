// One instance per process of the class T that derives from SingleTon<T>: built on the first getInstance()
// under a guard and destroyed at process exit, in the reverse order of construction with the other
// statics. The game never resets it; the test support drops it before each test (destroyInstance), so
// that each test starts as a new process does.
#pragma once

#include "depends/component/data/InstanceSlot.h"

template <class T>
class SingleTon {
  public:
    virtual ~SingleTon() = default;

    static T* getInstance() {
        return InstanceSlot<T, AtExit::FREE>::get([] { return new T(); });
    }
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it.
    static void destroyInstance() { InstanceSlot<T, AtExit::FREE>::drop(); }

  protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
