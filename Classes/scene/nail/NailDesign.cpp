// The nail design screen's set-up: the colour tables, the borrowed finger layer, the bar, the grid panel and
// its items, the shelf with its recoloured bottles, the remover on its table, the pattern colour check boxes,
// and the slides that open and close the grid panel and the remover table.
#include "scene/nail/NailDesign.h"

#include <cstdio>
#include <cstdlib>

#include "component/progress/CoinLayer.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/image/ImageColorHelper.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Timeline.h"
#include "scene/activity/RemoverTable.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailLogics.h"

namespace {

// Heights and offsets of the shelf in the table sprite's own coordinates: the shelf is a child of
// the table, so its y of 120 counts from the table's lower edge and not from the screen's.
constexpr float SHELF_HEIGHT = 250;
constexpr float SHELF_MARGIN = 10;
constexpr float SHELF_Y = 120;
constexpr float GRID_OPEN_SCROLL = 0.5f;
constexpr float GRID_SLIDE_SCROLL = 0.35f;
// The grid is smaller than its backdrop by this much in total, not per side, and then sits
// GRID_SHIFT right of the centre. A backdrop of 300 by 600 gives a grid of 260 by 580 at (165,
// 300).
const engine::Size GRID_INSET(40, 20);
const engine::Vec2 GRID_SHIFT(15, 0);
const char* const TASK_FINISH = "noti_task_finish";
const char* const LOGO = "ui/photo/photos_logo.png";
const char* const MAP_NAME = "btn_map";
const char* const APPLY_ALL_PICTURE = "ui/public/btn_applyall.png";
const char* const NEXT_PICTURE = "ui/public/button/btn_next.png";
const char* const PATTERN_BACKDROP = "nail/pattern/pattern_bg.png";
const char* const PATTERN_LIGHT = "nail/pattern/pattern_light.png";
const char* const ICON_NAME = "icon";
const char* const CHECK_BOX_NAME = "pattern_color_%d";

// A cell read as a whole number; a missing cell reads as 0.
int intCell(const CSVParse* table, uint32_t row, const char* column) {
    const char* cell = table->getDatas(row, column);
    return cell == nullptr ? 0 : std::atoi(cell);
}

// A cell read as a decimal number, truncated to one byte.
uint8_t byteCell(const CSVParse* table, uint32_t row, const char* column) {
    const char* cell = table->getDatas(row, column);
    // The number passes through unsigned before it becomes a byte, so a value above 255 wraps
    // instead of being capped: 254.9 gives 254, 300 gives 44. The tables are expected to hold 0 to
    // 255.
    return cell == nullptr ? 0 : static_cast<uint8_t>(static_cast<unsigned>(std::strtod(cell, nullptr)));
}

engine::Color3B colourRow(const CSVParse* table, uint32_t row) {
    return engine::Color3B(byteCell(table, row, "r"), byteCell(table, row, "g"), byteCell(table, row, "b"));
}

// A sprite of the picture centred on `parent`; null when it cannot be loaded.
engine::Sprite* centredOn(engine::Node* parent, const std::string& picture) {
    // The position is worked out once from the parent's present size. Callers rely on the order of
    // their calls too: updateToolHSB later finds the overlays by child index, so a picture that
    // fails to load moves the following ones down by one.
    engine::Sprite* sprite = parent == nullptr ? nullptr : engine::Sprite::create(picture);
    if (sprite != nullptr) {
        const engine::Size& size = parent->getContentSize();
        sprite->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        parent->addChild(sprite);
    }
    return sprite;
}

// Kept outside the class instance so that the value outlives a screen: the next design screen sees
// what the last one left here.
bool processPromptDecoPending = true;

}  // namespace

bool NailDesign::isPromptDecoPending() {
    return processPromptDecoPending;
}

void NailDesign::setPromptDecoPending(bool pending) {
    processPromptDecoPending = pending;
}

// --- creation
// -------------------------------------------------------------------------------------------------

