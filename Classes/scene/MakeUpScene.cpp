// The make-up activity on its frame: creation, the grid on its backdrop, the bar's preview and done button,
// the remover table's slides, the page change and the stage hooks.
#include "scene/MakeUpScene.h"

#include <iterator>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/ui/Button.h"
#include "scene/activity/RemoverTable.h"

namespace {

const char* const LOGIC_DONE = "logic_done";
constexpr float BACKDROP_Y = 520;
constexpr int GRID_Z = 50;
constexpr int BACKDROP_TOP_Z = 100;
constexpr int REMOVER_TABLE_Z = 49;
const engine::Size GRID_INSET(30, 20);
const char* const MAKEUP_ROOT = "content/makeup";
const engine::Vec2 MODEL_AT(330, 280);
// The eye picture of each model (modes 1 to 5).
constexpr int EYE_OF_MODE[] = {1, 4, 3, 6, 5};
// The item bones the face starts every visit without (GameData keeps their items).
const char* const HIDDEN_AT_START[] = {"lip_1",        "blusher_1",   "eyelash_1",  "earings_1",
                                       "eyeliner_1",   "headwear_1",  "necklace_1", "bling_lip_1",
                                       "hair_style_1", "hair_style_2"};
// The painted bones the snapshot keeps, in drawing order.
const char* const SAVED_BONES[] = {"eyebrow_1", "eyeliner_1",    "eye_shadow_1", "bling_eye_shadow_1",
                                   "eyelash_1", "blush_brush_1", "bling_lip_1"};

}  // namespace

engine::Scene* MakeUpScene::createScene() {
    return sceneHolding(ActivityRow::MAKE_UP.sceneName, MakeUpScene::create());
}

MakeUpScene* MakeUpScene::create() {
    auto* scene = new MakeUpScene();
    return engine::finishCreate(scene, scene->initScene());
}

MakeUpScene::MakeUpScene() : ActivityFrame<MakeUpLayer>(ActivityRow::MAKE_UP) {}

MakeUpScene::~MakeUpScene() {
    // existingInstance can answer null, so the scene can also be destroyed when there is no
    // director. The listener's reference is dropped in either case.
    engine::Director* director = engine::Director::existingInstance();
    if (_logicDoneListener != nullptr && director != nullptr) {
        director->getEventDispatcher()->removeEventListener(_logicDoneListener);
    }
    engine::clearRetained(_logicDoneListener);
}

bool MakeUpScene::initScene() {
    // The frame is built only when the base could be initialised; either failure is passed to
    // finishCreate as false.
    return initWithNoFile() && buildFrame();
}

// --- the model
// ----------------------------------------------------------------------------------------------

