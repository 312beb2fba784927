// The smear canvas: its render texture, the stamps of a stroke, erasing and the coverage cells.
#include "depends/component/smearnode/SmearNode.h"

#include <algorithm>
#include <cmath>

#include "depends/component/smearnode/SmearMath.h"
#include "depends/component/smearnode/support/GLProgramUtility.h"
#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace uniform = smear_uniform;
using engine::Vec2;

namespace {

// Brush widths between two stamps of a plain canvas's stroke.
constexpr float STROKE_BRUSH_WIDTHS = 5.0f;
// Erasing multiplies what the canvas holds by the alpha the stamp writes.
constexpr engine::BlendFunc ERASE_BLEND{engine::blend::ZERO, engine::blend::SRC_ALPHA};

}  // namespace

SmearNode* SmearNode::create(engine::Sprite* target, engine::Sprite* paint) {
    auto* canvas = new SmearNode();
    return engine::finishCreate(canvas, canvas->initWithTarget(target, paint));
}

SmearNode* SmearNode::create(const std::string& targetPath, const std::string& paintPath) {
    engine::Sprite* target = engine::Sprite::create(targetPath);
    engine::Sprite* paint = engine::Sprite::create(paintPath);
    // Either picture failing to load ends the creation before a canvas is allocated.
    return target && paint ? create(target, paint) : nullptr;
}

// The sprites are released before the texture cache is swept, since a picture they still held
// would count as in use. The sweep covers the whole cache, so a picture elsewhere that only the
// cache holds is dropped too and has to be loaded again when next needed.
SmearNode::~SmearNode() {
    engine::clearRetained(_target);
    engine::clearRetained(_paint);
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Nothing else uses the canvas's own program: the cache would otherwise keep one per canvas ever made.
    if (!_programKey.empty()) {
        engine::GLProgramCache::getInstance()->removeGLProgram(_programKey);
    }
}

bool SmearNode::initWithTarget(engine::Sprite* target, engine::Sprite* paint) {
    if (!target || !paint) {
        // With both sprites missing the message names the target.
        engine::log("Cannot make a smear canvas: its %s sprite is missing.", target ? "brush" : "target");
        return false;
    }
    const engine::Size size = target->getContentSize();
    // The texture gets whole-number sides, the fraction being cut off, while _canvaSize and the
    // coverage rectangle keep the exact size: a target 100.5 wide gives a texture 100 wide.
    if (!initWithWidthAndHeight(int(size.width), int(size.height), engine::Texture2D::PixelFormat::RGBA8888,
                                0)) {
        return false;
    }
    // The order matters from here on. The program is installed on _paint, so both sprites must
    // exist before initShader, and setPaint and setTarget write uniforms into that program's
    // state, so they must follow it. initShader is virtual, which is how a variant gets its own
    // program through this same set-up.
    engine::setRetained(_target, engine::Sprite::create());
    engine::setRetained(_paint, engine::Sprite::create());
    _canvaSize = size;
    initShader();
    setPaint(paint->getTexture(), PAINT);
    setTarget(target->getTexture());
    setPercentRect(engine::Rect(0, 0, size.width, size.height));
    return true;
}

void SmearNode::initShader() {
    installShader("SmearShaderName", smearPositonTextureColor_frag);
}

void SmearNode::installShader(const char* keyWord, const char* fragmentSource) {
    // The key is unique to this canvas, so no two canvases share a program; the destructor uses it
    // to take the program out of the cache again.
    _programKey = GLProgramUtility::generatedUniqueGLProgramKey(keyWord, this);
    engine::GLProgram* program = GLProgramUtility::loadGLProgram(engine::shaders::positionTextureColorVert,
                                                                 fragmentSource, _programKey);
    engine::ProgramState* current = _paint->getProgramState();
    // A program that failed to load leaves the brush as it was. One that the brush already uses is
    // not installed again, so a repeated call keeps the uniforms set since the first.
    if (!program || (current && current->getGLProgram() == program)) {
        return;
    }
    // The program comes with a fresh state that holds none of the earlier uniform values, so the
    // defaults are bound after it and not before. The hardness call also resets the stored
    // hardness to 1. The target's uniforms are left to setTarget.
    setGLProgram(_paint, program);
    bindPaintAlphaValue(0.0f);
    bindTargetAlphaValue(0.0f);
    setPaintHardness(1.0f);
    bindPaintTexture();
}