NailDesign* NailDesign::create(FingerLayer::FingerType type) {
    auto* screen = new NailDesign();
    return engine::finishCreate(screen, screen->initWithFingerType(type));
}

NailDesign::NailDesign() = default;

NailDesign::~NailDesign() {
    // The order matters. The listeners go first so that no callback reaches a screen being taken
    // apart. The finger layer leaves before removeAllChildren, which would otherwise take it down
    // with the screen's own nodes. The texture cache is swept last, when the children have let go
    // of their pictures.
    ZNRewardManager::getInstance()->removeDelegate(this);
    engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISH);
    handBackFingerLayer();
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool NailDesign::initWithFingerType(FingerLayer::FingerType type) {
    // A failure here is the one that makes creation fail. A missing colour table, finger layer,
    // shelf or remover further down is logged or passed over, and the screen opens without it.
    if (!initWithNoFile()) {
        return false;
    }
    ToolLocks::Scene lent;
    lent.layer = this;
    lent.listener = this;
    // The counter is handed over as a function and not as a pointer, so the locks read _coinLayer
    // at the moment they ask, whatever it was when this line ran.
    lent.starCounter = [this] { return _coinLayer; };
    lendItemGrid(&lent, this);
    _locks.setScene(std::move(lent));

    setBackground(BACKGROUND);
    // The steps from here depend on each other: initFingerLayer looks its layer up by _fingerType,
    // the remover and the bottles take their canvas from that layer, and updateToolHSB needs the
    // lists that initColor fills.
    _fingerType = type;
    initColor();
    initFingerLayer();
    ZNSystemFunction().setMultipleTouchEnabled(true);
    ToolManager* router = ToolManager::getInstance();
    // The router is one shared instance, so whatever it still holds from earlier use is cleared
    // before it is attached to this screen's content layer. ROUTER_Z is one below TABLE_Z.
    router->clear(true);
    router->clearToolfnCall();
    router->registerManager(getContentLayer(), ROUTER_Z);

    ToolPageControl* shelf = loadTools(TOOL_TABLE, SHELF_HEIGHT, SHELF_MARGIN);
    _tableSprite = engine::Sprite::create("content/public/table.png");
    if (_tableSprite == nullptr) {
        // An empty sprite stands in for a missing picture because the lines below use the pointer
        // without a check. Its width is 0, so the shelf is then placed at x 0.
        _tableSprite = engine::Sprite::create();
    }
    ZNVisibleRect::setPosition(_tableSprite, 320, 0, BORDER_CENTER, BORDER_BOTTOM);
    addToContentLayer(_tableSprite, TABLE_Z, 0);
    if (shelf != nullptr) {
        shelf->setIndicate("content/public/point_1.png", "content/public/point_2.png");
        shelf->setAnchorPoint(engine::Vec2(0.5f, 0));
        // The shelf's anchor is the middle of its lower edge, so half the table's width centres
        // it: on a table 640 wide it stands at (320, 120).
        shelf->setPosition(engine::Vec2(_tableSprite->getContentSize().width * 0.5f, SHELF_Y));
        shelf->setPage(START_PAGE);
        _tableSprite->addChild(shelf, TABLE_Z);
        // initRemover does not need the shelf, but initTools, shelfTool and bottleLogic all reach
        // the bottles through getToolShelf, so the shelf has to be set before they run.
        setToolShelf(shelf);
    }
    initRemover();
    initTools();
    // Both bottles start on entry 0 of their lists. This must follow initTools, which adds the
    // overlay sprites whose textures are exchanged here.
    updateToolHSB(shelfTool(1, 1), 0);
    updateToolHSB(shelfTool(1, 2), 0);
    if (NailLogic_1* polish = bottleLogic(1)) {
        if (FingerLayer* finger = getFingerLayer()) {
            polish->setSmearNode(finger->getSmearNode());
        }
        polish->setPowderEnable(false);
        if (_pureColors.empty()) {
            engine::log("The nail design screen has no polish colours: the polish keeps its colour.");
        } else {
            // The paint starts with the same table row as the bottle, since updateToolHSB was
            // given index 0 above. The alpha of 255 makes it opaque.
            const engine::Color3B& first = _pureColors.front();
            polish->setPureColor(engine::Color4B(first.r, first.g, first.b, 255));
        }
    }
    if (NailLogic_1* glitter = bottleLogic(2)) {
        // The glitter bottle differs from the polish in this switch: it lays down a powder picture
        // where the polish uses a plain colour.
        glitter->setPowderEnable(true);
        glitter->setPowder(engine::Sprite::create(FIRST_GLITTER));
    }
    ZNRewardManager::getInstance()->addDelegate(this);
    // The observer captures `this`, so it must be removed under the same target and name before
    // the screen is gone; the destructor does so, as it does for the reward delegate.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { moduleTaskFinishCallBack(sender); }, TASK_FINISH);
    return true;
}

