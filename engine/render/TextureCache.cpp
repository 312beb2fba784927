// The texture cache and its decoding workers. A worker owns nothing of the cache and never touches the
// director: it decodes into a new Image and posts the result through EngineThread::post; the posted function
// checks that the cache it was posted for still exists.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <optional>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/platform/EngineThread.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Keeps textures by key and loads pictures either at once or through two worker threads. An
// asynchronous load resolves its path, joins or opens an entry in _pending and queues a job; a
// worker decodes it and posts the image back, and finishAsync makes the texture and calls the
// waiters. _jobsMutex guards the queue, _decoding and _stopping, while _textures and _pending have
// no lock because the workers never touch them. The destructor has to join the workers before the
// members they use go away.
TextureCache* instance = nullptr;
constexpr size_t WORKER_COUNT = 2;

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
    }
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_jobsMutex);
        // Set under the mutex, so a worker cannot test its wait condition, miss the change and
        // then sleep through the notification.
        _stopping = true;
        _jobs.clear();
    }
    _jobsReady.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
    // Functions already posted now find their weak pointer expired and do nothing, even if a new
    // cache has been created by the time they run.
    _alive.reset();
    _textures.clear();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = resolveAssetPath(path);
    if (fullPath.empty()) {
        log("Cannot add the texture %s: the file is missing.", path.c_str());
        return nullptr;
    }
    // The resolved path is the key, so different names for one file share a texture.
    if (Texture2D* texture = _textures.at(fullPath)) {
        return texture;
    }
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath)) {
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            _textures.insert(fullPath, texture);
            // Drops the creation reference, leaving the cache as owner; removeUnusedTextures
            // relies on this when it looks for a count of 1.
            texture->release();
        } else {
            delete texture;
            texture = nullptr;
        }
    }
    image->release();
    if (!texture) {
        log("Cannot add the texture %s: the picture could not be loaded.", path.c_str());
    }
    return texture;
}

// An existing entry wins before the arguments are checked: the image is then ignored, even when it
// is null or a different picture.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* texture = _textures.at(key)) {
        return texture;
    }
    if (!image || key.empty()) {
        log("Cannot add a texture from an image: the image or its key is missing.");
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        log("Cannot add the texture %s from an image.", key.c_str());
        return nullptr;
    }
    _textures.insert(key, texture);
    texture->release();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    ENGINE_CHECK(
        EngineThread::isCurrent(),
        "TextureCache::addImageAsync was called off the engine thread for %s; refused (post the call "
        "with EngineThread::post).",
        path.c_str());
    const std::string fullPath = resolveAssetPath(path);
    if (fullPath.empty()) {
        log("Cannot load the texture %s: the file is missing.", path.c_str());
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    if (Texture2D* texture = _textures.at(fullPath)) {
        if (callback) {
            callback(texture);
        }
        return;
    }
    auto pending = _pending.find(fullPath);
    if (pending != _pending.end()) {
        // Already being decoded: this callback waits for the same result.
        pending->second.push_back(std::move(callback));
        return;
    }
    // The entry is made even for an empty callback, since its presence is what marks the picture
    // as being loaded.
    _pending[fullPath].push_back(std::move(callback));
    // Threads start with the first load that needs decoding; later calls find both workers and add
    // none.
    startWorkers();
    {
        std::lock_guard<std::mutex> lock(_jobsMutex);
        _jobs.push_back(fullPath);
    }
    _jobsReady.notify_one();
}

void TextureCache::startWorkers() {
    while (_workers.size() < WORKER_COUNT) {
        _workers.emplace_back([this] { workerLoop(); });
    }
}

void TextureCache::workerLoop() {
    // A weak pointer, so that neither the worker nor the functions it posts prolong the token's
    // life.
    const std::weak_ptr<Liveness> alive = _alive;
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(_jobsMutex);
            // The condition covers spurious wake-ups and jobs queued before the worker began to
            // wait.
            _jobsReady.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            path = std::move(_jobs.front());
            _jobs.pop_front();
            // Raised under the same lock as the pop, so waitForDecodes never sees an empty queue
            // and a zero count while a picture is in a worker's hands.
            ++_decoding;
        }
        auto* image = new Image();
        // A failed decode is still posted, as a null image, so that the waiters get their answer
        // and the _pending entry is removed.
        if (!image->initWithImageFile(path)) {
            image->release();
            image = nullptr;
        }
        // The holder releases the image if the posted function never runs (engine torn down first).
        std::shared_ptr<Image> holder(image, [](Image* i) {
            if (i) {
                i->release();
            }
        });
        EngineThread::post([alive, path, holder] {
            if (alive.expired() || !instance) {
                return;
            }
            instance->finishAsync(path, holder.get());
        });
        {
            // Lowered only after the post, so when waitForDecodes sees 0 the result is already
            // with the engine thread.
            std::lock_guard<std::mutex> lock(_jobsMutex);
            --_decoding;
        }
        _jobsDone.notify_all();
    }
}

// Waits for decoding only: the callbacks have not run on return, but run when the engine thread
// reaches the posted functions.
void TextureCache::waitForDecodes() {
    std::unique_lock<std::mutex> lock(_jobsMutex);
    _jobsDone.wait(lock, [this] { return _stopping || (_jobs.empty() && _decoding == 0); });
}

void TextureCache::finishAsync(const std::string& fullPath, Image* image) {
    // A synchronous addImage may have cached the same picture while the worker was decoding; that
    // texture is used and the decoded image dropped.
    Texture2D* texture = _textures.at(fullPath);
    if (!texture && image) {
        texture = addImage(image, fullPath);
    }
    if (!texture) {
        log("Cannot load the texture %s: the picture could not be decoded.", fullPath.c_str());
    }
    auto pending = _pending.find(fullPath);
    if (pending == _pending.end()) {
        return;
    }
    // The list is moved out and its entry erased before any callback runs, because a callback may
    // call addImageAsync and change _pending. A repeated request for a failed picture then starts
    // a new decode instead of joining a finished one.
    std::vector<AsyncCallback> callbacks = std::move(pending->second);
    _pending.erase(pending);
    // Every waiter gets a live texture, even when an earlier one drops unused textures from the cache.
    std::optional<RetainGuard> hold;
    if (texture) {
        hold.emplace(texture);
    }
    for (AsyncCallback& callback : callbacks) {
        if (callback) {
            callback(texture);
        }
    }
}

// Trying the key as given first finds images made in code, whose keys need not name a file.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* texture = _textures.at(key)) {
        return texture;
    }
    const std::string fullPath = resolveAssetPath(key);
    return fullPath.empty() ? nullptr : _textures.at(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) {
        return;
    }
    for (const std::string& key : _textures.keys()) {
        if (_textures.at(key) == texture) {
            _textures.erase(key);
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.contains(key)) {
        _textures.erase(key);
        return;
    }
    const std::string fullPath = resolveAssetPath(key);
    if (!fullPath.empty()) {
        _textures.erase(fullPath);
    }
}

void TextureCache::removeUnusedTextures() {
    for (const std::string& key : _textures.keys()) {
        Texture2D* texture = _textures.at(key);
        // A count of 1 is the cache's own reference. A caller that holds a bare pointer without
        // retaining it is not counted and loses the texture.
        if (texture && texture->getReferenceCount() == 1) {
            _textures.erase(key);
        }
    }
}

// Loads in progress are not cancelled; they finish later and put their textures into the emptied
// cache.
void TextureCache::removeAllTextures() {
    _textures.clear();
}

}  // namespace engine
