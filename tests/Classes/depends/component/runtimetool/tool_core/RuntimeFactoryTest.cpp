// The runtime factory: names made in their own family only, a fresh pooled instance per request, the first
// registration of a name kept, and classes whose initialiser fails never handed out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "engine/base/WeakPtr.h"
#include "engine/testing/EngineTest.h"

namespace {

using Family = RuntimeFactory::Family;

// Asks the runtime factory for objects by name and family and checks what comes back. A table of
// lookups goes through getRuntimeByName, while the tests after it register classes of their own
// and use createEffect and createLogic, which give null when the name does not belong to their
// family. The objects come back owned by the release pool, so reference counts, a weak pointer and
// the count of live objects show whether one was kept or leaked.
class FailingEffect : public Effect {
  public:
    ENGINE_CREATE_FUNC(FailingEffect)
    bool init() override { return false; }
};

// Adds nothing to the base; its separate type lets a dynamic_cast tell which registration produced
// an object.
class OtherLogic : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(OtherLogic)
};

// The label and the looked-up text are separate because GoogleTest allows just letters, digits and
// underscores in a test name, while lookups such as " Effect" or the empty string break that.
struct LookupCase {
    const char* name;
    const char* lookup;
    Family family;
    bool made;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeFactoryLookup : public engine::testing::EngineTest,
                             public testing::WithParamInterface<LookupCase> {};

TEST_P(RuntimeFactoryLookup, AnswersOnlyNamesRegisteredInTheAskedFamily) {
    const LookupCase& c = GetParam();
    engine::Ref* made = RuntimeFactory::getInstance()->getRuntimeByName(c.lookup, c.family);
    EXPECT_EQ(made != nullptr, c.made);
    if (made) {
        EXPECT_EQ(made->getReferenceCount(), 1u);  // the release pool's reference
        if (c.family == Family::EFFECT) {
            EXPECT_NE(dynamic_cast<Effect*>(made), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<OperateLogic*>(made), nullptr);
        }
    }
}

// Two names asked in their own family, the same two asked in the other one, then five spellings
// that match no registration. The lookup is exact: neither case nor a leading space is forgiven.
INSTANTIATE_TEST_SUITE_P(
    Names, RuntimeFactoryLookup,
    testing::Values(LookupCase{"AnimationBase", "Effect", Family::EFFECT, true},
                    LookupCase{"LogicBase", "OperateLogic", Family::LOGIC, true},
                    LookupCase{"LogicNameAskedAsAnimation", "OperateLogic", Family::EFFECT, false},
                    LookupCase{"AnimationNameAskedAsLogic", "Effect", Family::LOGIC, false},
                    LookupCase{"NoneIsNoClass", "none", Family::EFFECT, false},
                    LookupCase{"OtherCase", "effect", Family::EFFECT, false},
                    LookupCase{"LeadingSpace", " Effect", Family::EFFECT, false},
                    LookupCase{"Empty", "", Family::LOGIC, false},
                    LookupCase{"Unknown", "Logic_999", Family::LOGIC, false}),
    [](const testing::TestParamInfo<LookupCase>& caseInfo) { return std::string(caseInfo.param.name); });

class RuntimeFactoryTest : public engine::testing::EngineTest {};

TEST_F(RuntimeFactoryTest, EveryRequestMakesAFreshInstanceThatGoesWithThePool) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    Effect* first = factory->createEffect("Effect");
    Effect* second = factory->createEffect("Effect");
    ASSERT_NE(first, nullptr);
    // Both objects are still alive in the pool here, so equal addresses could not come from reused
    // memory.
    EXPECT_NE(first, second);
    engine::WeakPtr<Effect> watch(first);
    // Nobody retained the objects, so draining the pool drops their last reference.
    engine.drainPool();
    EXPECT_FALSE(watch);
}

TEST_F(RuntimeFactoryTest, TheFirstRegistrationOfANameStaysWhateverItsFamily) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    // The name is taken by an animation, so a logic cannot claim it: names are unique across both
    // families, and createLogic("Effect") below stays null.
    factory->registRuntime<OtherLogic>("Effect");
    factory->registRuntime<OtherLogic>("OperateLogic");
    EXPECT_NE(factory->createEffect("Effect"), nullptr);
    EXPECT_EQ(factory->createLogic("Effect"), nullptr);
    // The cast fails because the name still makes the class registered first, even though the
    // newcomer is of the same family.
    EXPECT_EQ(dynamic_cast<OtherLogic*>(factory->createLogic("OperateLogic")), nullptr);

    // A free name accepts the same class, so the refusals above were due to the names and not to
    // the class.
    factory->registRuntime<OtherLogic>("OtherLogic");
    EXPECT_NE(dynamic_cast<OtherLogic*>(factory->createLogic("OtherLogic")), nullptr);
    EXPECT_TRUE(factory->isRegistered("OtherLogic", Family::LOGIC));
    EXPECT_FALSE(factory->isRegistered("OtherLogic", Family::EFFECT));
}

TEST_F(RuntimeFactoryTest, AClassWhoseInitialiserFailsIsNeverHandedOut) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime<FailingEffect>("FailingEffect");
    const long before = engine::liveCount<engine::Ref>();
    // Being registered says only that the name is known; the failure shows when an object is
    // requested.
    EXPECT_TRUE(factory->isRegistered("FailingEffect", Family::EFFECT));
    EXPECT_EQ(factory->createEffect("FailingEffect"), nullptr);
    // The count is compared without draining the pool, so the failed object must already be gone
    // when null is returned.
    EXPECT_EQ(engine::liveCount<engine::Ref>(), before);
}

TEST_F(RuntimeFactoryTest, TheBasesAreRegisteredFromTheStartAndTheAnimationBaseOnlyLogs) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    const std::vector<std::string> effects = factory->getNames(Family::EFFECT);
    const std::vector<std::string> logics = factory->getNames(Family::LOGIC);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "Effect"), effects.end());
    EXPECT_NE(std::find(logics.begin(), logics.end(), "OperateLogic"), logics.end());
    EXPECT_EQ(std::find(effects.begin(), effects.end(), "OperateLogic"), effects.end());

    // The null tool is deliberate: the base animation must log without touching it.
    factory->createEffect("Effect")->execute(nullptr, false);
    EXPECT_TRUE(engine.logContains("Effect execute!"));
}

}  // namespace
