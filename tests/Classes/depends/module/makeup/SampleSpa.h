// A small spa activity on the spa base layer, as the game's spa screens are built on it: the sample face
// model (its left earring hidden at the start) and the sample spa table on a shelf along the bottom of the
// screen, one painting tool a page: "cream" paints the eye shadow (page 1), "mud" the mask (page 2), "towel"
// the right earring (page 3). What reaches the layer's hooks is written in its journal.
#pragma once

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/module/makeup/SpaLayer.h"
#include "engine/scene/EventCustom.h"
#include "tests/Classes/depends/module/makeup/SampleMakeUp.h"

namespace activitytest {

class SampleSpa : public SampleActivity<SpaLayer, SampleSpa> {
  public:
    static SampleSpa* create(const std::string& table = "content/sample/SpaSample.csv",
                             bool withModel = true) {
        return make(table, withModel);
    }

    void initModel() override {
        if (_withModel) {
            placeModel("makeup_model", FACE_AT);
        }
    }
    void replaceModel() override {}
    void preHideModel() override { hideBone("earings_1"); }

    void toolBegin(Tool* tool) override {
        note("begin", tool);
        SpaLayer::toolBegin(tool);
    }
    void toolMove(Tool* tool) override { note("move", tool); }
    void toolEnd(Tool* tool) override { note("end", tool); }
    void toolCanNotUse(Tool* tool) override { note("refused", tool); }
    void logicDone(engine::EventCustom* event) override { noteEvent("done", event); }
    void logicBegin(engine::EventCustom* event) override { noteEvent("logic begin", event); }
    void logicMove(engine::EventCustom* event) override { noteEvent("logic move", event); }

    Tool* tool(int page) const { return getToolShelf()->getTool(page, 1); }

    std::vector<std::string> journal;

  private:
    friend SampleActivity;
    explicit SampleSpa(bool withModel) : _withModel(withModel) {}

    void note(const std::string& what, Tool* tool) {
        // Moves come every frame of a stroke: one line for a run of them.
        const std::string line = what + " " + (tool ? tool->getToolTag() : "null");
        if (journal.empty() || journal.back() != line) {
            journal.push_back(line);
        }
    }
    void noteEvent(const std::string& what, engine::EventCustom* event) {
        auto* data = static_cast<LogicData*>(event->getUserData());
        journal.push_back(what + " " + (data ? data->text : "null"));
    }

    bool _withModel;
};

}  // namespace activitytest
