// Time keeping of a frame source.
#include "component/extend/gif/Movie.h"

// A failed hook stores duration 0, which is no longer the unknown mark, so it is not asked again.
void Movie::ensureInfo() {
    if (_info.duration == 0xFFFFFFFF && !onGetInfo(&_info)) {
        _info.duration = 0;
        _info.width = 0;
        _info.height = 0;
        _info.isOpaque = false;
    }
}

uint32_t Movie::duration() {
    ensureInfo();
    return _info.duration;
}

int32_t Movie::width() {
    ensureInfo();
    return _info.width;
}

int32_t Movie::height() {
    ensureInfo();
    return _info.height;
}

bool Movie::isOpaque() {
    ensureInfo();
    return _info.isOpaque;
}

bool Movie::setTime(uint32_t ms) {
    uint32_t total = duration();
    // With a duration of 300, 300 stays and 301 becomes 1.
    if (total > 0 && ms > total) {
        ms %= total;
    }
    if (ms == _currentTime) {
        return false;
    }
    _currentTime = ms;
    bool changed = onSetTime(ms);
    // Keeps an earlier change pending until bitmap() composes it, even if this step changes
    // nothing.
    _needBitmap = _needBitmap || changed;
    return changed;
}

Bitmap* Movie::bitmap() {
    if (_currentTime == 0xFFFFFFFF) {
        setTime(0);
    }
    if (_needBitmap) {
        // On failure _needBitmap stays set, so the next call tries again.
        if (!onGetBitmap(&_bitmap)) {
            return nullptr;
        }
        _needBitmap = false;
    }
    return &_bitmap;
}
