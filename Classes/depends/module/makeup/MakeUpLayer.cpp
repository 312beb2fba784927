// The make-up base layer: the router binding, the grid tool and its category, items, bone swaps, the
// spotlight and the snapshot.
#include "depends/module/makeup/MakeUpLayer.h"

#include "component/progress/KVRManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/Logic_MakeUp.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/module/support/ItemPictures.h"
#include "depends/module/support/ModelDressing.h"
#include "depends/module/support/ToolLayerBinding.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"

namespace {

constexpr const char* MAKEUP_ROOT = "content/makeup";
constexpr const char* TIPS_NAME = "ClippingNode";
// The spotlight's darkness (0..255) and the alpha below which the bone's picture lets it through.
constexpr uint8_t TIPS_OPACITY = 120;
constexpr float TIPS_ALPHA_THRESHOLD = 0.05f;
// The mip-mapped snapshot's filter and wrap.
constexpr engine::Texture2D::TexParams SNAPSHOT_PARAMS{
    engine::Texture2D::LINEAR_MIPMAP_LINEAR, engine::Texture2D::LINEAR, engine::Texture2D::CLAMP_TO_EDGE,
    engine::Texture2D::CLAMP_TO_EDGE};

// Clearing the lowest set bit of a power of two leaves nothing: 512 & 511 is 0, while 600 & 599 is
// 592. The sign test comes first because 0 & -1 is 0 too and would pass.
bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// A null texture is let through because saveMakeUpInMap also passes the textures of empty sprites.
// The levels are generated before the parameters are set, as the minifying filter reads from them.
void giveMipmaps(engine::Texture2D* texture) {
    if (texture) {
        texture->generateMipmap();
        texture->setTexParameters(SNAPSHOT_PARAMS);
    }
}

// The tool must not be null; the callers test for that first. They copy the result into a string
// of their own, so the category stays the same through the calls that follow.
const std::string& categoryOf(Tool* tool) {
    return tool->getToolBean()->targetPath;
}

}  // namespace

MakeUpLayer::~MakeUpLayer() = default;

// The order matters: dressing needs the stored model, since changeClothes only logs and gives up
// without one.
void MakeUpLayer::setUp() {
    initModel();
    replaceModel();
    initSaveBoneNames(&_saveBoneNames);
    initGridAndAdapter();
}

void MakeUpLayer::clickCallback(engine::Ref*, engine::ui::TouchEventType) {}

void MakeUpLayer::onEnter() {
    StudioLayer::onEnter();
    // The router is a single shared instance, so the callbacks are bound at each entry to the
    // stage and not once in setUp.
    toollayer::bindRouterCallbacks(this);
    ToolManager::getInstance()->setToolClickCallback(toollayer::forwardTo(this, &MakeUpLayer::toolClick));
}

void MakeUpLayer::onExitTransitionDidStart() {}

bool MakeUpLayer::onBackKeyDown() {
    return true;
}

ToolPageControl* MakeUpLayer::loadTools(const std::string& path, float height, float marginBottom) {
    // The model is read at the moment of the call, so a shelf loaded before initModel has stored
    // one is handed null.
    return toollayer::loadTools(this, _model.get(), path, height, marginBottom);
}

// --- tools and grid

void MakeUpLayer::toolAdded(Tool*) {}

bool MakeUpLayer::touchTool(Tool*) {
    return true;
}

void MakeUpLayer::toolCanNotUse(Tool*) {}

void MakeUpLayer::toolMove(Tool*) {}

void MakeUpLayer::toolEnd(Tool*) {}

void MakeUpLayer::toolBegin(Tool* tool) {
    // The question is asked before the null test below, so an override of touchTool must cope with
    // null. A refusal leaves the grid and the grid tool as they were.
    if (!touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
        return;
    }
    if (!tool) {
        return;
    }
    const std::string category = categoryOf(tool);
    if (category.empty()) {
        hideGrid();
    } else if (tool != _gridTool.get()) {
        // The grid tool is set before the grid appears because itemClick takes the category from
        // it and ignores taps without it.
        _gridTool.reset(tool);
        changeGridData(category);
        showGrid();
    }
}

