// Image view: a single stretched picture.
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

// Wraps one child picture in a widget: loading a file measures the widget again, and a size change
// fits the picture to the content size.
ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* view = create();
    if (view) {
        view->loadTexture(file, type);
    }
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _picture = Picture::create();
    // Z order -1 puts the picture behind children at z 0 or above.
    Node::addChild(_picture, -1);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    _picture->setPicture(file, type == TextureResType::PLIST);
    updateContentSize();
}

Size ImageView::getVirtualRendererSize() const {
    // Until init has made the picture, the size is zero.
    return _picture ? _picture->getPictureSize() : Size::ZERO;
}

void ImageView::onSizeChanged() {
    if (_picture) {
        _picture->fitTo(_contentSize);
    }
}

}  // namespace ui
}  // namespace engine
