/*
 * Checks that a field takes commands only while no creature holds a reason to be busy. The
 * parameterized rule replays short lists of changes on a bare BusyReasons, with two plain Objects
 * as creatures, and compares Operable after each change. The fixture test then takes the same rule
 * through an island controller, where one creature eats while the other keeps starting its agent.
 */
#include "IslandLifeTest.h"

#include "app/creatures/BusyReasons.h"
#include "app/creatures/IslandPomletAgent.h"

#include <array>
#include <vector>

using namespace Verant::Pomlet;

namespace {

/// One change to the reasons of a field of two creatures, and whether the field takes commands after it.
struct Change {
    enum Kind { Add, Drop, Forget, Leave } kind;
    int creature;
    BusyReason reason;
    bool operable;
};

// The changes run in order on one BusyReasons, so each expected value depends on all the changes
// before it in the list.
struct Case {
    const char* name;
    std::vector<Change> changes;
};

class BusyReasonsRule : public ::testing::TestWithParam<Case> {};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

} // namespace

TEST_P(BusyReasonsRule, AFieldTakesCommandsOnlyWhileNoCreatureHasAReason)
{
    const Ref<BusyReasons> reasons = Make<BusyReasons>();
    const std::array creatures = {Make<Object>(), Make<Object>()};
    // A Leave change makes no call on the reasons itself, so their release when a creature is
    // destroyed rests on this registration.
    for (const Ref<Object>& creature : creatures)
        reasons->ForgetWhenGone(*creature);
    EXPECT_TRUE(reasons->Operable().Value());
    for (std::size_t step = 0; step < GetParam().changes.size(); ++step) {
        const Change& change = GetParam().changes[step];
        const Object& creature = *creatures.at(change.creature);
        switch (change.kind) {
        case Change::Add:
        case Change::Drop:
            // Add and Drop share one call: true sets the reason, false takes it away.
            reasons->Set(creature, change.reason, change.kind == Change::Add);
            break;
        case Change::Forget:
            // Forget clears the creature as a whole, so the reason written in the change is not
            // read here, nor for Leave.
            reasons->Forget(creature);
            break;
        case Change::Leave:
            creatures.at(change.creature)->DestroyImmediately();
            break;
        }
        EXPECT_EQ(reasons->Operable().Value(), change.operable) << "after change " << step;
    }
}

// Reasons are held per creature and are not counted. In the second case creature 0 gets Care
// twice, yet one drop removes it: the field stays closed only for Scripted and opens when that
// goes too.
INSTANTIATE_TEST_SUITE_P(Changes, BusyReasonsRule,
                         ::testing::Values(
                             // The case that a single flag got wrong: whoever wrote last decided for all.
                             Case{"OneThatComesFreeFreesNoOther",
                                  {{Change::Add, 0, BusyReason::Care, false},
                                   {Change::Add, 1, BusyReason::Scripted, false},
                                   {Change::Drop, 1, BusyReason::Scripted, false},
                                   {Change::Drop, 1, BusyReason::Scripted, false},
                                   {Change::Drop, 0, BusyReason::Care, true}}},
                             Case{"ACreatureIsBusyUntilItsLastReasonGoes",
                                  {{Change::Add, 0, BusyReason::Care, false},
                                   {Change::Add, 0, BusyReason::Scripted, false},
                                   {Change::Add, 0, BusyReason::Care, false},
                                   {Change::Drop, 0, BusyReason::Care, false},
                                   {Change::Drop, 0, BusyReason::Scripted, true}}},
                             Case{"DroppingAReasonNobodyHadChangesNothing",
                                  {{Change::Drop, 0, BusyReason::Idle, true},
                                   {Change::Add, 1, BusyReason::Idle, false},
                                   {Change::Drop, 0, BusyReason::Idle, false}}},
                             Case{"ACreatureThatLeavesTakesItsReasonsAlong",
                                  {{Change::Add, 0, BusyReason::Scripted, false},
                                   {Change::Add, 1, BusyReason::Care, false},
                                   {Change::Forget, 1, BusyReason::Care, false},
                                   {Change::Leave, 0, BusyReason::Scripted, true}}}),
                         CaseName);

namespace {

using BusyReasonsTest = IslandLifeTest;

} // namespace

TEST_F(BusyReasonsTest, OneCreatureEatingHoldsTheIslandWhileTheOtherGoesAboutItsBusiness)
{
    CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 40),
                  Creature("p2", "001-m-000", Pot::Define::MyPotPosition.at(3), 40)});
    Advance(1);
    ASSERT_TRUE(controller->Operable().Value());
    const auto pomlets = controller->PomletList();
    ASSERT_EQ(pomlets.size(), 2u);
    IslandPomletAgent& eater = *pomlets[0]->Agent();
    IslandPomletAgent& other = *pomlets[1]->Agent();

    bool eaten = false;
    // The cancel callback is left empty, so a meal that is cut short never sets eaten and fails
    // the assertion after the loop.
    eater.OperateAnimation(ActionReason::Care, PomletAnimationType::Eat, {this, [&eaten] { eaten = true; }}, {});
    EXPECT_FALSE(controller->Operable().Value());
    EXPECT_TRUE(controller->Busy().IsBusy(*pomlets[0]));
    // The other creature's agent tells that it is free again and again while it idles and walks.
    int otherWrites = 0;
    const Subscription counting = other.OperableObservable().Subscribe(this, [&otherWrites](bool) { ++otherWrites; });
    // Twenty passes of half a second give the meal ten seconds to end.
    for (int second = 0; second < 20 && !eaten; ++second) {
        other.Start();
        Advance(0.5);
        EXPECT_FALSE(controller->Operable().Value()) << "after " << second << " s";
    }
    // Without these writes from the free creature the loop would prove nothing about one creature
    // overruling another.
    EXPECT_GT(otherWrites, 2);
    ASSERT_TRUE(eaten);

    // The pass in which the meal ended still expected a closed field, so it is this start that
    // lets go of the reason.
    eater.Start();
    EXPECT_TRUE(controller->Operable().Value());
}