void MakeUpLayer::toolClick(Tool* tool) {
    if (!tool) {
        return;
    }
    const std::string category = categoryOf(tool);
    if (category.empty()) {
        hideGrid();
    } else if (tool == _gridTool.get()) {
        hideGrid();
        // Forgetting the tool makes the next tap on it take the last branch: three taps in a row
        // open, close and open the grid.
        _gridTool.reset();
    } else {
        _gridTool.reset(tool);
        changeGridData(category);
        showGrid();
    }
}

void MakeUpLayer::pageChange(long) {
    // Without the reset, the first tap on the old tool after a page turn would count as its second
    // and close a grid that is already hidden.
    _gridTool.reset();
    hideGrid();
}

// The grid and the adapter are checked separately, so a missing adapter is made even for an
// existing grid. On a later call with the grid still there, the backdrop, size and z-order have no
// effect.
GridView* MakeUpLayer::createItemGrid(engine::Node* backdrop, const engine::Size& size, int z) {
    GridView* grid = getGridView();
    GridView* made = nullptr;
    if (grid == nullptr) {
        grid = GridView::create(size);
        backdrop->addChild(grid, z);
        grid->setDirection(GridView::VERTICAL, 1);
        grid->setVSpace(10);
        // Taps go through the virtual itemClick, so an activity's override receives them without
        // binding again. The lambda holds a plain pointer to the layer, so the grid must not
        // outlive it.
        grid->setOnItemClick([this](GridView* view, long index) { itemClick(view, index); });
        setGridView(grid);
        made = grid;
    }
    if (getGridAdapter() == nullptr) {
        KVRAdapter* adapter =
            KVRAdapter::createWithFiles(grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                        "ui/public/lock_star.png", "ui/public/icon_select.png");
        adapter->setSelectedZorder(-1);
        setGridAdapter(adapter);
    }
    // This also runs for a grid made earlier: calling again hides a grid that is open.
    grid->setVisible(false);
    return made;
}

void MakeUpLayer::itemClick(GridView*, long index) {
    Tool* tool = _gridTool.get();
    if (!tool) {
        return;
    }
    const std::string category = categoryOf(tool);
    // The tapped place becomes a catalogue number before price or picture is looked up. If icons
    // 1, 2 and 4 loaded and 3 did not, place 3 gives item 4.
    const long item = getItemIndex(category, index);
    // Zero is the answer for a free item; other values mean some kind of lock.
    if (KVRManager::getInstance()->isFree(category, item) != 0) {
        return;  // the activity unlocks it its own way, then calls this again
    }
    // A tool without a logic also ends in the else branch, as the cast of null gives null.
    if (auto* logic = dynamic_cast<Logic_MakeUp*>(tool->getLogic())) {
        logic->updateIndex(item);
        // While the tool's action is locked the new index is stored but the effect is not started
        // here.
        if (!tool->isActionLock()) {
            ToolManager* router = ToolManager::getInstance();
            router->executeEffect(tool, tool->getClickState(), router->getClickNames(), true);
        }
    } else {
        changeClothes(category, item);
    }
    if (KVRAdapter* adapter = _gridAdapter.get()) {
        // The mark goes by place, not by item number: in the example above place 3 is marked
        // although item 4 was chosen.
        adapter->setChoose(index);
    }
}

// --- icons

std::string MakeUpLayer::getIconPath(const std::string& category) {
    // The root comes from the virtual getter, so a screen that overrides getMakeUpRootPath moves
    // its icons and its clothes together.
    return ItemPictures::iconFolder(getMakeUpRootPath(), category);
}

std::string MakeUpLayer::getMakeUpRootPath() {
    return MAKEUP_ROOT;
}

engine::Vector<engine::Node*> MakeUpLayer::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

engine::Vector<engine::Node*> MakeUpLayer::getIconDataInMap(const std::string& category) {
    return _iconCache.icons(category);
}

