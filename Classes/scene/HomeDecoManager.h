// Which of the dormitory's 61 decorations (ids 1 to 61) the player owns: one stored flag per decoration
// ("key_deco_<id>", never set back to false) mirrored in memory as the owned and the not-owned ids, and the
// id placed on each of the room's seven parts. The start-up calls initData() once per run, which grants the
// seven defaults; activities grant one more at a time. Engine thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

class HomeDecoManager {
  public:
    // The room's parts, in the order of the placed ids: bed, cabinet, carpet, curtain, floor, painting, wall
    // paper.
    static constexpr int PART_COUNT = 7;
    static constexpr int FIRST_DECO_ID = 1;
    static constexpr int LAST_DECO_ID = 61;
    // The decorations every player owns from the first launch, one per part in part order.
    static constexpr std::array<int, PART_COUNT> DEFAULT_DECO_IDS = {2, 1, 38, 3, 4, 46, 5};

    // The game's instance, built on the first call and destroyed at process exit.
    static HomeDecoManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // getInstance() is the game's manager; a second one reads the same stored flags, as the next launch does.
    HomeDecoManager() = default;
    virtual ~HomeDecoManager() = default;
    HomeDecoManager(const HomeDecoManager&) = delete;
    HomeDecoManager& operator=(const HomeDecoManager&) = delete;

    // Stores the seven defaults as owned (one flush), places them on their parts, and rebuilds both lists
    // from the stored flags in ascending id order.
    void initData();
    // Grants one decoration not yet owned, drawn with the process's rand(): stored and flushed at once,
    // appended to the owned list. Does nothing when every decoration is owned.
    void pkWinRandomIcon();

    // Copies; the setters change the lists in memory only (the next launch rebuilds them).
    virtual std::vector<int> getExistHomeDecoIdx() const { return _existHomeDecoIdx; }
    virtual void setExistHomeDecoIdx(std::vector<int> ids) { _existHomeDecoIdx = std::move(ids); }
    virtual std::vector<int> getNotExistHomeDecoIdx() const { return _notExistHomeDecoIdx; }
    virtual void setNotExistHomeDecoIdx(std::vector<int> ids) { _notExistHomeDecoIdx = std::move(ids); }

    // The first of the seven placed ids, in part order; the dormitory writes through it the ids stored for
    // its parts, which stay for the rest of the run.
    int* getDecorationedIdx() { return _decorationedIdx.data(); }

    // The stored flag's key of a decoration: "key_deco_<id>".
    static std::string keyOf(int id);

  private:
    std::vector<int> _existHomeDecoIdx;
    std::vector<int> _notExistHomeDecoIdx;
    std::array<int, PART_COUNT> _decorationedIdx{};
};
