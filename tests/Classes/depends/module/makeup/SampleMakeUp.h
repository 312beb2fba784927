// A small make-up activity on the make-up base layer, as the game's activities are built on it: the sample
// face model, the sample item grid, and the sample tool table on a shelf along the bottom of the screen
// (three tools on page 1 centred at y = 50: "eye" paints the eye shadow, "earings" dresses the ears, "comb"
// has no category; "towel" on page 2 shows the eye shadows too). Its item pictures sit under the sample root
// "content/sample/makeup". What the layer asks of it is written in its journal.
#pragma once

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "tests/Classes/depends/module/ActivityTest.h"

namespace activitytest {

// The face model stands at (320, 520): its face covers 240..400 x 520..720, the eye shadow 260..380 x
// 630..670, the earrings 24 x 40 centred at (228, 590) and (412, 590).
inline const engine::Vec2 FACE_AT(320, 520);
inline const engine::Vec2 LEFT_EAR(228, 590);
inline const engine::Vec2 RIGHT_EAR(412, 590);

class SampleMakeUp : public SampleActivity<MakeUpLayer, SampleMakeUp> {
  public:
    static SampleMakeUp* create(const std::string& table = "content/sample/MakeUpSample.csv",
                                bool withModel = true) {
        return make(table, withModel);
    }

    void initModel() override {
        if (_withModel) {
            placeModel("makeup_model", FACE_AT);
        }
    }
    void replaceModel() override {}
    void initSaveBoneNames(std::vector<std::string>* names) override {
        names->assign({"eye_shadow_1", "earings_1", "no_such_bone", "bare"});
        setMakeUpSizeAndScale(engine::Size(512, 512), 1);
    }
    void initGridAndAdapter() override {
        GridView* grid = nullptr;
        KVRAdapter* adapter = makeGrid(&grid);
        grid->setOnItemClick([this](GridView* view, long index) { itemClick(view, index); });
        grid->setVisible(false);
        addToUILayer(grid, 10);
        setGridView(grid);
        setGridAdapter(adapter);
    }
    void showGrid() override { getGridView()->setVisible(true); }
    void hideGrid() override { getGridView()->setVisible(false); }
    std::string getMakeUpRootPath() override { return "content/sample/makeup"; }

    void toolBegin(Tool* tool) override {
        journal.push_back("begin " + tool->getToolTag());
        MakeUpLayer::toolBegin(tool);
    }
    void toolClick(Tool* tool) override {
        journal.push_back("click " + tool->getToolTag());
        MakeUpLayer::toolClick(tool);
    }

    // The tool at that place of the shelf.
    Tool* tool(int page, int position) const { return getToolShelf()->getTool(page, position); }
    bool gridShown() const { return getGridView()->isVisible(); }

    std::vector<std::string> journal;

  private:
    friend SampleActivity;
    explicit SampleMakeUp(bool withModel) : _withModel(withModel) {}

    bool _withModel;
};

}  // namespace activitytest