void MakeUpScene::initModel() {
    // Read afresh at every visit.
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(MODEL_FILE);
    armatures->addArmatureFileInfo(MODEL_FILE);
    engine::Armature* model = engine::Armature::create(MODEL_NAME);
    // Without a model setModel is not called; replaceModel and leavingStage therefore test
    // getModel before they use it.
    if (model == nullptr) {
        return;
    }
    model->setScale(CLOSE_SCALE);
    ZNVisibleRect::setPosition(model, MODEL_AT.x, MODEL_AT.y, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(model, 0, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(model);
    setModel(model);
}

void MakeUpScene::replaceModel() {
    // The mode picks the folders and the eye. Mode 2 takes h_model_make.png from
    // "animation/makeup/replace/model2", the eyelid and the white of the eye from
    // "animation/spa/replace/model2", and the eye picture 4.png.
    const int mode = GameData::getInstance()->getModeId();
    const std::string makeUpFolder = "animation/makeup/replace/model" + std::to_string(mode);
    const std::string spaFolder = "animation/spa/replace/model" + std::to_string(mode);
    changeBoneSkin("h_model", makeUpFolder + "/h_model_make.png");
    changeBoneSkin("h_eyelid", spaFolder + "/h_eyelid1.png");
    changeBoneSkin("h_white_eye", spaFolder + "/h_white_eye.png");
    // Modes count from 1 and the table from 0, so mode 5 reads entry 4, which is picture 5. A mode
    // outside 1 to 5, such as 0 or 6, leaves the eye bone as it is instead of reading past the
    // table.
    if (mode >= 1 && mode <= static_cast<int>(std::size(EYE_OF_MODE))) {
        changeBoneSkin("eye_1", "content/makeup/h_eye/" + std::to_string(EYE_OF_MODE[mode - 1]) + ".png");
    }
    engine::Armature* model = getModel();
    if (model == nullptr) {
        return;
    }
    // This comes before the loop below, so the bones listed in HIDDEN_AT_START end up empty
    // whatever this call has put on them. The same root folder is answered for every name.
    GameData::getInstance()->changedByIndexData(model, [](const std::string&) { return MAKEUP_ROOT; });
    for (const char* name : HIDDEN_AT_START) {
        if (engine::Bone* bone = model->getBone(name)) {
            // Display index -1 means no display at all: the bone stays in the armature and can be
            // given a picture later.
            bone->changeDisplayWithIndex(-1, true);
        }
    }
}

void MakeUpScene::initSaveBoneNames(std::vector<std::string>* names) {
    // The names are appended, so anything already in the caller's list stays in front of them. The
    // line after it sets only the size; the scale is passed back unchanged.
    names->insert(names->end(), std::begin(SAVED_BONES), std::end(SAVED_BONES));
    setMakeUpSizeAndScale(engine::Size(512, 512), getMakeUpScale());
}

// --- the grid
// -----------------------------------------------------------------------------------------------

void MakeUpScene::initGridAndAdapter() {
    // The grid is measured from the backdrop, so initUi has to run first. Without a backdrop no
    // grid is made, and showGrid and hideGrid then do nothing.
    initUi();
    if (_gridBackdrop == nullptr) {
        return;
    }
    const engine::Size& backdrop = _gridBackdrop->getContentSize();
    // The inset is the total taken off each dimension: a backdrop of 300 by 800 gives a grid of
    // 270 by 780. Anchored at its right middle on the backdrop's right edge, that grid leaves 30
    // free on the left and 10 each above and below.
    if (GridView* grid = createItemGrid(
            _gridBackdrop,
            engine::Size(backdrop.width - GRID_INSET.width, backdrop.height - GRID_INSET.height), GRID_Z)) {
        grid->setAnchorPoint(engine::Vec2(1, 0.5f));
        grid->setPosition(engine::Vec2(backdrop.width, backdrop.height * 0.5f));
    }
}

void MakeUpScene::placeGridBackdrop(float x) {
    if (_gridBackdrop != nullptr) {
        // x is the offset from the right border: 0 is the place on the screen, minus the
        // backdrop's width the place just outside it.
        ZNVisibleRect::setPosition(_gridBackdrop, x, BACKDROP_Y, BORDER_RIGHT, BORDER_CENTER);
    }
}

void MakeUpScene::showGrid() {
    GridView* grid = getGridView();
    const int page = currentPage();
    // Pages 5, 6, 8 and 9 work without the item grid, so a call on them changes nothing.
    if (grid == nullptr || _gridBackdrop == nullptr || page == 5 || page == 6 || page == 8 || page == 9) {
        return;
    }
    Tool* tool = getGridTool();
    // The category is copied now, since hideGrid may clear the grid's tool before the bounce below
    // gets to its refill. Without a tool it is an empty string.
    const std::string category = tool == nullptr ? std::string() : tool->getToolBean()->targetPath;
    if (!grid->isVisible()) {
        // The hidden grid is filled before it slides in, so the items of the previous category are
        // not seen.
        changeGridDataSuitble(category);
        const float width = _gridBackdrop->getContentSize().width;
        // The move is relative, so the last step sets the exact resting place: with a width of 300
        // the backdrop goes from offset -300 to 0, and rounding or an interrupted slide cannot add
        // up over many openings.
        _gridBackdrop->runAction(engine::Sequence::create(
            engine::Show::create(), engine::MoveBy::create(GRID_IN_SECONDS, engine::Vec2(-width, 0)),
            engine::CallFunc::create([this] { placeGridBackdrop(0); })));
        // Visible from the first frame of the slide, so another showGrid during it takes the
        // bounce branch and does not slide the backdrop a second time.
        grid->setVisible(true);
        // The grid jumps to its far end and then scrolls back to the start, which runs the items
        // past the player as it opens.
        grid->scrollToRightAndBottom(0, true);
        grid->scrollToLeftAndTop(0.5f, true);
        return;
    }
    if (_gridBouncing) {
        return;  // a refill is under way
    }
    // Held until the last step, so only one bounce runs at a time. The data change at the turning
    // point, between two equal and opposite moves, which leaves the grid where it began.
    _gridBouncing = true;
    grid->runAction(engine::Sequence::create(
        engine::MoveBy::create(GRID_IN_SECONDS, engine::Vec2(GRID_BOUNCE, 0)),
        engine::CallFunc::create([this, category] { changeGridDataSuitble(category); }),
        engine::MoveBy::create(GRID_IN_SECONDS, engine::Vec2(-GRID_BOUNCE, 0)),
        engine::CallFunc::create([this, grid] {
            _gridBouncing = false;
            grid->scrollToLeftAndTop(0.1f, true);
        })));
}

void MakeUpScene::hideGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || _gridBackdrop == nullptr || !grid->isVisible()) {
        return;
    }
    const float width = _gridBackdrop->getContentSize().width;
    // The reverse of the slide in showGrid: out by the width, hidden, then set exactly to offset
    // -width, the place the next opening starts from.
    _gridBackdrop->runAction(engine::Sequence::create(
        engine::MoveBy::create(GRID_OUT_SECONDS, engine::Vec2(width, 0)), engine::Hide::create(),
        engine::CallFunc::create([this, width] { placeGridBackdrop(-width); })));
    // The delayed call is tied to the running scene and not to this layer, so the grid may be gone
    // when it fires; the weak pointer then makes it do nothing.
    engine::WeakPtr<GridView> weakGrid(grid);
    NodeHelper::getInstance()->delayInvoked(
        GRID_HIDE_DELAY,
        [weakGrid] {
            if (GridView* view = weakGrid.get()) {
                // Only now does showGrid count the grid as closed, because it decides between
                // slide and bounce by this visibility.
                view->setVisible(false);
            }
        },
        engine::Director::getInstance()->getRunningScene());
    setGridTool(nullptr);
}