void SmearNode::setGLProgram(engine::Node* node, engine::GLProgram* program) {
    engine::ProgramState* state = engine::ProgramState::create(program);
    if (!node || !state) {
        return;
    }
    // One state for the whole subtree, so that a uniform set on the node reaches every descendant.
    std::vector<engine::Node*> pending{node};
    while (!pending.empty()) {
        engine::Node* next = pending.back();
        pending.pop_back();
        next->setProgramState(state);
        for (engine::Node* child : next->getChildren()) {
            pending.push_back(child);
        }
    }
}

// --- stamping ---------------------------------------------------------------------------------------------

void SmearNode::draw(const Vec2& point) {
    // Goes through the virtual list version, so a variant that overrides that one handles single
    // points as well.
    draw(std::vector<Vec2>{point});
}

void SmearNode::draw(const Vec2& from, const Vec2& to) {
    // The step is measured in world points, as from and to are. With a step of 50, a segment of
    // 120 is stamped at 0, 50 and 100; the end is left for the next segment to start on.
    const float step = _interpolateValue > 0 ? float(_interpolateValue) : brushStep(STROKE_BRUSH_WIDTHS);
    draw(smearMath::interpolate(from, to, step));
}

void SmearNode::draw(std::vector<Vec2> points) {
    engine::Sprite* picture = getSprite();
    const engine::Size size = picture->getContentSize();
    const engine::Rect canvas(0, 0, size.width, size.height);
    for (const Vec2& world : points) {
        const Vec2 p = picture->convertToNodeSpace(world);
        // The test looks at the stamp's middle only: a brush whose middle is just outside leaves
        // no mark, even where its edge would reach the canvas.
        if (!canvas.containsPoint(p)) {
            continue;
        }
        // Coverage is counted before the stamp is rendered, so a percent delegate called from here
        // runs while the canvas does not yet show this stamp. Erasing stamps count like painting
        // ones.
        if (_precentEnable) {
            updateDrawStatus(p);
        }
        // The uniform must be bound before stampAt, which renders immediately; bound later, it
        // would only reach the next stamp.
        bindPaintPosition(p);
        stampAt(p);
    }
}

void SmearNode::stampAt(const Vec2& point) {
    _paint->setPosition(point);
    // Nothing is cleared here, so the stamp adds to what earlier ones left in the texture.
    begin();
    visitAsRoot(_paint);
    end();  // renders at once: the texture is complete when the stamp returns
}

float SmearNode::brushStep(float widths) const {
    // A brush 20 wide at scale 0.5 with 5 widths gives 20 * 5 * 0.5 = 50. A brush of no width
    // gives 0, which the next line raises to 1.
    const float step = std::trunc(_paint->getContentSize().width * widths * _paint->getScaleX());
    return std::max(step, 1.0f);
}

void SmearNode::bindPaintPosition(Vec2 point) {
    GLProgramUtility::bindUniformVec2(
        _paint, uniform::TARGET_COORD,
        brushCornerInPicture(point, _target->getPosition(), _target->getContentSize(),
                             _paint->getContentSize()));
}

