// A character-map label: each byte of the text picks one cell of a picture cut into equal cells, left to
// right then top to bottom, starting at `startCharMap`. Cells sit side by side from the node's origin; a
// byte without a cell in the picture leaves its place blank. A missing picture logs one line and leaves an
// empty label (it still measures its text).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
  public:
    // Null (logged) when a cell side is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    ~LabelAtlas() override;

    // Content size: (bytes x item width, item height).
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    LabelAtlas() = default;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);

  private:
    void updateContentSize();

    std::string _text;
    Texture2D* _texture = nullptr;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
    int _columns = 0;
    int _rows = 0;
    std::vector<Quad> _quads;
    QuadCommand _command;
};

}  // namespace engine
