// Levels, module tasks, the stored diamonds and the two level tables.
#include "component/progress/LVManager.h"

#include <cstdio>

#include "component/progress/TableNumber.h"
#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

// Keeps two level numbers in step: the reached one (_progress, stored) and the current one
// (_level). Operations counted by commitOperating finish a module, the last module raises only the
// reached level, and until checkLevelUp brings the current one up to it no further operation
// counts. The task table decides how many operations a module needs, and with no table loaded that
// number is 0. Diamonds are written to the settings under a key made of level and module, so
// progress survives a restart, while the counters live in memory only.
const char* const KEY_LEVEL = "key_level";
const char* const KEY_DM_PREFIX = "key_diamond_";
const char* const CSV_NAME = "name";
const char* const CSV_ITEM = "item";
const char* const CSV_TRUE = "v";

namespace {

// Bounds both the level rows read from the task table and the raise in upgrade.
constexpr int TOP_LEVEL = 5;
// The task table's headers, in the order of the modules' values.
const char* const MODULE_NAMES[] = {"NECK_DES", "SPA", "MAKE", "DRESS", "NAIL", "HOME_DECO", "PK"};
// Must equal the number of names above and of Module values, since the loops use it to index the
// names and to build the stored diamond keys.
constexpr int MODULE_COUNT = 7;

void post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

}  // namespace

LVManager* LVManager::getInstance() {
    return InstanceSlot<LVManager, AtExit::FREE>::get([] { return new LVManager(); });
}

void LVManager::destroyInstance() {
    InstanceSlot<LVManager, AtExit::FREE>::drop();
}

// checkLevelUp has to run while _finished is still empty: its clearing loop then touches nothing,
// and the diamonds already won at the stored level are read below instead of being overwritten
// with false. With 3 stored, _level goes from 1 to 3 and the keys of level 3 are read.
LVManager::LVManager() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    _progress = store->getIntegerForKey(KEY_LEVEL, 1);
    // A level-up raised in an earlier run and never applied is applied now, without a popup.
    checkLevelUp();
    _finished.clear();
    for (int m = 0; m < MODULE_COUNT; ++m) {
        const auto module = static_cast<Module>(m);
        _finished[module] = store->getBoolForKey(diamondKey(_progress, module), false);
    }
}

// Level 3 and MAKE (2) give "key_diamond_3_2". The module's number is part of the stored key, so
// renumbering the enum would attach saved diamonds to other modules.
std::string LVManager::diamondKey(int level, Module module) {
    char key[64];
    std::snprintf(key, sizeof(key), "%s%d_%d", KEY_DM_PREFIX, level, static_cast<int>(module));
    return key;
}

// --- tables ---------------------------------------------------------------------------------------------

void LVManager::initLvLockConfig(const std::string& path) {
    CSVParse* parse = CSVParse::create(path.c_str(), false);
    if (parse == nullptr) {
        return;
    }
    // Cleared only once the file has been parsed, so a failed read keeps the old rows.
    _lockTable.clear();
    std::vector<std::string> headers;
    // Headers start at the third column and end at the first empty one; columns after a gap are
    // ignored.
    for (uint32_t column = 2; column < parse->getCols(); ++column) {
        const std::string header = parse->getData(0, column);
        if (header.empty()) {
            break;
        }
        headers.push_back(header);
    }
    for (uint64_t r = 1; r < parse->getRows(); ++r) {
        const auto row = static_cast<uint32_t>(r);
        AllocationData data;
        data.name = parse->getDatas(row, CSV_NAME);
        data.item = table::leadingInteger(parse->getDatas(row, CSV_ITEM));
        for (const std::string& header : headers) {
            data.cells.push_back(parse->getDatas(row, header.c_str()));
        }
        // Rows sharing a name are collected in file order, and isFree looks at the first of them.
        _lockTable[data.name].push_back(data);
    }
}

void LVManager::initLvTaskConfig(const std::string& path) {
    CSVParse* parse = CSVParse::create(path.c_str(), false);
    if (parse == nullptr) {
        return;
    }
    _taskTable.clear();
    for (uint32_t column = 1; column < parse->getCols(); ++column) {
        const std::string header = parse->getData(0, column);
        TaskRowData data;
        for (int m = 0; m < MODULE_COUNT; ++m) {
            if (header == MODULE_NAMES[m]) {
                data.module = static_cast<Module>(m);
                break;
            }
        }
        // Row 0 holds the headers, so the row index is the level itself: row 3 is level 3.
        for (uint32_t level = 1; level <= TOP_LEVEL; ++level) {
            data.counts[static_cast<int>(level)] = table::leadingInt(parse->getData(level, column));
        }
        // The first column of a module wins.
        _taskTable.emplace(data.module, data);
    }
    engine::log("%s : %s", "csvParseLvTask", "LOAD FINISH");
}

