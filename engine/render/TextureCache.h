// Textures by key (the full path of their picture, or a caller's key for images made in code).
// Asynchronous loads decode on worker threads; the texture is made and the callback runs on the engine thread
// in a later frame (through EngineThread::post), or at once when the texture is already
// cached or the file is missing (with null). Engine thread only, except the internal workers.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Map.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
  public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Stops and joins the workers (a decode in progress finishes, queued ones are dropped with their
    // callbacks) and releases every texture. Call it before Director::destroyInstance.
    static void destroyInstance();

    // The cached texture of the picture, loaded now when needed; null (with a log line) when the file is
    // missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // The texture under `key`, made from `image` when there is none yet.
    Texture2D* addImage(Image* image, const std::string& key);
    // Engine thread only: a call from any other thread is refused with a log line and its callback is never
    // called (post the call with EngineThread::post instead). Every waiter for one picture gets the same
    // texture, alive for the whole of its callback; a waiter that keeps it past the callback retains it.
    void addImageAsync(const std::string& path, AsyncCallback callback);

    // By key as given, else by the full path of the name. Null when absent (no log line).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Asynchronous loads whose callbacks have not run yet.
    size_t getPendingAsyncCount() const { return _pending.size(); }
    // Blocks until every picture asked for so far has been decoded and handed to the engine thread, so the
    // next frame completes its load: runs whose time moves only with frames (the host's --fast) then see
    // each load end in the frame after it was asked for, however long the decoding took.
    void waitForDecodes();

    ~TextureCache();

  private:
    struct Liveness {};
    TextureCache() = default;
    void startWorkers();
    void workerLoop();
    void finishAsync(const std::string& fullPath, Image* image);

    Map<std::string, Texture2D*> _textures;
    std::unordered_map<std::string, std::vector<AsyncCallback>> _pending;

    std::mutex _jobsMutex;
    std::condition_variable _jobsReady;
    std::condition_variable _jobsDone;
    std::deque<std::string> _jobs;
    size_t _decoding = 0;  // jobs taken by a worker and not yet handed to the engine thread
    bool _stopping = false;
    std::vector<std::thread> _workers;
    std::shared_ptr<Liveness> _alive = std::make_shared<Liveness>();
};

}  // namespace engine
