// The image view: one picture from a file or a sprite frame. With content adapting (the default) its size is
// the picture's; otherwise the picture is stretched over the set size. No nine-slice scaling.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
  public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    // A missing picture is logged and leaves the view empty.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getFile() const { return _picture->getFile(); }
    Picture* getPicture() const { return _picture; }

  protected:
    ImageView() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    Picture* _picture = nullptr;  // child
};

}  // namespace ui
}  // namespace engine