void NailDesign::initModel() {}

void NailDesign::replaceModel() {}

void NailDesign::initSaveBoneNames(std::vector<std::string>* /*names*/) {}

void NailDesign::initColor() {
    // The lists are appended to and not cleared first, so a second call would double them. The two
    // bottle tables are needed together: if either is missing, the polish colours stay empty as
    // well. The check box colours are read independently of that.
    CSVParse* pureHsb = CSVParse::create(PURE_HSB_TABLE, false);
    CSVParse* blingHsb = CSVParse::create(BLING_HSB_TABLE, false);
    CSVParse* pureColours = CSVParse::create(PURE_COLOUR_TABLE, false);
    if (pureHsb == nullptr || blingHsb == nullptr) {
        engine::log("The bottle colour tables %s and %s cannot both be read: the bottles keep their colours.",
                    PURE_HSB_TABLE, BLING_HSB_TABLE);
    } else {
        if (pureColours == nullptr) {
            engine::log("The polish colour table %s cannot be read: the polish keeps its colour.",
                        PURE_COLOUR_TABLE);
        }
        // The plain polish's shifts decide how many rows the three tables give; a table with fewer rows
        // leaves the items past its last row without a colour (they keep the bottle's), while a row that
        // lacks a cell reads it as 0.
        for (uint32_t row = 1; row < pureHsb->getRows(); ++row) {
            // The braces fill HSB in the order of its fields: column "h" is the hue, "a" the
            // saturation and "i" the brightness. A row of 30, -20, 10 becomes {30, -20, 10}.
            _pureHsb.push_back(
                {intCell(pureHsb, row, "h"), intCell(pureHsb, row, "a"), intCell(pureHsb, row, "i")});
            if (row < blingHsb->getRows()) {
                _blingHsb.push_back(
                    {intCell(blingHsb, row, "h"), intCell(blingHsb, row, "a"), intCell(blingHsb, row, "i")});
            }
            if (pureColours != nullptr && row < pureColours->getRows()) {
                _pureColors.push_back(colourRow(pureColours, row));
            }
        }
    }
    if (CSVParse* boxes = CSVParse::create(CHECK_BOX_TABLE, false)) {
        for (uint32_t row = 1; row < boxes->getRows(); ++row) {
            _patternColors.push_back(colourRow(boxes, row));
        }
    }
}

void NailDesign::initFingerLayer() {
    FingerLayer* finger = NailController::getInstance()->getFingerLayerByType(_fingerType);
    // Held weakly because the controller owns the layer and can release it, through clearData,
    // while this screen still exists. Users of getFingerLayer therefore check for null.
    _fingerLayer.reset(finger);
    if (finger == nullptr) {
        engine::log("The nail design screen has no finger layer for finger %d.", int(_fingerType));
        return;
    }
    // The layer may hang under another parent, whose removal gives up a reference. This extra one
    // carries it across the gap until addChild has taken its own, and the release afterwards
    // restores the balance.
    finger->retain();
    finger->removeFromParentAndCleanup(false);
    addChild(finger);
    finger->release();
    finger->setSmearPaint(CANVAS_BRUSH, SmearNode::PAINT);
}

