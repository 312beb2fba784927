// Character-map label: one quad per drawn byte, all from one texture, queued as one command. The quad
// vector keeps its capacity, so redrawing the same text allocates nothing.
#include "engine/nodes/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The new label has no owner until autorelease() takes it, so a failed init must delete it here.
// Only a failed base init or a cell side below 1 fails; a missing picture still gives a label.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    auto* label = new LabelAtlas();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

LabelAtlas::~LabelAtlas() {
    clearRetained(_texture);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
    if (!Node::init()) {
        return false;
    }
    // Checked before the picture is loaded, because both sides are divisors below.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: the cells of \"%s\" must be at least 1 x 1 (asked %d x %d).", charMapFile.c_str(),
            itemWidth, itemHeight);
        return false;
    }
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (texture) {
        setRetained(_texture, texture);
        // Whole cells only: a picture 100 pixels wide with 16-pixel cells has 6 columns and its
        // last 4 pixels are unused. A picture smaller than one cell gives 0, and draw() then
        // returns early.
        _columns = texture->getPixelsWide() / itemWidth;
        _rows = texture->getPixelsHigh() / itemHeight;
    } else {
        log("LabelAtlas: the character map \"%s\" cannot be loaded; the label draws nothing.",
            charMapFile.c_str());
    }
    // Set directly, since setString() returns early on equal text and an empty first text would
    // leave the content size unset.
    _text = text;
    updateContentSize();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    updateContentSize();
}

void LabelAtlas::updateContentSize() {
    // Counts bytes, not characters: a UTF-8 character of three bytes takes three places.
    setContentSize(Size(float(_text.size()) * float(_itemWidth), float(_itemHeight)));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    if (!_texture || !renderer || _columns <= 0 || _rows <= 0) {
        return;
    }
    const float textureWidth = float(_texture->getPixelsWide());
    const float textureHeight = float(_texture->getPixelsHigh());
    const Color4B color = quads::premultiplied(Color4B(_displayedColor, 255), _displayedOpacity);
    _quads.clear();
    for (size_t i = 0; i < _text.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With _startChar 48, the
        // byte '7' (55) picks cell 7.
        const int cell = int(static_cast<unsigned char>(_text[i])) - _startChar;
        if (cell < 0 || cell >= _columns * _rows) {
            continue;  // no such cell: the place stays blank
        }
        // With 4 columns, cell 6 is column 2 of row 1; for 16-pixel cells in a 64 x 64 picture
        // that is u0 0.5 and v0 0.25.
        const float u0 = float((cell % _columns) * _itemWidth) / textureWidth;
        const float v0 = float((cell / _columns) * _itemHeight) / textureHeight;
        const float u1 = u0 + float(_itemWidth) / textureWidth;
        const float v1 = v0 + float(_itemHeight) / textureHeight;
        _quads.emplace_back();
        // Placed by the byte index i, not by the number of quads so far, so skipped bytes still
        // take up their width.
        quads::setRect(_quads.back(), transform, float(i) * float(_itemWidth), 0.0f, float(_itemWidth),
                       float(_itemHeight), u0, v0, u1, v1, color);
    }
    if (_quads.empty()) {
        return;
    }
    // The quads are complete before their address is taken, because adding to the vector
    // afterwards could move them.
    _command.init(_globalZOrder, _texture, inheritedProgramState(this), BlendFunc::ALPHA_PREMULTIPLIED,
                  _quads.data(), _quads.size());
    renderer->addCommand(&_command);
}

}  // namespace engine