// Does nothing, so a call through this class leaves the grid's data alone. The refills of this
// scene go through changeGridDataSuitble, which names the base's version explicitly and is called
// by showGrid at the right moment of its animation.
void MakeUpScene::changeGridData(const std::string& /*category*/) {}

void MakeUpScene::changeGridDataSuitble(const std::string& category) {
    MakeUpLayer::changeGridData(category);
    KVRAdapter* adapter = getGridAdapter();
    // After the refill the adapter is told which item of the category GameData holds as chosen.
    // "h_eyebrow" is left out, so its choice is not set here.
    if (adapter != nullptr && category != "h_eyebrow") {
        adapter->setChoose(GameData::getInstance()->getIndexByType(category));
    }
}

bool MakeUpScene::changeClothes(const std::string& category, long item) {
    // Stored before the base does the change, so the choice is kept in GameData whatever the base
    // answers.
    GameData::getInstance()->insertIndexData(category, item);
    return MakeUpLayer::changeClothes(category, item);
}

void MakeUpScene::lendGrid(ToolLocks::Scene* lent) {
    lendItemGrid(lent, this);
}

// --- the build
// ----------------------------------------------------------------------------------------------

void MakeUpScene::decorateUi(UIButtonLayer* bar) {
    // A missing bar skips only the bar's own setup; the backdrop and the remover table further
    // down are still made.
    if (bar != nullptr) {
        // The background and the content layer are captured; the UI layer, which holds the grid's
        // backdrop, is not among them.
        bar->setCaptureLayers({getBgLayer(), getContentLayer()});
        bar->setLogo(engine::Sprite::create(LOGO));
        bar->setPreviewActionCallBack([this](bool opened) {
            engine::Sprite* table = getTableSprite();
            if (opened) {
                // Opening the preview clears the face of both the remover table and the grid.
                // Closing it brings back the table alone; the grid stays closed until showGrid is
                // called.
                hideRemoverTable();
                hideGrid();
            } else {
                ToolPageControl* shelf = getToolShelf();
                const int page = shelf == nullptr ? 0 : shelf->getCurPageIndex();
                // Pages 1, 9 and 10 have the remover table put away, so it must not return with
                // the end of the preview. Without a shelf the page counts as 0 and the table is
                // shown.
                if (page != 1 && page != 9 && page != 10) {
                    showRemoverTable();
                }
            }
            if (table != nullptr) {
                // The same distance down on opening and up on closing, so the table is back in its
                // place after each pair of calls.
                table->runAction(engine::MoveBy::create(
                    PREVIEW_SECONDS, engine::Vec2(0, opened ? -PREVIEW_DROP : PREVIEW_DROP)));
            }
        });
    }

    _gridBackdrop = engine::Sprite::create(GRID_BACKDROP);
    if (_gridBackdrop == nullptr) {
        // An empty sprite stands in for a picture that cannot be loaded, because the lines below
        // use the backdrop without testing it.
        _gridBackdrop = engine::Sprite::create();
    }
    // With the anchor at the right middle, an offset of minus its own width puts the backdrop just
    // beyond the right border, where the first showGrid expects it.
    _gridBackdrop->setAnchorPoint(engine::Vec2(1, 0.5f));
    ZNVisibleRect::setPosition(_gridBackdrop, -_gridBackdrop->getContentSize().width, BACKDROP_Y,
                               BORDER_RIGHT, BORDER_CENTER);
    addToUILayer(_gridBackdrop, 0);
    if (engine::Sprite* top = engine::Sprite::create(GRID_BACKDROP_TOP)) {
        const engine::Size& size = _gridBackdrop->getContentSize();
        top->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        // At z-order 100 this picture lies over the grid, which is added to the same backdrop at
        // 50, so items scroll beneath it.
        _gridBackdrop->addChild(top, BACKDROP_TOP_Z);
    }

    _removerTable = removertable::create(REMOVER_TABLE);
    addToContentLayer(_removerTable, REMOVER_TABLE_Z);

    if (bar != nullptr) {
        auto* done = dynamic_cast<engine::ui::Button*>(
            bar->getRootNode() ? bar->getRootNode()->findByName(DONE_NAME) : nullptr);
        if (done != nullptr) {
            // The button's name also tells its state. It starts as the "next" button, and
            // updateDoneButton later finds it under this name to turn it into "done".
            done->setName(NEXT_OPERATION_NAME);
            done->loadTextureNormal(NEXT_PICTURE);
        }
    }
}