bool MakeUpLayer::isIconLoaded(const std::string& category) {
    return _iconCache.isLoaded(category);
}

engine::Vector<engine::Node*> MakeUpLayer::loadIconData(const std::string& category) {
    return _iconCache.load(category, getIconPath(category));
}

long MakeUpLayer::getItemIndex(const std::string& category, long position) const {
    return _iconCache.itemAt(category, position);
}

void MakeUpLayer::changeGridData(const std::string& category) {
    // The icons are loaded while the arguments are evaluated, so getItemIndex can answer for the
    // category before a tap on its grid arrives.
    _iconCache.showIn(_gridAdapter.get(), getIconData(category), category);
}

// --- the model

bool MakeUpLayer::changeClothes(const std::string& category, long item) {
    engine::Armature* model = _model.get();
    if (!model) {
        engine::log("没有初始化MakeUp界面的模特...");
        return false;
    }
    return ModelDressing::dressBones(model, getMakeUpRootPath(), category, item, ModelDressing::Missing::HIDE,
                                     ModelDressing::Missing::KEEP);
}

void MakeUpLayer::changeBoneSkin(const std::string& boneName, const std::string& picture) {
    engine::Armature* model = _model.get();
    if (!model) {
        engine::log("模特未初始化...");
        return;
    }
    ModelDressing::changeBoneSkin(model, boneName, picture);
}

// A painting canvas is copied pixel by pixel, so later strokes do not alter the result; a skin's
// copy shares its sprite frame. The origin is written as soon as the bone has a display, even if
// null is returned afterwards.
engine::Sprite* MakeUpLayer::copyOfBonePicture(const std::string& boneName, engine::Vec2* worldOrigin) {
    engine::Armature* model = _model.get();
    engine::Bone* bone = model ? model->getBone(boneName) : nullptr;
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        return nullptr;
    }
    // Displays have no parent: the bone knows their place in the world.
    *worldOrigin = bone->getDisplayNodeToWorldTransform().apply(engine::Vec2::ZERO);
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        engine::Image* picture = canvas->newImage();
        if (!picture) {
            return nullptr;
        }
        engine::Texture2D* texture = new engine::Texture2D();
        texture->initWithImage(picture);
        texture->setAntiAliasTexParameters();
        // The image and the texture are both owned here. The image can go once the texture is
        // initialised from it; the texture is released only after the sprite has taken its own
        // reference, or it would be destroyed too early.
        picture->release();
        engine::Sprite* copy = engine::Sprite::createWithTexture(texture);
        texture->release();
        return copy;
    }
    if (auto* skin = dynamic_cast<engine::Skin*>(display)) {
        return skin->getSpriteFrame() ? engine::Sprite::createWithSpriteFrame(skin->getSpriteFrame())
                                      : nullptr;
    }
    return nullptr;
}

void MakeUpLayer::showBoneTips(const std::string& boneName) {
    engine::Vec2 worldOrigin;
    engine::Sprite* copy = copyOfBonePicture(boneName, &worldOrigin);
    if (!copy) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 visibleOrigin = engine::Director::getInstance()->getVisibleOrigin();
    // The copy is the stencil. Inverted, it lets the dark layer draw only where the copy's alpha
    // does not exceed the threshold: 0.05 of 255 is 12.75, so alpha 13 and above stays bright.
    engine::ClippingNode* tips = engine::ClippingNode::create(copy);
    tips->setName(TIPS_NAME);
    tips->setInverted(true);
    tips->setAlphaThreshold(TIPS_ALPHA_THRESHOLD);
    tips->setPosition(visibleOrigin + engine::Vec2(visible.width / 2, visible.height / 2));
    engine::LayerColor* dark =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, TIPS_OPACITY), visible.width, visible.height);
    // A colour layer ignores its anchor by default and would start at the screen's centre,
    // darkening just the upper right quarter. With the anchor in force, a 960 wide layer runs from
    // -480 to 480 around the node.
    dark->setIgnoreAnchorPointForPosition(false);
    dark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tips->addChild(dark);
    addToUILayer(tips, 0, 0);
    // The copy lies exactly over the picture: its lower-left corner on the picture's origin.
    copy->setAnchorPoint(engine::Vec2::ZERO);
    // The conversion needs the node's final place in the world, so it follows addToUILayer; done
    // earlier, it would miss the UI layer's own transform.
    copy->setPosition(tips->convertToNodeSpace(worldOrigin));
}