void NailDesign::handBackFingerLayer() {
    FingerLayer* finger = getFingerLayer();
    // The parent is compared because the controller lends the same layer to whoever asks. If
    // another node has adopted it in the meantime, it must be left where it is.
    if (finger != nullptr && finger->getParent() == this) {
        finger->removeFromParentAndCleanup(false);
    }
}

void NailDesign::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setLogo(engine::Sprite::create(LOGO));
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        // The shared bar layout is reused: its map button gets another picture and name here.
        // Later code must look for APPLY_ALL_NAME, as this button no longer carries the layout's
        // name.
        if (auto* map = findViewByName<engine::ui::Button*>(_buttonLayer->getRootNode(), MAP_NAME)) {
            map->loadTextures(APPLY_ALL_PICTURE, "", "");
            map->setName(APPLY_ALL_NAME);
        }
        addToUILayer(_buttonLayer, BAR_Z, 0);
        // The preview clears the view of the nail. Opening closes the remover table and the grid
        // and lowers the table; closing raises the table again but reopens neither of the two.
        _buttonLayer->setPreviewActionCallBack([this](bool opened) {
            if (opened) {
                hideRemoverTable();
                hideGrid();
            }
            engine::Node* table = getToolShelf() == nullptr ? nullptr : getToolShelf()->getParent();
            if (table != nullptr) {
                // The move is relative, so openings and closings have to come in pairs: from y 0
                // the table goes to -320 and back to 0. Two openings in a row would leave it at
                // -640.
                table->runAction(engine::MoveBy::create(
                    PREVIEW_SECONDS, engine::Vec2(0, opened ? -PREVIEW_DROP : PREVIEW_DROP)));
            }
        });
    }
    _gridPopup = StudioLayer::createWithCSB(GRID_LAYOUT);
    if (_gridPopup != nullptr) {
        addToUILayer(_gridPopup, GRID_POPUP_Z, 0);
        setCheckBoxCallback([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
            onCheckBoxClick(sender, type);
        });
        setClickForCheckBoxs(_gridPopup->getRootNode(), nullptr);
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer != nullptr) {
        addToUILayer(_coinLayer, STAR_COUNTER_Z, 0);
    }
    // Has to come after the bar has been made, since the button is looked up under the bar's root.
    // It turns the "done" button into "next".
    renameBarButton(DONE_NAME, NEXT_NAME, NEXT_PICTURE);
}

void NailDesign::renameBarButton(const char* from, const char* to, const std::string& picture) {
    engine::Node* root = _buttonLayer == nullptr ? nullptr : _buttonLayer->getRootNode();
    if (auto* button = findViewByName<engine::ui::Button*>(root, from)) {
        button->setName(to);
        button->loadTextures(picture, "", "");
    }
}

void NailDesign::initGridAndAdapter() {
    // The popup must exist before its backdrop can be searched for. If the layout did not load,
    // gridBackdrop answers null and the screen goes on without a grid, which showGrid and hideGrid
    // allow for.
    initUi();
    engine::Node* backdrop = gridBackdrop();
    if (backdrop == nullptr) {
        engine::log("The grid popup %s has no node \"%s\": the design screen has no item grid.", GRID_LAYOUT,
                    GRID_BACKDROP);
        return;
    }
    const engine::Size& size = backdrop->getContentSize();
    if (GridView* grid = createItemGrid(
            backdrop, engine::Size(size.width - GRID_INSET.width, size.height - GRID_INSET.height))) {
        grid->setPosition(engine::Vec2(size.width / 2, size.height / 2) + GRID_SHIFT);
    }
}

engine::Node* NailDesign::gridBackdrop() const {
    engine::Node* root = _gridPopup == nullptr ? nullptr : _gridPopup->getRootNode();
    return root == nullptr ? nullptr : root->findByName(GRID_BACKDROP);
}

