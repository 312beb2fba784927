// The level and module-task model: five levels, and at each level one task in each of seven modules (the
// activities), a number of operations that the level task table requires. A finished module wins its
// diamond (stored); the level's seventh diamond raises the reached level at once (stored) and leaves a
// level-up pending until the campus map applies it (checkLevelUp). Engine thread only; the game uses the
// one instance of getInstance(), and a second model (a test's, a "restart") reads the same stored settings.
//
// Notifications, posted with no sender, synchronously, only for counted operations: "noti_level_up" (the
// level's last module finished), then "noti_task_finish" (the current module finished), then
// "noti_module_operate_finish" (after every counted operation). Observers run after the state and the
// stored settings are updated.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

extern const char* const KEY_LEVEL;
extern const char* const KEY_DM_PREFIX;
extern const char* const CSV_NAME;
extern const char* const CSV_ITEM;
extern const char* const CSV_TRUE;

class LVManager {
  public:
    // The modules; the names are the level task table's column headers.
    enum Module : int { NECK_DES = 0, SPA = 1, MAKE = 2, DRESS = 3, NAIL = 4, HOME_DECO = 5, PK = 6 };

    // One column of the level task table.
    struct TaskRowData {
        // The column's module; -1 when its header names none.
        Module module = static_cast<Module>(-1);
        // Level (1..5) -> operations required at that level.
        std::map<int, int> counts;
    };

    // One row of the level lock table.
    struct AllocationData {
        std::string name;
        int64_t item = 0;
        // The row's cells under the lock-table headers, in header order.
        std::vector<std::string> cells;
    };

    // The game's instance: built on the first call (reading the stored level and diamonds), alive until the
    // process ends.
    static LVManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Reads the stored reached level, applies a level-up left pending by an earlier run (silently) and
    // reads the seven diamonds of that level.
    LVManager();
    virtual ~LVManager() = default;

    // The reached level (stored as "key_level"): one above the current level while a level-up is pending.
    virtual int getProgress() const { return _progress; }
    virtual void setProgress(int progress) { _progress = progress; }
    // The current level, 1 to 5.
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    // The module that commitOperating counts for.
    virtual Module getCurrentModule() const { return _currentModule; }
    virtual void setCurrentModule(Module module) { _currentModule = module; }

    // Each replaces its table with the file's; a file that cannot be read leaves the table as it was.
    void initLvLockConfig(const std::string& path);
    void initLvTaskConfig(const std::string& path);

    // Makes the module current and zeroes its counter when it has one.
    void resetOperating(Module module);
    // Counts one operation of the current module, unless a level-up is pending or the module is finished.
    void commitOperating();
    // Marks the module finished (stored) and raises the level when it was the level's last.
    void finishModuleTask(Module module);
    // Raise the reached level by one (never past 5) / to n, and store it.
    void upgrade();
    void upgradeTo(int level);
    // The pending flag, cleared by reading it.
    bool isNeedUpgradeLevel();
    // Applies a pending level-up: the reached level becomes current, counters 0, the new level's diamonds
    // cleared and stored. False when none was pending.
    bool checkLevelUp();

    // Operations the task table requires of the module at the reached level; 0 when it has none.
    int getModuleTask(Module module) const;
    // The module's diamond; true for a value that is not a module.
    bool isFinishModuleTask(Module module) const;
    bool isFinishAllModule() const;
    // The current module's progress in percent (single precision, 100 when finished).
    float taskCurModulePrecent() const;
    // The finished modules of the current level, ascending.
    std::vector<Module> taskDiamondPrecent() const;
    std::map<Module, bool> getCurLevelModulesStatus() const { return _finished; }
    // The 1-based position of the first cell other than "v" in the name's first lock-table row (the cell
    // count when all are "v"); 0 for a name without rows. The level is not used.
    int isFree(const std::string& name, int level) const;

  private:
    // "key_diamond_<level>_<module>".
    static std::string diamondKey(int level, Module module);

    bool _levelUpPending = false;
    std::map<std::string, std::vector<AllocationData>> _lockTable;
    std::map<Module, TaskRowData> _taskTable;
    int _progress = 1;
    int _level = 1;
    std::map<Module, bool> _finished;
    std::map<Module, int> _counters;
    Module _currentModule = NECK_DES;
};