// --- counting -------------------------------------------------------------------------------------------

void LVManager::resetOperating(Module module) {
    _currentModule = module;
    auto counter = _counters.find(module);
    // A module that has not been counted yet has no entry, and taskCurModulePrecent reads that as
    // 0, so none is created here.
    if (counter != _counters.end()) {
        counter->second = 0;
    }
}

void LVManager::commitOperating() {
    // While a level-up waits, the flags still belong to the old level but getModuleTask already
    // answers for the new one, so counting must stop until checkLevelUp.
    if (_level < _progress || isFinishModuleTask(_currentModule)) {
        return;
    }
    // A first operation creates the counter at 0 and makes it 1. With a task of 3, the third
    // operation finishes the module; with a task of 0, the first does.
    const int count = ++_counters[_currentModule];
    if (count >= getModuleTask(_currentModule)) {
        finishModuleTask(_currentModule);
        post("noti_task_finish");
    }
    post("noti_module_operate_finish");
}

// Does not look at the flag's old value; commitOperating filters out finished modules before
// calling. A value that is not a module has no flag and is ignored.
void LVManager::finishModuleTask(Module module) {
    auto flag = _finished.find(module);
    if (flag == _finished.end()) {
        return;
    }
    flag->second = true;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(diamondKey(_progress, module), true);
    // Flushed before anyone hears of the level-up, so an observer that ends the run loses nothing.
    store->flush();

    // At level 5 upgrade leaves the reached level at 5, yet the flag and the notification still
    // follow.
    if (isFinishAllModule() && _progress <= TOP_LEVEL) {
        upgrade();
        _levelUpPending = true;
        post("noti_level_up");
    }
}

void LVManager::upgrade() {
    if (_level < TOP_LEVEL) {
        upgradeTo(_progress + 1);
    }
}

// Leaves _level alone; the difference between the two numbers is what marks a level-up as waiting.
void LVManager::upgradeTo(int level) {
    _progress = level;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(KEY_LEVEL, level);
    store->flush();
}

// This flag is not stored and reading it applies nothing. After a restart the waiting level-up is
// recognised from the stored level instead.
bool LVManager::isNeedUpgradeLevel() {
    const bool pending = _levelUpPending;
    _levelUpPending = false;
    return pending;
}

bool LVManager::checkLevelUp() {
    if (_level >= _progress) {
        return false;
    }
    _level = _progress;
    for (auto& counter : _counters) {
        counter.second = 0;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(KEY_LEVEL, _level);
    store->flush();
    // _progress equals _level here, so the keys are those of the new level; the old level's stored
    // diamonds stay as they were.
    for (auto& flag : _finished) {
        flag.second = false;
        store->setBoolForKey(diamondKey(_progress, flag.first), false);
    }
    store->flush();
    return true;
}

// --- queries --------------------------------------------------------------------------------------------

int LVManager::getModuleTask(Module module) const {
    auto column = _taskTable.find(module);
    if (column == _taskTable.end()) {
        return 0;
    }
    // Looks up the reached level, not the current one; the two differ only while a level-up waits.
    auto count = column->second.counts.find(_progress);
    return count == column->second.counts.end() ? 0 : count->second;
}

bool LVManager::isFinishModuleTask(Module module) const {
    auto flag = _finished.find(module);
    // Treating an unknown value as finished makes commitOperating ignore it.
    return flag == _finished.end() || flag->second;
}

bool LVManager::isFinishAllModule() const {
    for (const auto& flag : _finished) {
        if (!flag.second) {
            return false;
        }
    }
    return true;
}

float LVManager::taskCurModulePrecent() const {
    if (isFinishModuleTask(_currentModule)) {
        return 100.0f;
    }
    const int required = getModuleTask(_currentModule);
    auto counter = _counters.find(_currentModule);
    // The check on required also keeps the division below from dividing by zero.
    if (counter == _counters.end() || required <= 0) {
        return 0.0f;
    }
    // 3 operations of 8 give 3 * 12.5 = 37.5.
    return static_cast<float>(counter->second) * (100.0f / static_cast<float>(required));
}

std::vector<LVManager::Module> LVManager::taskDiamondPrecent() const {
    std::vector<Module> finished;
    for (const auto& flag : _finished) {
        if (flag.second) {
            finished.push_back(flag.first);
        }
    }
    return finished;
}

// Cells "v", "v", "" give 3, and a first cell other than "v" gives 1. Four cells that are all "v"
// give 4, the same as when only the fourth differs.
int LVManager::isFree(const std::string& name, int level) const {
    (void)level;
    auto rows = _lockTable.find(name);
    if (rows == _lockTable.end() || rows->second.empty()) {
        return 0;
    }
    int position = 0;
    for (const std::string& cell : rows->second.front().cells) {
        ++position;
        if (cell != CSV_TRUE) {
            break;
        }
    }
    return position;
}