Tool* NailDesign::shelfTool(int page, int position) const {
    ToolPageControl* shelf = getToolShelf();
    return shelf == nullptr ? nullptr : shelf->getTool(page, position);
}

NailLogic_1* NailDesign::bottleLogic(int position) const {
    Tool* bottle = shelfTool(1, position);
    // The cast yields null for a tool that carries a different kind of logic, so a changed tool
    // table leads to a skipped set-up and not to a wrong call. Places count from 1.
    return bottle == nullptr ? nullptr : dynamic_cast<NailLogic_1*>(bottle->getLogic());
}

void NailDesign::initRemover() {
    _removerTable = removertable::create(REMOVER_TABLE);
    addToContentLayer(_removerTable, REMOVER_TABLE_Z, 0);

    static const char* const pictures[3] = {"nail/nail_remover_d.png", "nail/nail_remover_cotton_d.png",
                                            "nail/nail_remover_cotton_s.png"};
    Tool* remover = removertable::addRemover(_removerTable, pictures, "NailRemoverLogic_1",
                                             "sound/tool/tweezers_pick.mp3", getModel());
    if (remover == nullptr) {
        engine::log("The nail remover's pictures cannot be loaded: the design screen has no remover.");
        return;
    }
    // Set only once the remover exists, so getRemoverTool answers null when its pictures could not
    // be loaded. The table itself has been added to the content layer by then.
    _removerTool = remover;
    auto* logic = dynamic_cast<NailRemoverLogic_1*>(remover->getLogic());
    if (logic != nullptr && getFingerLayer() != nullptr) {
        // This is the same canvas node that initTools gives to the bottles, so the remover works
        // on what they have painted.
        logic->setSmearNode(getFingerLayer()->getSmearNode());
    }
}

void NailDesign::initTools() {
    // Place 1 is the polish and place 2 the glitter; folders[position - 1] depends on that order,
    // and so does the test for the glitter bottle in updateToolHSB.
    const char* const folders[] = {PURE_FOLDER, BLING_FOLDER};
    for (int position = 1; position <= 2; ++position) {
        Tool* bottle = shelfTool(1, position);
        if (bottle == nullptr) {
            engine::log("The design screen's shelf has no bottle at page 1, place %d.", position);
            // A missing bottle does not stop the loop, so the other one is still set up.
            continue;
        }
        if (NailLogic_1* logic = bottleLogic(position)) {
            if (getFingerLayer() != nullptr) {
                logic->setSmearNode(getFingerLayer()->getSmearNode());
            }
        }
        const std::string folder = folders[position - 1];
        // The order of these two calls is fixed: updateToolHSB recolours child 1 of the normal
        // sprite, which is "2.png", and leaves child 0 alone. "4.png" has to be child 0 of the use
        // sprite for the same reason.
        centredOn(bottle->getNormalSprite(), folder + "/1.png");
        centredOn(bottle->getNormalSprite(), folder + "/2.png");
        centredOn(bottle->getSelectSprite(), folder + "/6.png");
        centredOn(bottle->getUseSprite(), folder + "/4.png");
    }
}

// --- colours
// --------------------------------------------------------------------------------------------------

engine::Texture2D* NailDesign::getTextureWithHSB(const std::string& path, const HSB& hsb) {
    // The picture is read from its file on each call, so shifts do not add up: choosing one colour
    // after another gives the second shift alone. The image belongs to this function and is
    // released on both outcomes.
    auto* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    if (image->initWithImageFile(path) &&
        ImageColorHelper::imageWithHSB(image, hsb.hue, hsb.saturation, hsb.brightness) != nullptr) {
        texture = new engine::Texture2D();
        texture->initWithImage(image);
        texture->autorelease();
    }
    image->release();
    return texture;
}

