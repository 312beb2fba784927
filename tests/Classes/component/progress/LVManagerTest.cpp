// The level model as a state machine: tables of operation sequences, each step followed by what the game
// can see of the model (current and reached level, the current module and its percentage, the diamonds in
// memory and in the stored settings, the stored level) and by the notifications it posted, in order. A
// restart is a new model on the stored settings read back from their file, as at the next launch.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "component/progress/LVManager.h"
#include "engine/base/Ref.h"
#include "engine/scene/NotificationCenter.h"
#include "tests/Classes/component/progress/ProgressTest.h"

namespace {

using Module = LVManager::Module;

// SPA needs 3 operations at level 1 and MAKE 2 at level 2; every other task needs 1.
const char* const TASKS =
    "level,NECK_DES,SPA,MAKE,DRESS,NAIL,HOME_DECO,PK\n"
    "1,1,3,1,1,1,1,1\n"
    "2,1,1,2,1,1,1,1\n"
    "3,1,1,1,1,1,1,1\n"
    "4,1,1,1,1,1,1,1\n"
    "5,1,1,1,1,1,1,1\n";

const char* const MODULE_NAMES[] = {"NECK_DES", "SPA", "MAKE", "DRESS", "NAIL", "HOME_DECO", "PK"};

class Listener : public engine::Ref {};

struct Step {
    // "reset <MODULE>", "commit", "pending" (isNeedUpgradeLevel), "check" (checkLevelUp), "restart", or
    // "look" (nothing: the state as it stands).
    std::string op;
    // What the model shows after the step; see LVModel::look.
    std::string seen;
};

struct Scenario {
    const char* name;
    // ctest shows the case by its name.
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

    // Stored before the first model is built: the reached level and its finished modules ("0123456").
    int storedLevel;
    const char* storedDiamonds;
    std::vector<Step> steps;
};

class LVModel : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        writeTable("configs/tasks.csv", TASKS);
        writeTable("configs/locks.csv", "name,item,lv1,lv2,lv3\nbg,4,v,v,\nbg,5,,,\nhat,1,v,v,v\n");
        for (const char* name : {"noti_level_up", "noti_task_finish", "noti_module_operate_finish"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                &listener, [this, name](engine::Ref* sender) { posted.push_back(shortName(name, sender)); },
                name);
        }
    }
    void TearDown() override { engine::NotificationCenter::getInstance()->removeAllObservers(&listener); }

    static std::string shortName(const std::string& name, engine::Ref* sender) {
        const std::string shown = name == "noti_level_up" ? "up" : name == "noti_task_finish" ? "task" : "op";
        return sender == nullptr ? shown : shown + "(with a sender)";
    }

    void store(int level, const std::string& diamonds) {
        if (level > 0) {
            ProgressTest::store()->setIntegerForKey("key_level", level);
        }
        for (char m : diamonds) {
            ProgressTest::store()->setBoolForKey("key_diamond_" + std::to_string(level) + "_" + m, true);
        }
        ProgressTest::store()->flush();
    }

    // A launch: a new model on the stored settings, then its two tables, lock table first.
    void launch() {
        model = std::make_unique<LVManager>();
        model->initLvLockConfig("configs/locks.csv");
        model->initLvTaskConfig("configs/tasks.csv");
    }

    // The seven diamonds in memory, "1" for a finished module.
    std::string finished() const {
        std::string diamonds;
        for (int m = 0; m < 7; ++m) {
            diamonds += model->isFinishModuleTask(static_cast<Module>(m)) ? '1' : '0';
        }
        return diamonds;
    }

    // "L<level> P<reached> k<stored level or -> <module> <percent> d<diamonds> s<stored diamonds of the
    // reached level>", then the answer of the step and the posts, if any.
    std::string look(const std::string& answer) {
        const std::string diamonds = finished();
        std::string stored;
        for (int m = 0; m < 7; ++m) {
            const std::string key =
                "key_diamond_" + std::to_string(model->getProgress()) + "_" + std::to_string(m);
            stored += ProgressTest::store()->getBoolForKey(key, false) ? '1' : '0';
        }
        const int level = ProgressTest::store()->getIntegerForKey("key_level", -1);
        char text[160];
        std::snprintf(text, sizeof(text), "L%d P%d k%s %s %.6f d%s s%s", model->getLevel(),
                      model->getProgress(), level < 0 ? "-" : std::to_string(level).c_str(),
                      MODULE_NAMES[model->getCurrentModule()],
                      static_cast<double>(model->taskCurModulePrecent()), diamonds.c_str(), stored.c_str());
        std::string seen = text;
        if (!answer.empty()) {
            seen += " -> " + answer;
        }
        for (const std::string& post : posted) {
            seen += " " + post;
        }
        posted.clear();
        return seen;
    }

    // Runs one step and answers what it shows.
    std::string run(const std::string& op) {
        std::string answer;
        if (op.rfind("reset ", 0) == 0) {
            for (int m = 0; m < 7; ++m) {
                if (op.substr(6) == MODULE_NAMES[m]) {
                    model->resetOperating(static_cast<Module>(m));
                }
            }
        } else if (op == "commit") {
            model->commitOperating();
        } else if (op == "pending") {
            answer = model->isNeedUpgradeLevel() ? "true" : "false";
        } else if (op == "check") {
            answer = model->checkLevelUp() ? "true" : "false";
        } else if (op == "restart") {
            restart();
            launch();
        } else {
            EXPECT_EQ(op, "look") << "unknown step";
        }
        return look(answer);
    }

    Listener listener;
    std::vector<std::string> posted;
    std::unique_ptr<LVManager> model;
};