void SmearNode::drawSelf() {
    engine::Texture2D* targetTexture = _target->getTexture();
    if (!targetTexture) {
        return;
    }
    engine::Texture2D* oldTexture = nullptr;
    // The old picture is retained because setPaint takes it off the brush sprite, which may have
    // been its last holder; the matching release is at the end.
    engine::setRetained(oldTexture, _paint->getTexture());
    const PaintType oldType = _paintType;
    const float oldHardness = _paintHardness;
    // The target's own picture serves as the brush, so that a single stamp in the middle covers
    // the canvas.
    setPaint(targetTexture, PAINT);
    setPaintHardness(1.0f);
    // Through the plain list stamping, also on the variants whose own stamping maps points differently.
    const Vec2 middle = getSprite()->convertToWorldSpace(_target->getContentCentre());
    // Only one point is stamped, so with coverage counting on a complete fill adds at most one
    // cell.
    SmearNode::draw(std::vector<Vec2>{middle});
    // The type is restored before the hardness because both write the solid switch and
    // setPaintHardness reads the type. An eraser of hardness 0.4 thus ends with the switch off and
    // a rate of 0.6.
    setPaint(oldTexture, oldType);
    setPaintHardness(oldHardness);
    engine::clearRetained(oldTexture);
}

void SmearNode::clearSelf() {
    // The coverage cells and their count are not touched; resetPercentage clears those.
    getSprite()->setOpacity(255);
    getSprite()->setColor(engine::Color3B::WHITE);
    clear(0, 0, 0, 0);
}

// --- brush, target and mode -------------------------------------------------------------------------------

void SmearNode::setPaint(const std::string& path, PaintType type) {
    setPaint(engine::TextureCache::getInstance()->addImage(path), type);
}

void SmearNode::setPaint(engine::Texture2D* texture, PaintType type) {
    if (!texture) {
        return;
    }
    // The sprite takes the picture first, since bindPaintTexture reads both the texture and the
    // size from it.
    _paint->setTexture(texture);
    bindPaintTexture();
    setPaintType(type);
}

void SmearNode::setPaintType(PaintType type) {
    _paintType = type;
    if (type == PAINT) {
        // This is the one place where _antiAliasingPaint chooses the blend, so changing the flag
        // has no effect on the blend until paint mode is set again.
        _paint->setBlendFunc(_antiAliasingPaint ? engine::BlendFunc::ALPHA_PREMULTIPLIED
                                                : engine::BlendFunc::DISABLE);
        GLProgramUtility::bindUniformInt(_paint, uniform::SOLID_ENABLE, 1);
    } else if (type == ERASE) {
        // The switch goes off whatever the stored hardness is. Hardness 1 followed by ERASE
        // therefore erases completely (rate 0), while ERASE followed by hardness 1 turns the
        // switch back on.
        GLProgramUtility::bindUniformInt(_paint, uniform::SOLID_ENABLE, 0);
        _paint->setBlendFunc(ERASE_BLEND);
    }
}

void SmearNode::setPaintHardness(float hardness) {
    ENGINE_ASSERT(hardness >= 0.0f && hardness <= 1.0f, "Hard value must in [0.0,1.0]");
    _paintHardness = hardness;
    GLProgramUtility::bindUniformInt(_paint, uniform::SOLID_ENABLE, hardness == 1.0f || _paintType == PAINT);
    // The rate is the share an erasing stamp keeps: hardness 0.7 binds 0.3, so a held alpha of 0.5
    // drops to 0.15.
    GLProgramUtility::bindUniformFloat(_paint, uniform::SOLID_RATE, 1.0f - hardness);
}

void SmearNode::setTarget(const std::string& path) {
    setTarget(engine::TextureCache::getInstance()->addImage(path));
}

void SmearNode::setTarget(const engine::Color4B& color) {
    // The target sprite keeps its texture; only the switch makes the shader use the colour.
    GLProgramUtility::bindUniformInt(_paint, uniform::COLOR_ENABLE, 1);
    GLProgramUtility::bindUniformVec4(_paint, uniform::TARGET_COLOR, engine::Color4F(color));
}

void SmearNode::setTarget(engine::Texture2D* texture) {
    // Returning here also leaves the colour switch alone, so after a plain colour the same texture
    // does not bring the picture back.
    if (!texture || texture == _target->getTexture()) {
        return;
    }
    _target->setTexture(texture);
    // The texture's size is scaled up by the content scale factor: 100 at a factor of 2 becomes
    // 200. The canvas itself keeps the size it was made with.
    _target->setContentSize(texture->getContentSize() *
                            engine::Director::getInstance()->getContentScaleFactor());
    _target->setPosition(_target->getContentCentre());
    // Must come after the resize, because it binds the sprite's current size together with the
    // texture.
    bindTargetTexture();
    GLProgramUtility::bindUniformInt(_paint, uniform::COLOR_ENABLE, 0);
}