void NailDesign::updateToolHSB(Tool* tool, long index) {
    if (tool == nullptr) {
        return;
    }
    // A tool that is not at page 1, place 2 counts as the polish bottle, which selects both the
    // picture folder and the list of shifts.
    const bool glitter = tool == shelfTool(1, 2);
    const std::string folder = glitter ? BLING_FOLDER : PURE_FOLDER;
    const std::vector<HSB>& shifts = glitter ? _blingHsb : _pureHsb;
    // Negative values are turned away before the cast to size_t below, where they would become
    // huge. With 8 entries, 0 to 7 pass; 8 is logged as row 9, since the table's heading is row 0.
    if (index < 0 || index >= static_cast<long>(shifts.size())) {
        engine::log("%s has no colour row %ld: the bottle keeps its colour.",
                    glitter ? BLING_HSB_TABLE : PURE_HSB_TABLE, index + 1);
        return;
    }
    const HSB& shift = shifts[static_cast<size_t>(index)];
    // Large enough for three ints of full length: 12 fixed characters, three times 11 and the
    // closing zero make 46.
    char text[64];
    std::snprintf(text, sizeof text, "HSB-H:%d,S:%d,B:%d", shift.hue, shift.saturation, shift.brightness);
    engine::log("%s : %s", "updateToolHSB", text);
    // The three textures are independent of one another: where one cannot be made, that part keeps
    // its old picture while the others change.
    engine::Texture2D* liquid = getTextureWithHSB(folder + "/2.png", shift);
    engine::Texture2D* tip = getTextureWithHSB(folder + "/4.png", shift);
    engine::Texture2D* cap = getTextureWithHSB(folder + "/5.png", shift);
    const auto& normal = tool->getNormalSprite()->getChildren();
    auto* liquidSprite = normal.size() > 1 ? dynamic_cast<engine::Sprite*>(normal.at(1)) : nullptr;
    if (liquidSprite != nullptr && liquid != nullptr) {
        liquidSprite->setTexture(liquid);
    }
    const auto& use = tool->getUseSprite()->getChildren();
    auto* tipSprite = use.empty() ? nullptr : dynamic_cast<engine::Sprite*>(use.at(0));
    if (tipSprite != nullptr && tip != nullptr) {
        tipSprite->setTexture(tip);
    }
    // Here the sprite's own texture is exchanged and not a child's, so the "6.png" overlay that
    // initTools put on it stays in place with its own colour.
    if (cap != nullptr) {
        tool->getSelectSprite()->setTexture(cap);
    }
}

// --- the grid panel
// -------------------------------------------------------------------------------------------

std::string NailDesign::getMakeUpRootPath() {
    return ROOT;
}

engine::Vector<engine::Node*> NailDesign::loadIconData(const std::string& category) {
    const bool pattern = category == PATTERN;
    return iconCache().load(category, getIconPath(category), [pattern](engine::Sprite* icon, int number) {
        // The name is what onCheckBoxClick searches for below a grid item to tint the picture
        // while the backdrop and the light keep their colours.
        icon->setName(ICON_NAME);
        // Numbers below 2 return the bare icon in any category: pattern 1 is the icon itself,
        // pattern 2 is a backdrop that holds the icon and the light. The casts give all returns
        // one type, which the lambda needs to deduce its result.
        if (!pattern || number < 2) {
            return static_cast<engine::Node*>(icon);
        }
        engine::Sprite* backdrop = engine::Sprite::create(PATTERN_BACKDROP);
        if (backdrop == nullptr) {
            backdrop = engine::Sprite::create();
        }
        const engine::Size& size = backdrop->getContentSize();
        const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
        icon->setPosition(centre);
        backdrop->addChild(icon);
        // Added after the icon so that it is drawn over it. Without this picture the item is still
        // complete.
        if (engine::Sprite* light = engine::Sprite::create(PATTERN_LIGHT)) {
            light->setPosition(centre);
            backdrop->addChild(light);
        }
        return static_cast<engine::Node*>(backdrop);
    });
}

void NailDesign::changeGridData(const std::string& /*category*/) {}