class LVModelScenario : public LVModel, public testing::WithParamInterface<Scenario> {};

TEST_P(LVModelScenario, ShowsWhatEachStepLeaves) {
    const Scenario& scenario = GetParam();
    store(scenario.storedLevel, scenario.storedDiamonds);
    launch();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        EXPECT_EQ(run(scenario.steps[i].op), scenario.steps[i].seen)
            << "step " << i << ": " << scenario.steps[i].op;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LVModelScenario,
    testing::Values(Scenario{"FirstLaunch",
                             0,
                             "",
                             {{"look", "L1 P1 k- NECK_DES 0.000000 d0000000 s0000000"},
                              {"pending", "L1 P1 k- NECK_DES 0.000000 d0000000 s0000000 -> false"},
                              {"check", "L1 P1 k- NECK_DES 0.000000 d0000000 s0000000 -> false"}}},
                    Scenario{"SpaNeedsThreeOperations",
                             0,
                             "",
                             {{"reset SPA", "L1 P1 k- SPA 0.000000 d0000000 s0000000"},
                              {"commit", "L1 P1 k- SPA 33.333332 d0000000 s0000000 op"},
                              {"commit", "L1 P1 k- SPA 66.666664 d0000000 s0000000 op"},
                              {"commit", "L1 P1 k- SPA 100.000000 d0100000 s0100000 task op"},
                              {"commit", "L1 P1 k- SPA 100.000000 d0100000 s0100000"}}},
                    Scenario{"EachVisitCountsFromZero",
                             0,
                             "",
                             {{"reset SPA", "L1 P1 k- SPA 0.000000 d0000000 s0000000"},
                              {"commit", "L1 P1 k- SPA 33.333332 d0000000 s0000000 op"},
                              {"commit", "L1 P1 k- SPA 66.666664 d0000000 s0000000 op"},
                              {"reset SPA", "L1 P1 k- SPA 0.000000 d0000000 s0000000"},
                              {"commit", "L1 P1 k- SPA 33.333332 d0000000 s0000000 op"},
                              {"restart", "L1 P1 k- NECK_DES 0.000000 d0000000 s0000000"},
                              {"reset SPA", "L1 P1 k- SPA 0.000000 d0000000 s0000000"}}},
                    Scenario{"WithoutAResetTheModuleMadeCurrentLastCounts",
                             0,
                             "",
                             {{"commit", "L1 P1 k- NECK_DES 100.000000 d1000000 s1000000 task op"},
                              {"reset SPA", "L1 P1 k- SPA 0.000000 d1000000 s1000000"},
                              {"commit", "L1 P1 k- SPA 33.333332 d1000000 s1000000 op"},
                              {"commit", "L1 P1 k- SPA 66.666664 d1000000 s1000000 op"}}},
                    Scenario{"TheSeventhModuleRaisesTheLevelAtOnceAndTheMapAppliesIt",
                             2,
                             "012345",
                             {{"reset PK", "L2 P2 k2 PK 0.000000 d1111110 s1111110"},
                              {"commit", "L2 P3 k3 PK 100.000000 d1111111 s0000000 up task op"},
                              {"reset MAKE", "L2 P3 k3 MAKE 100.000000 d1111111 s0000000"},
                              {"commit", "L2 P3 k3 MAKE 100.000000 d1111111 s0000000"},
                              {"pending", "L2 P3 k3 MAKE 100.000000 d1111111 s0000000 -> true"},
                              {"pending", "L2 P3 k3 MAKE 100.000000 d1111111 s0000000 -> false"},
                              {"check", "L3 P3 k3 MAKE 0.000000 d0000000 s0000000 -> true"},
                              {"check", "L3 P3 k3 MAKE 0.000000 d0000000 s0000000 -> false"},
                              {"commit", "L3 P3 k3 MAKE 100.000000 d0010000 s0010000 task op"}}},
                    Scenario{"ARestartWhilePendingAppliesTheLevelSilently",
                             2,
                             "012345",
                             {{"reset PK", "L2 P2 k2 PK 0.000000 d1111110 s1111110"},
                              {"commit", "L2 P3 k3 PK 100.000000 d1111111 s0000000 up task op"},
                              {"restart", "L3 P3 k3 NECK_DES 0.000000 d0000000 s0000000"},
                              {"pending", "L3 P3 k3 NECK_DES 0.000000 d0000000 s0000000 -> false"},
                              {"check", "L3 P3 k3 NECK_DES 0.000000 d0000000 s0000000 -> false"}}},
                    Scenario{"TheLastModuleOfLevelFiveCompletesTheGame",
                             5,
                             "012345",
                             {{"reset PK", "L5 P5 k5 PK 0.000000 d1111110 s1111110"},
                              {"commit", "L5 P5 k5 PK 100.000000 d1111111 s1111111 up task op"},
                              {"pending", "L5 P5 k5 PK 100.000000 d1111111 s1111111 -> true"},
                              {"check", "L5 P5 k5 PK 100.000000 d1111111 s1111111 -> false"},
                              {"reset SPA", "L5 P5 k5 SPA 100.000000 d1111111 s1111111"},
                              {"commit", "L5 P5 k5 SPA 100.000000 d1111111 s1111111"},
                              {"restart", "L5 P5 k5 NECK_DES 100.000000 d1111111 s1111111"}}}),
    [](const testing::TestParamInfo<Scenario>& scenario) { return std::string(scenario.param.name); });

