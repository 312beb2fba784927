// Sharing a picture of the player's work: it is saved to the album folder "share" first, and only a picture
// really written is handed to the Java share object, which opens the phone's share sheet. The result numbers
// Java reports reach one callback, on the Java thread that reports them. Engine thread otherwise.
#pragma once

#include "depends/znlibrary/jni/KeptCallback.h"

namespace engine {
class Image;
}

class ZNSocialNetwork {
  public:
    static ZNSocialNetwork* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();
    virtual ~ZNSocialNetwork() = default;

    // Returns at once; the share follows the album permission's answer. The image is held until then.
    void shareWithImage(engine::Image* image);

    // Hears every result number Java reports, unchanged, on the reporting Java thread: a receiver that
    // touches the scene graph posts to the engine thread. Set with shareResultCallback.set(function); the
    // last one set wins.
    KeptCallback<int> shareResultCallback;

  private:
    ZNSocialNetwork() = default;
};
