// The star wallet on the real stored settings and the star value of catalogue rows, whose coin flip draws
// from the engine's seeded chance.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "component/progress/KVRManager.h"
#include "engine/platform/Clock.h"
#include "tests/Classes/component/progress/ProgressTest.h"

using engine::Chance;

namespace {

class KVRWallet : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // The index of a row counts within its sort, starting at 1 for lip: id 3 is lip 2 and id 4
        // is lip 3, because the spa_tool_coin_1 row between them is not counted.
        writeTable("configs/items.csv",
                   "id,mode,sort,type,coin,icon_url,res\n"
                   "1,2,lip,2,-8,,\n"
                   "2,1,spa_tool_coin_1,2,3,,\n"
                   "3,2,lip,0,,,\n"
                   "4,2,lip,2,-12 stars,,\n");
        wallet.initConfig("configs/items.csv");
    }

    // The draw getVGC would make next: seed, peek at one draw, seed again.
    static int nextDraw(unsigned seed) {
        Chance::seedUniform(seed);
        const int draw = Chance::uniformInt(0, 99);
        Chance::seedUniform(seed);
        return draw;
    }

    // A seed whose next draw lies in [low, high].
    static unsigned seedDrawing(int low, int high) {
        // The range must overlap 0 to 99, the range of the draw, because the search has no upper
        // limit and ends only on a match.
        for (unsigned seed = 1;; ++seed) {
            const int draw = nextDraw(seed);
            if (draw >= low && draw <= high) {
                Chance::seedUniform(seed);
                return seed;
            }
        }
    }

    KVRManager wallet;
};

TEST_F(KVRWallet, ARewardIsPaidOnADrawBelowFiftyAndNothingOnFiftyOrMore) {
    // 49 and 50 are the two sides of the limit: the first still pays the 3 stars of the row, the
    // second pays nothing.
    seedDrawing(49, 49);
    EXPECT_EQ(wallet.getVGC("spa_tool_coin_1", 0), 3);
    seedDrawing(50, 50);
    EXPECT_EQ(wallet.getVGC("spa_tool_coin_1", 0), 0);
    // The expected value is worked out from the peeked draw, so these seeds may give other numbers
    // without breaking the test.
    for (unsigned seed : {3u, 8u, 21u, 55u}) {
        const int draw = nextDraw(seed);
        EXPECT_EQ(wallet.getVGC("spa_tool_coin_1", 0), draw < 50 ? 3 : 0) << "draw " << draw;
    }
}

TEST_F(KVRWallet, PricesAndEmptyValuesAreAnsweredWithoutADraw) {
    struct Case {
        const char* what;
        const char* sort;
        int64_t index;
        int value;
    };
    const Case cases[] = {{"a price", "lip", 1, -8},
                          {"an empty coin cell", "lip", 2, 0},
                          {"a price followed by a word", "lip", 3, -12},
                          {"no such row", "lip", 9, 0},
                          {"no such category", "hat", 1, 0}};
    for (const Case& c : cases) {
        // nextDraw leaves the generator just before this draw. If getVGC used it up, the check
        // below would get the second number of seed 77 instead of the first.
        const int draw = nextDraw(77);
        EXPECT_EQ(wallet.getVGC(c.sort, c.index), c.value) << c.what;
        EXPECT_EQ(Chance::uniformInt(0, 99), draw) << c.what << ": the chance was drawn";
    }
    wallet.purchase("lip", 1);
    EXPECT_EQ(wallet.getVGC("lip", 1), 0);
}

TEST_F(KVRWallet, BuyingNeedsTheTotalToCoverThePriceAndTheTotalHasNoFloor) {
    // Prices are negative, so adding one gives what would be left: 7 - 8 = -1 is too little, 8 - 8
    // = 0 is enough. The price is read before the purchase because a bought row answers 0.
    const int price = wallet.getVGC("lip", 1);
    wallet.addVGC(7);
    EXPECT_LT(wallet.getTotalVGC() + price, 0);  // a caller refuses the purchase
    wallet.addVGC(1);
    ASSERT_GE(wallet.getTotalVGC() + price, 0);
    // The purchase only marks the row as bought. The stars are taken by the separate addVGC, which
    // is why the total ends at 0 and not at -8.
    wallet.purchase("lip", 1);
    wallet.addVGC(price);
    EXPECT_EQ(wallet.getTotalVGC(), 0);
    EXPECT_EQ(wallet.getVGC("lip", 1), 0);  // the next tap finds it bought

    // Written past the manager on purpose: 2 - 5 = -3 shows that addVGC starts from the stored
    // total and not from a copy in memory, which would still be 0.
    store()->setIntegerForKey("data_key_vgc", 2);
    wallet.addVGC(-5);
    EXPECT_EQ(wallet.getTotalVGC(), -3);
    restart();
    EXPECT_EQ(KVRManager().getTotalVGC(), -3);  // flushed with every change
}

TEST_F(KVRWallet, TheTotalStopsAtTheEndsOfTheIntRangeInsteadOfWrapping) {
    wallet.addVGC(INT_MAX - 2);
    engine.clearLog();
    wallet.addVGC(5);
    EXPECT_EQ(wallet.getTotalVGC(), INT_MAX);
    EXPECT_TRUE(
        engine.logContains("The star total 2147483645 cannot take 5 more stars without leaving the int "
                           "range: it stops at 2147483647."));
    // The stars cut off at the limit are not remembered, so the subtraction starts from INT_MAX
    // itself.
    wallet.addVGC(-5);
    EXPECT_EQ(wallet.getTotalVGC(), INT_MAX - 5);

    store()->setIntegerForKey("data_key_vgc", INT_MIN + 1);
    wallet.addVGC(-2);
    EXPECT_EQ(wallet.getTotalVGC(), INT_MIN);
}

}  // namespace