void NailDesign::changeGridDataSuitble(const std::string& category) {
    // The base class is named on purpose: an unqualified changeGridData would reach the empty
    // override above and leave the grid as it was.
    MakeUpLayer::changeGridData(category);
}

bool NailDesign::changeClothes(const std::string& category, long item) {
    return MakeUpLayer::changeClothes(category, item);
}

std::string NailDesign::pickedCategory() const {
    Tool* tool = getGridTool();
    return tool == nullptr ? std::string() : tool->getToolBean()->targetPath;
}

std::string NailDesign::gridCategory() const {
    KVRAdapter* adapter = getGridAdapter();
    return adapter == nullptr ? std::string() : adapter->getType();
}

void NailDesign::playGridPopup(const char* animation) {
    if (_gridPopup != nullptr && _gridPopup->getActionTimeLine() != nullptr) {
        _gridPopup->getActionTimeLine()->play(animation, false);
    }
}

void NailDesign::showGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || getGridAdapter() == nullptr) {
        return;
    }
    engine::ui::Timeline* timeline = _gridPopup == nullptr ? nullptr : _gridPopup->getActionTimeLine();
    if (grid->isVisible()) {
        // A running slide is not joined by a second one, whose moves would mix with it. The
        // pending halfway step reads the picked tool itself, so a newer pick made before it is
        // still shown.
        if (_gridSliding) {
            return;
        }
        _gridSliding = true;
        // The open grid moves 150 aside in 0.15 seconds, changes its items there and returns by
        // the same distance, 0.3 seconds in all. The two moves must cancel out, or the grid would
        // drift with each change of category.
        grid->runAction(
            engine::Sequence::create(engine::MoveBy::create(GRID_SLIDE_SECONDS, engine::Vec2(GRID_SLIDE, 0)),
                                     engine::CallFunc::create([this] {
                                         // The category of the tool picked by now: a pick during the first
                                         // half of the slide wins.
                                         changeGridDataSuitble(pickedCategory());
                                         // Read after the refill, so this is the new category.
                                         // Comparing it with _patternPanelShown plays an animation
                                         // only on a change: pattern to sticker plays "out",
                                         // sticker to pattern plays "in", sticker to decoration
                                         // plays nothing.
                                         const bool pattern = gridCategory() == PATTERN;
                                         if (_patternPanelShown && !pattern) {
                                             playGridPopup("nail_pattern_out");
                                             _patternPanelShown = false;
                                         } else if (!_patternPanelShown && pattern) {
                                             playGridPopup("nail_pattern_in");
                                             _patternPanelShown = true;
                                         }
                                     }),
                                     engine::MoveBy::create(GRID_SLIDE_SECONDS, engine::Vec2(-GRID_SLIDE, 0)),
                                     engine::CallFunc::create([this] {
                                         if (GridView* view = getGridView()) {
                                             view->scrollToLeftAndTop(GRID_SLIDE_SCROLL, true);
                                         }
                                         _gridSliding = false;
                                     })));
        return;
    }
    changeGridDataSuitble(pickedCategory());
    if (timeline != nullptr) {
        // Opening on patterns takes two animations in a row, the second started from the end of
        // the first. The callback is set before "nail_popup_in" is played so that it is in place
        // for that animation's last frame.
        timeline->setLastFrameCallFunc([this] {
            // Cleared before the next animation is started; otherwise the end of "nail_pattern_in"
            // would call this function again and play it anew.
            _gridPopup->getActionTimeLine()->clearLastFrameCallFunc();
            if (gridCategory() == PATTERN) {
                playGridPopup("nail_pattern_in");
                _patternPanelShown = true;
            }
        });
    }
    playGridPopup("nail_popup_in");
    grid->setVisible(true);
    // The grid is first put at its far end and then scrolled back to the start, so the items run
    // past as the panel opens.
    grid->scrollToRightAndBottom(0, true);
    grid->scrollToLeftAndTop(GRID_OPEN_SCROLL, true);
}

