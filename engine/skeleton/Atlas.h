// A text atlas of pages (pictures) and named regions, in our own line format (docs/engine/skeleton.md).
// Pages hold their texture (retained) with the filters and wraps the file asks for; regions hold their
// texture coordinates ((0,0) = top left of the page), rotation and trim offsets. Engine thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

enum class AtlasFormat { ALPHA, INTENSITY, LUMINANCE_ALPHA, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class AtlasFilter {
    NEAREST,
    LINEAR,
    MIPMAP,
    MIPMAP_NEAREST_NEAREST,
    MIPMAP_LINEAR_NEAREST,
    MIPMAP_NEAREST_LINEAR,
    MIPMAP_LINEAR_LINEAR
};
enum class AtlasWrap { CLAMP_TO_EDGE, REPEAT };

// A page: a picture and how to sample it. Plain fields; the texture is retained through setTexture.
struct AtlasPage {
    AtlasPage() = default;
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // Retains the texture (the page's renderer object) and applies the page's filters and wraps to it.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    std::string name;
    int width = 0;
    int height = 0;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::LINEAR;
    AtlasFilter magFilter = AtlasFilter::LINEAR;
    AtlasWrap uWrap = AtlasWrap::CLAMP_TO_EDGE;
    AtlasWrap vWrap = AtlasWrap::CLAMP_TO_EDGE;

  private:
    Texture2D* _texture = nullptr;
};

// A region of a page. x, y, width, height are in page pixels as the picture shows upright (a rotated region
// covers height x width pixels of the page, turned 90 degrees clockwise). u, v, u2, v2 span the covered
// pixels. offsetX / offsetY place the trimmed picture inside its original size.
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float u = 0, v = 0, u2 = 1, v2 = 1;
    bool rotate = false;
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
};

class Atlas {
  public:
    static constexpr size_t MAX_BYTES = 1024u * 1024u;
    static constexpr size_t MAX_PAGES = 64;
    static constexpr size_t MAX_REGIONS = 4096;
    static constexpr int MAX_SIDE = 16384;

    // Reads the atlas file and loads each page's picture (from the atlas's folder) through the texture
    // cache. Null and a log line when the file is missing or broken or a picture cannot be loaded.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path);
    // The same from text already read; pictures are looked up in `folder` ("" or ending in '/').
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& folder,
                                                 const std::string& what);

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return _regions; }
    // Null when there is no such region.
    AtlasRegion* findRegion(const std::string& name) const;

  private:
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<std::unique_ptr<AtlasRegion>> _regions;

    friend class AtlasReader;
};

}  // namespace engine
