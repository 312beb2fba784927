// A frame source driven by a time in milliseconds: setting the time picks the frame, and bitmap() composes it
// on demand into the movie's canvas. Derived decoders answer the three hooks. Plain heap object, one owner.
#pragma once

#include <cstdint>

#include "component/extend/gif/Bitmap.h"

class Movie {
  public:
    struct Info {
        uint32_t duration = 0xFFFFFFFF;  // milliseconds; 0xFFFFFFFF while not yet known
        int32_t width = 0;
        int32_t height = 0;
        bool isOpaque = false;
    };

    Movie() = default;
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    virtual ~Movie() = default;

    uint32_t duration();
    int32_t width();
    int32_t height();
    bool isOpaque();

    // Sets the time (above the duration it wraps to time mod duration); true when the frame to show changed.
    bool setTime(uint32_t ms);
    bool appendTime(uint32_t ms) { return setTime(_currentTime + ms); }
    // The canvas holding the current frame, composed when needed; null when it cannot be composed.
    Bitmap* bitmap();

  protected:
    virtual bool onGetInfo(Info* info) = 0;
    virtual bool onSetTime(uint32_t ms) = 0;
    virtual bool onGetBitmap(Bitmap* bitmap) = 0;

    Bitmap _bitmap;

  private:
    void ensureInfo();

    Info _info;
    uint32_t _currentTime = 0xFFFFFFFF;  // not set yet
    bool _needBitmap = true;
};