void MakeUpLayer::hideBoneTips() {
    // The name is the link to showBoneTips, which keeps no pointer. One spotlight is removed per
    // call.
    if (engine::Node* tips = getUILayer()->getChildByName(TIPS_NAME)) {
        getUILayer()->removeChild(tips);
    }
}

// --- the snapshot

void MakeUpLayer::setMakeUpSizeAndScale(const engine::Size& size, float scale) {
    _makeUpSize = size;
    _makeUpScale = scale;
}

engine::Sprite* MakeUpLayer::saveMakeUpSprite(float offsetX, float offsetY) {
    const int width = static_cast<int>(_makeUpSize.width);
    const int height = static_cast<int>(_makeUpSize.height);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        ENGINE_ASSERT(false, "Mipmap texture only works in POT textures");
    }
    engine::RenderTexture* snapshot = engine::RenderTexture::create(width, height);
    if (!snapshot) {
        return nullptr;
    }
    // Moves the displays' x origin to the middle of the texture. With width 512 and offsetX 10 the
    // shift is 266, so a display at x -100 is drawn at 166.
    const engine::Vec2 shift(_makeUpSize.width / 2 + offsetX, offsetY);
    engine::Armature* model = _model.get();
    if (model) {
        model->refreshBones();  // a display changed since the last frame is placed by its bone first
    }
    snapshot->beginWithClear(0, 0, 0, 0);
    for (const std::string& name : _saveBoneNames) {
        engine::Bone* bone = model ? model->getBone(name) : nullptr;
        engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (!display) {
            continue;
        }
        const engine::Vec2 at = display->getPosition();
        // The display itself is moved for the drawing and put back right after, so the model on
        // screen keeps its pose.
        display->setPosition(at + shift);
        snapshot->visitAsRoot(display);
        display->setPosition(at);
    }
    snapshot->end();
    // Mipmaps come after end, when the picture is complete; made earlier, the smaller levels would
    // lack what was drawn later.
    giveMipmaps(snapshot->getTexture());
    engine::Sprite* sprite = engine::Sprite::createWithTexture(snapshot->getTexture());
    // Colours in the render texture are already multiplied by alpha. Ordinary blending would
    // multiply them again and darken soft edges: white at alpha 0.5 would add 0.25 instead of 0.5.
    sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}

// Failure gives an empty sprite, not null, and an override must keep to that: saveMakeUpInMap uses
// the result without a test.
engine::Sprite* MakeUpLayer::getMakeUpSprite(const std::string& boneName) {
    engine::Armature* model = _model.get();
    if (!model) {
        engine::log("makeup model 未初始化...");
        return engine::Sprite::create();
    }
    engine::Bone* bone = model->getBone(boneName);
    auto* canvas = bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr;
    if (!canvas) {
        return engine::Sprite::create();
    }
    // The sprite sits on the canvas's texture without copying pixels, unlike copyOfBonePicture.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(canvas->getTexture());
    sprite->setFlippedY(true);
    sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}

void MakeUpLayer::saveMakeUpInMap(SpriteMap* sprites, bool mipmap) {
    if (!sprites) {
        return;
    }
    sprites->clear();
    for (const std::string& name : _saveBoneNames) {
        engine::Sprite* sprite = getMakeUpSprite(name);
        if (mipmap) {
            // The filter is set on the texture the sprite shares with the canvas, so it changes
            // how the canvas itself is sampled too.
            giveMipmaps(sprite->getTexture());
        }
        sprites->insert(name, sprite);
    }
}