void MakeUpScene::buildSceneSteps() {
    presetEyebrow();
    initAnimation();
    initRemover();
}

// Nothing moves on its own in this scene.
void MakeUpScene::initAnimation() {}

void MakeUpScene::listenToLogic() {
    // The listener is retained so that the pointer is still valid when the destructor hands it to
    // the dispatcher for removal.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener captures the scene: its destructor removes it before the scene goes.
    engine::setRetained(
        _logicDoneListener,
        dispatcher->addCustomEventListener(LOGIC_DONE, [this](engine::EventCustom* e) { logicDone(e); }));
}

// --- pages, the done button and the remover table
// -----------------------------------------------------------

void MakeUpScene::updateDoneButton(long page) {
    UIButtonLayer* bar = getButtonLayer();
    ToolPageControl* shelf = getToolShelf();
    if (bar == nullptr || bar->getRootNode() == nullptr || shelf == nullptr) {
        return;
    }
    // Pages count from 1, so the last one equals the number of pages. With 10 pages, page 10 looks
    // for the button under its "next" name and makes it "done", and page 9 does the reverse. If
    // the button already has the right state, the search by the other name finds nothing and no
    // texture is reloaded.
    const bool last = page == static_cast<long>(shelf->getPages().size());
    const char* from = last ? NEXT_OPERATION_NAME : DONE_NAME;
    auto* button = dynamic_cast<engine::ui::Button*>(bar->getRootNode()->findByName(from));
    if (button != nullptr) {
        button->setName(last ? DONE_NAME : NEXT_OPERATION_NAME);
        button->loadTextureNormal(last ? DONE_PICTURE : NEXT_PICTURE);
    }
}

void MakeUpScene::placeRemoverTable(float x) {
    removertable::place(_removerTable, x);
}

void MakeUpScene::showRemoverTable() {
    removertable::slideIn(_removerTable);
}

void MakeUpScene::hideRemoverTable() {
    removertable::slideOut(_removerTable);
}

// --- the stage
// ----------------------------------------------------------------------------------------------

void MakeUpScene::enteredFirst() {
    // The table starts out of sight; showRemoverTable brings it in when it is wanted.
    hideRemoverTable();
}

void MakeUpScene::leavingStage() {
    // The painted face, for the scenes after this one (the dress-up wears it).
    if (getModel() != nullptr) {
        // Taken while the model is still there. Without a model nothing is stored, and GameData
        // keeps the sprite it had.
        GameData::getInstance()->setMakeUpSprite(saveMakeUpSprite(0, 0));
    }
}
