// The saved necklace designs: at most six PNG pictures in the writable folder, named after the
// millisecond of their save, and the list file "NecklaceStoreFile.qv" naming them, oldest first. Nothing in
// the game offers the save yet; the store is complete for when it does. Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "depends/component/data/SingleTon.h"
#include "engine/base/Value.h"

namespace engine {
class Image;
class Node;
class RenderTexture;
}  // namespace engine

class NecklaceDataManager : public SingleTon<NecklaceDataManager> {
  public:
    static constexpr const char* STORE_FILE = "NecklaceStoreFile.qv";
    static constexpr int MAX_DESIGNS = 6;
    static constexpr int ICON_SIZE = 210;

    ~NecklaceDataManager() override;

    // The pictures' file names (not paths), oldest first.
    std::vector<std::string> getNecklaceSourceDatas() const;
    int getCustomNecklaceCount() const;
    // Writes the picture as "<millis>_source.png" (a later millisecond while that name is taken) and lists
    // it; a seventh design removes the oldest one's picture and entry (a longer list written by another
    // program is kept as it is). A picture that cannot be written is not listed. Takes the image and
    // releases it.
    void saveCustomNecklace(engine::Image* image);
    // Wall-clock milliseconds: seconds * 1000 + microseconds / 1000.
    static int64_t currentTimeMillis();
    // The node drawn with its own transform into a new smooth 210 x 210 render texture (handed to the
    // release pool); null when no texture can be made.
    static engine::RenderTexture* captureIconImage(engine::Node* node);

  private:
    friend class SingleTon<NecklaceDataManager>;
    NecklaceDataManager();

    std::string freeName() const;
    bool isListed(const std::string& name) const;

    engine::ValueVector _designs;
};