// A whole level played through its seven modules, the map applying the level-up and the next level's make-up
// task; a restart between any two of its steps keeps the stored level and diamonds, and the new model shows
// exactly them.
TEST_F(LVModel, ARestartBetweenAnyTwoStepsKeepsTheLevelAndTheDiamonds) {
    std::vector<std::string> ops;
    for (const char* module : {"NECK_DES", "SPA", "MAKE", "DRESS", "NAIL", "HOME_DECO", "PK"}) {
        ops.push_back(std::string("reset ") + module);
        ops.push_back("commit");
        if (std::string(module) == "SPA") {
            ops.push_back("commit");
            ops.push_back("commit");
        }
    }
    ops.insert(ops.end(), {"pending", "check", "reset MAKE", "commit", "commit"});

    for (size_t cut = 0; cut <= ops.size(); ++cut) {
        SCOPED_TRACE("restart after step " + std::to_string(cut));
        // Each cut starts from a first launch.
        const std::string settings = ProgressTest::store()->getFilePath();
        restart();
        engine::FileUtils::getInstance()->removeFile(settings);
        launch();
        for (size_t i = 0; i <= ops.size(); ++i) {
            if (i == cut) {
                // What the model holds now must be what the next launch finds: a pending level-up is
                // applied, otherwise the diamonds are the same.
                const int reached = model->getProgress();
                const bool pending = model->getLevel() < reached;
                const std::string before = finished();
                run("restart");
                EXPECT_EQ(model->getLevel(), reached);
                EXPECT_EQ(model->getProgress(), reached);
                EXPECT_FALSE(model->isNeedUpgradeLevel());
                EXPECT_EQ(finished(), pending ? "0000000" : before);
            }
            if (i < ops.size()) {
                run(ops[i]);
            }
        }
    }
}

TEST_F(LVModel, ReadsItsTablesByTheirRules) {
    writeTable("configs/odd.csv",
               "row,SPA,HAT,SPA,MAKE,,NAIL\n"
               "1,2,9,7,x,4\n"
               "2,,9,7,3y\n"
               "3\n"
               "4\n"
               "5,1\n"
               "6,8,8,8,8,8,8\n");
    launch();
    model->initLvTaskConfig("configs/odd.csv");
    EXPECT_EQ(model->getModuleTask(LVManager::SPA), 2);           // the first SPA column wins
    EXPECT_EQ(model->getModuleTask(LVManager::MAKE), 0);          // "x" counts 0
    EXPECT_EQ(model->getModuleTask(LVManager::NAIL), 0);          // the row is shorter than its column
    EXPECT_EQ(model->getModuleTask(LVManager::DRESS), 0);         // no column
    EXPECT_EQ(model->getModuleTask(static_cast<Module>(-1)), 9);  // "HAT" is kept under -1 only
    EXPECT_TRUE(engine.logContains("csvParseLvTask : LOAD FINISH"));

    model->initLvTaskConfig("configs/missing.csv");  // unreadable: the table stays
    EXPECT_EQ(model->getModuleTask(LVManager::SPA), 2);

    // The lock table's first row of a name: the position of its first cell other than "v".
    EXPECT_EQ(model->isFree("bg", 1), 3);
    EXPECT_EQ(model->isFree("hat", 1), 3);  // all "v": the cell count
    EXPECT_EQ(model->isFree("shoes", 1), 0);
    writeTable("configs/gap.csv", "name,item,a,b,,d\nbg,4,v,v,v,v\n");
    model->initLvLockConfig("configs/gap.csv");
    EXPECT_EQ(model->isFree("bg", 1), 2);  // the gap ends the headers: two cells, both "v"
}

TEST_F(LVModel, WithoutATaskTableTheFirstOperationFinishesAModule) {
    model = std::make_unique<LVManager>();
    model->resetOperating(LVManager::DRESS);
    model->commitOperating();
    EXPECT_TRUE(model->isFinishModuleTask(LVManager::DRESS));
    EXPECT_EQ(posted, (std::vector<std::string>{"task", "op"}));
    EXPECT_FLOAT_EQ(model->taskCurModulePrecent(), 100.0f);
    EXPECT_EQ(model->taskDiamondPrecent(), (std::vector<Module>{LVManager::DRESS}));
    EXPECT_TRUE(model->isFinishModuleTask(static_cast<Module>(7)));  // not a module
}

}  // namespace