void SmearNode::antiAliasing() {
    setAntiAliasTexParameters();
}

void SmearNode::disAntiAliasing() {
    setAliasTexParameters();
}

void SmearNode::setAntiAliasingPaint(bool antiAliased) {
    _antiAliasingPaint = antiAliased;
    bindAntiAliasingPaint(antiAliased);
}

// --- uniforms ---------------------------------------------------------------------------------------------

void SmearNode::bindPaintAlphaValue(float value) {
    GLProgramUtility::bindUniformFloat(_paint, uniform::PAINT_ALPHA, value);
}

void SmearNode::bindTargetAlphaValue(float value) {
    GLProgramUtility::bindUniformFloat(_paint, uniform::TARGET_ALPHA, value);
}

void SmearNode::bindAntiAliasingPaint(bool antiAliased) {
    GLProgramUtility::bindUniformInt(_paint, uniform::ANTI_ALIASING, antiAliased ? 1 : 0);
}

void SmearNode::bindPaintTexture() {
    bindPaintTexture(_paint->getTexture());
}

void SmearNode::bindPaintTexture(engine::Texture2D* texture) {
    GLProgramUtility::bindUniformTexture(_paint, uniform::PAINT_TEXTURE, texture);
    // The size is the brush sprite's even when another texture is passed in.
    const engine::Size& size = _paint->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint, uniform::PAINT_SIZE, Vec2(size.width, size.height));
}

void SmearNode::bindTargetTexture() {
    GLProgramUtility::bindUniformTexture(_paint, uniform::TARGET_TEXTURE, _target->getTexture());
    const engine::Size& size = _target->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint, uniform::TARGET_SIZE, Vec2(size.width, size.height));
}

// --- coverage ---------------------------------------------------------------------------------------------

void SmearNode::setPercentRect(const engine::Rect& rect) {
    _percentRect = rect;
    // A rectangle of 200 by 100 gives cells of 40 by 20. The marks are cleared because they refer
    // to the old rectangle's cells.
    setPerCellSize(engine::Size(rect.size.width / COVERAGE_SIDE, rect.size.height / COVERAGE_SIDE));
    _percentCells.reset();
}

void SmearNode::resetPercentage() {
    _percentCells.reset();
    _precentCount = 0;
}

void SmearNode::updateDrawStatus(const Vec2& point) {
    const engine::Size& cell = _perCellSize;
    // Written as a negation so that a size that is not a number is refused too; a cell without
    // width or height would make the divisions below meaningless.
    if (!(cell.width > 0 && cell.height > 0) || !_percentRect.containsPoint(point)) {
        return;
    }
    const float dx = point.x - _percentRect.getMinX();
    const float dy = point.y - _percentRect.getMinY();
    // A point on the right edge belongs to the last column (not to the next row's first cell); one on the
    // top edge lies past the last row and counts nothing.
    const int column = std::min(int(dx / cell.width), COVERAGE_SIDE - 1);
    const int row = int(dy / cell.height);
    // With cells of 40 by 20 and the rectangle at the origin, the point (130, 45) falls in column
    // 3, row 2, which is index 13.
    const int index = row * COVERAGE_SIDE + column;
    // The range check has to stand first, as test throws for an index past the end; a point on the
    // top edge has row 5 and so an index of 25 or more.
    if (index >= COVERAGE_CELLS || _percentCells.test(size_t(index))) {
        return;
    }
    _percentCells.set(size_t(index));
    ++_precentCount;
    if (_percentDelegate) {
        // Reached only for a newly stamped cell, so repeated strokes over the same place report
        // nothing. The 13th cell reports 0.52.
        _percentDelegate(float(_precentCount) / COVERAGE_CELLS);
    }
}
