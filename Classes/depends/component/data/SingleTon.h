// One instance per process of the class T that derives from SingleTon<T>: a function-local static, built on
// the first getInstance() under the thread-safe guard of such statics and destroyed at process exit in the
// reverse order of construction with the other statics. It is never reset or rebuilt.
#pragma once

template <class T>
class SingleTon {
  public:
    virtual ~SingleTon() = default;

    static T* getInstance() {
        static T instance;
        return &instance;
    }

  protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
