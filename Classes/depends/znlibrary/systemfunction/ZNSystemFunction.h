// The phone's own functions, as a stateless facade a caller builds on its own stack for one use: every
// operation forwards to the system-functions bridge (SystemFunctionManager). Engine thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

class ZNSystemFunction {
  public:
    enum NewsBlastMode {
        NEWS_BLAST_DEFAULT = 0,
    };

    ZNSystemFunction() = default;
    virtual ~ZNSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* picture);
    // A native alert: `message` first; the game passes an empty second text except for the quit question.
    virtual void popAlertDialog(const char* message, const char* second);
    // True also when the Java side cannot answer.
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Saves the picture as a JPEG without alpha into `folder` under the storage path, once the album
    // permission is granted, and stores its path under "ShareAndroid". `callback` runs exactly once, on the
    // engine thread, with true only when the file was written. The image is held until then.
    virtual void saveToAlbum(engine::Image* image, std::function<void(bool)> callback, std::string folder);
    // The number of files in the asset folder; 0 when the Java side cannot answer.
    virtual int listAssetFiles(const std::string& folder);
    virtual void showMoreGame();
    virtual void showPrivacy();
    virtual void showNewsBlast(NewsBlastMode mode);
    // Does nothing.
    virtual void makeToast(const char* message);
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void rating();
    // `callback` runs on a Java thread each time Java reports the store page done.
    virtual void go2MarketDetail(std::function<void()> callback);
    virtual void contactUs();
    virtual float densityScale();
    virtual void setMultipleTouchEnabled(bool enabled);
    virtual bool isMultipleTouchEnabled();
    virtual std::string getAppVersionString();

    // The external storage path; "" when the Java side cannot answer.
    std::string getSDCardPath();
};
