// A callback a bridge keeps for Java to call later (a privacy acceptance, a rating result, an offer-wall
// reward): set on the engine thread, called on a Java thread. The function is guarded by a lock and called
// outside it, from a copy, so it may replace or clear itself while it runs.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

template <class... Args>
class KeptCallback {
  public:
    using Function = std::function<void(Args...)>;

    void set(Function function) {
        std::lock_guard<std::mutex> lock(_mutex);
        _function = std::move(function);
    }

    void clear() { set(nullptr); }

    bool empty() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return !_function;
    }

    // Calls the kept function, which stays kept; answers whether there was one.
    bool call(Args... args) const {
        Function function;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            function = _function;
        }
        if (!function) {
            return false;
        }
        function(std::forward<Args>(args)...);
        return true;
    }

    // Takes the kept function out, leaving none, and calls it: a callback that runs once. Two callers at
    // once run it once between them. Answers whether there was one.
    bool callOnce(Args... args) {
        Function function;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            std::swap(function, _function);
        }
        if (!function) {
            return false;
        }
        function(std::forward<Args>(args)...);
        return true;
    }

  private:
    mutable std::mutex _mutex;
    Function _function;
};
