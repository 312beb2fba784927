// The smear canvas: a render texture of a target picture's size that starts transparent and reveals the
// target where a brush picture is stamped (or, in erase mode, takes away what it holds under the brush). A
// stroke between two points is sampled into stamps; every stamp is drawn into the canvas at once. The
// drawing is done by a fragment program of the canvas's own (compiled under a key unique to the canvas) on
// the brush sprite, which carries all the uniforms. The canvas can count, on a 5 by 5 grid, which cells of a
// rectangle have been stamped.
// The target and brush sprites are the canvas's own (retained, never drawn as such); the ones given at
// creation only lend their pictures. Point arguments of every draw are world positions. Engine thread only.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/RenderTexture.h"

namespace engine {
class GLProgram;
class Sprite;
class Texture2D;
}  // namespace engine

class SmearNode : public engine::RenderTexture {
  public:
    enum PaintType : int32_t {
        PAINT = 0,  // reveal the target
        ERASE = 1,  // take away what the canvas holds
    };
    // Cells per side of the coverage grid.
    static constexpr int COVERAGE_SIDE = 5;
    static constexpr int COVERAGE_CELLS = COVERAGE_SIDE * COVERAGE_SIDE;

    using PercentDelegate = std::function<void(float)>;

    // A canvas of the target's size, transparent, in paint mode with hardness 1, revealing the target's
    // picture under the brush's picture; null when either sprite is missing or the texture cannot be made.
    static SmearNode* create(engine::Sprite* target, engine::Sprite* paint);
    // The same from two pictures; null when either cannot be loaded.
    static SmearNode* create(const std::string& targetPath, const std::string& paintPath);
    ~SmearNode() override;

    virtual bool initWithTarget(engine::Sprite* target, engine::Sprite* paint);

    using engine::RenderTexture::draw;  // the scene graph's drawing pass

    // Stamps at one point, along the segment from `from` to `to` (stamps `step` points apart from `from`,
    // the end point excluded), or at each point of a list. Points outside the canvas are skipped.
    virtual void draw(const engine::Vec2& point);
    virtual void draw(const engine::Vec2& from, const engine::Vec2& to);
    virtual void draw(std::vector<engine::Vec2> points);
    // Fills the canvas with the whole target (every target pixel with alpha above 0), keeping the brush, the
    // paint type and the hardness.
    virtual void drawSelf();
    // Transparent again; the canvas picture's opacity back to 255 and its colour to white.
    virtual void clearSelf();

    // The brush picture and the mode; a null texture or a picture that cannot be loaded changes nothing.
    virtual void setPaint(const std::string& path, PaintType type);
    virtual void setPaint(engine::Texture2D* texture, PaintType type);
    virtual engine::Sprite* getPaint() const { return _paint; }
    // The picture revealed; a picture that cannot be loaded, a null texture or the texture shown already
    // changes nothing. A plain colour is revealed instead after setTarget(colour), until another texture.
    virtual void setTarget(const std::string& path);
    virtual void setTarget(const engine::Color4B& color);
    virtual void setTarget(engine::Texture2D* texture);
    virtual engine::Sprite* getTarget() const { return _target; }

    // Paint: the revealed colour replaces what lies under the brush (or lies over it with the brush's soft
    // edge when anti-aliased paint is on). Erase: what lies under the brush is multiplied by 1 - hardness.
    // Other values are only stored. Writes the solid switch, as setPaintHardness does: the later call wins.
    virtual void setPaintType(PaintType type);
    virtual PaintType getPaintType() const { return _paintType; }
    // In [0, 1] (an assertion is reported otherwise and the value is stored all the same). An erasing stamp
    // keeps the fraction 1 - hardness; at exactly 1 the stamp writes the revealed colour instead.
    virtual void setPaintHardness(float hardness);
    virtual float getPaintHardness() const { return _paintHardness; }

    // Smooth or sharp sampling of the canvas texture.
    virtual void antiAliasing();
    virtual void disAntiAliasing();
    // Multiplies the revealed colour by the brush alpha; the blend changes at the next setPaintType(PAINT).
    virtual void setAntiAliasingPaint(bool antiAliased);

    // Compiles the canvas's program and installs it on the brush (variants compile their own).
    virtual void initShader();
    // Binds where the brush's top-left corner lies in the target's picture for a stamp at `point` (canvas
    // picture coordinates).
    virtual void bindPaintPosition(engine::Vec2 point);

    virtual bool getPrecentEnable() const { return _precentEnable; }
    virtual void setPrecentEnable(bool enable) { _precentEnable = enable; }
    virtual int getPrecentCount() const { return _precentCount; }
    virtual void setPrecentCount(int count) { _precentCount = count; }
    virtual engine::Size getPerCellSize() const { return _perCellSize; }
    virtual void setPerCellSize(const engine::Size& size) { _perCellSize = size; }
    virtual PercentDelegate getPercentDelegate() const { return _percentDelegate; }
    virtual void setPercentDelegate(PercentDelegate delegate) { _percentDelegate = std::move(delegate); }
    virtual engine::Size getCanvaSize() const { return _canvaSize; }
    virtual void setCanvaSize(const engine::Size& size) { _canvaSize = size; }

    // The stroke step of draw(from, to) when above 0; otherwise five brush widths.
    void setInterpolateValue(int step) { _interpolateValue = step; }
    int getInterpolateValue() const { return _interpolateValue; }
    // The rectangle whose 5 by 5 cells the coverage counts, in the canvas picture's coordinates; clears the
    // cells but keeps the count.
    void setPercentRect(const engine::Rect& rect);
    const engine::Rect& getPercentRect() const { return _percentRect; }
    // Count back to 0, every cell clear.
    void resetPercentage();
    // Counts the cell of `point` (canvas picture coordinates) when it is new, and reports count / 25.
    void updateDrawStatus(const engine::Vec2& point);

    void bindPaintAlphaValue(float value);
    void bindTargetAlphaValue(float value);
    void bindAntiAliasingPaint(bool antiAliased);
    // The brush picture (the brush sprite's, or `texture`) and the brush size.
    void bindPaintTexture();
    void bindPaintTexture(engine::Texture2D* texture);
    // The target picture and its size.
    void bindTargetTexture();

    // Puts a fresh program state of `program` on `node` and all its descendants.
    static void setGLProgram(engine::Node* node, engine::GLProgram* program);

    // The key the canvas's program is kept under in the engine's program cache.
    const std::string& getProgramKey() const { return _programKey; }

  protected:
    SmearNode() = default;

    // The shader set-up shared by the family: compiles `fragmentSource` under the key `keyWord` + this
    // canvas's address and, when it is new to the brush, installs it with the default uniforms.
    void installShader(const char* keyWord, const char* fragmentSource);
    // The stroke step of a brush `widths` brush widths long, never below 1 so that a stroke always advances.
    float brushStep(float widths) const;
    // Stamps once at `point` (canvas picture coordinates): into the texture at once.
    void stampAt(const engine::Vec2& point);

    engine::Sprite* _target = nullptr;
    engine::Sprite* _paint = nullptr;

  private:
    PaintType _paintType = PAINT;
    bool _antiAliasingPaint = false;
    float _paintHardness = 1.0f;
    int _interpolateValue = 0;
    engine::Rect _percentRect;
    std::bitset<COVERAGE_CELLS> _percentCells;
    bool _precentEnable = false;
    int _precentCount = 0;
    engine::Size _perCellSize;
    PercentDelegate _percentDelegate;
    engine::Size _canvaSize;
    std::string _programKey;
};
