// A GIF sprite that keeps its decoder for life and, each time the frame changes, composes it and replaces its
// one texture (cache key "<path>_instant_<number>", one number per sprite, so two sprites of one file never
// share a texture). Cheap to create, one texture upload per frame change. Engine thread only.
#pragma once

#include <string>

#include "component/extend/gif/GifBase.h"

class InstantGif : public GifBase {
  public:
    // A sprite of the GIF at `path` handed to the release pool, or null when the file cannot be decoded, has
    // no frame, or its first frame cannot become a texture.
    static InstantGif* create(const std::string& path, int repeat = 1);

    // Deletes the decoder and drops this sprite's texture from the texture cache.
    ~InstantGif() override;

    std::string getGifFrameName(int index) override;
    void updateGif(uint32_t ms) override;

    uint32_t getInstanceNumber() const { return _instanceNumber; }

  protected:
    InstantGif();
    using engine::Sprite::init;
    virtual bool init(const std::string& path, int repeat);

  private:
    uint32_t _instanceNumber = 0;
};
