// The share facade: album save first, then the Java share of the saved file.
#include "depends/znlibrary/social/ZNSocialNetwork.h"

#include <string>

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/social/android/ZNSocialNetworkJNI.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/platform/UserDefault.h"

// Saves an image to the album and, once that has succeeded, hands the path of the file to the Java
// share bridge. The save callback receives only a success flag, so the path is read from the
// "ShareAndroid" entry of the user defaults. A failed save or an empty path ends the request
// without a share.
ZNSocialNetwork* ZNSocialNetwork::getInstance() {
    return InstanceSlot<ZNSocialNetwork, AtExit::KEEP>::get([] { return new ZNSocialNetwork(); });
}

void ZNSocialNetwork::destroyInstance() {
    InstanceSlot<ZNSocialNetwork, AtExit::KEEP>::drop();
}

void ZNSocialNetwork::shareWithImage(engine::Image* image) {
    ZNSystemFunction system;
    system.saveToAlbum(
        image,
        [](bool saved) {
            if (!saved) {
                return;
            }
            const std::string path = engine::UserDefault::getInstance()->getStringForKey("ShareAndroid", "");
            if (!path.empty()) {
                ZNSocialNetworkJNI::getInstance()->shareWithImage(path);
            }
        },
        "share");
}