void NailDesign::hideGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || !grid->isVisible()) {
        return;
    }
    const bool pattern = gridCategory() == PATTERN;
    if (engine::ui::Timeline* timeline = _gridPopup == nullptr ? nullptr : _gridPopup->getActionTimeLine()) {
        // The category is captured by value, so the second stage follows the grid as it was when
        // closing began. For patterns the colour panel closes first and "nail_popup_out" follows
        // at its last frame; other categories play "nail_popup_out" at once. The grid stays
        // visible until the first animation ends.
        timeline->setLastFrameCallFunc([this, pattern] {
            _gridPopup->getActionTimeLine()->clearLastFrameCallFunc();
            if (GridView* view = getGridView()) {
                view->setVisible(false);
            }
            if (pattern) {
                playGridPopup("nail_popup_out");
                _patternPanelShown = false;
            }
        });
    } else {
        // Without a timeline no last frame will ever come, so the grid is hidden directly.
        grid->setVisible(false);
    }
    if (pattern) {
        playGridPopup("nail_pattern_out");
        _patternPanelShown = false;
    } else {
        playGridPopup("nail_popup_out");
    }
    setGridTool(nullptr);
}

void NailDesign::placeRemoverTable(float x) {
    removertable::place(_removerTable, x);
}

void NailDesign::showRemoverTable() {
    removertable::slideIn(_removerTable);
}

void NailDesign::hideRemoverTable() {
    removertable::slideOut(_removerTable);
}

void NailDesign::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (box == nullptr || gridCategory() != PATTERN) {
        return;
    }
    if (type == engine::ui::CheckBox::EventType::UNSELECTED) {
        box->setSelected(true);  // a box is switched off only by choosing another
        return;
    }
    engine::Node* root = _gridPopup == nullptr ? nullptr : _gridPopup->getRootNode();
    // Stays 0 when the clicked box is not one of the six names, which the range test below then
    // catches.
    int number = 0;
    for (int i = 1; i <= PATTERN_BOXES; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, CHECK_BOX_NAME, i);
        if (auto* other = findViewByName<engine::ui::CheckBox*>(root, name)) {
            // The six boxes act as one group: the clicked one is switched on and the others off in
            // the same pass that finds its number.
            other->setSelected(other == box);
            number = other == box ? i : number;
        }
    }
    box->setSelected(true);
    // Box n takes entry n - 1, which is row n of the table: box 3 uses entry 2. A table with 4
    // colours leaves boxes 5 and 6 without one; such a box still shows as chosen, but nothing is
    // recoloured.
    if (number < 1 || number > static_cast<int>(_patternColors.size())) {
        engine::log("%s has no colour for the check box \"%s\": the pattern keeps its colour.",
                    CHECK_BOX_TABLE, box->getName().c_str());
        return;
    }
    const engine::Color3B& colour = _patternColors[static_cast<size_t>(number - 1)];
    char text[64];
    std::snprintf(text, sizeof text, "COLOR-R:%d,G:%d,B:%d", colour.r, colour.g, colour.b);
    engine::log("%s : %s", "onCheckBoxClick", text);
    if (KVRAdapter* adapter = getGridAdapter()) {
        // The grid's icons are tinted as well as the finger, so the items on offer show the colour
        // in which a pattern would appear.
        for (long i = 0; i < adapter->getCount(); ++i) {
            engine::Node* item = adapter->getItem(i);
            auto* icon =
                item == nullptr ? nullptr : dynamic_cast<engine::Sprite*>(item->getChildByName(ICON_NAME));
            if (icon != nullptr) {
                icon->setColor(colour);
            }
        }
    }
    if (FingerLayer* finger = getFingerLayer()) {
        // The finger's pattern sprite takes the colour directly, so a pattern already on the nail
        // changes without being picked again.
        if (finger->getPattern() != nullptr) {
            finger->getPattern()->setColor(colour);
        }
    }
}
