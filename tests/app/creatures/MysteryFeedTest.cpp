/*
 * Checks how the row of a mystery food turns into an effect on a creature. Rows go into a map in
 * the fixture, Find hands out a lookup on that map, and the model or the controller reads type and
 * JSON through it. Activate then applies the result, which the tests read back as animation speed,
 * worn items or a gas puff. Items and puffs take frames to show, so those checks wait with
 * RunUntil.
 */
#include "IslandLifeTest.h"

#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mysteryfeed/MysteryFeedEffectController.h"
#include "app/creatures/mysteryfeed/MysteryFeedGasSoundDefine.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/core/Shared.h"

#include "master/mysteryfeed_master.pb.h"

#include <map>

using namespace Verant::Pomlet;

namespace {

using Type = ::mystery_feed_enum::MysteryFeedType;

/// A master of mystery foods made up for the test, and one creature to feed them to.
class MysteryFeedTest : public IslandLifeTest {
protected:
    // Adding an id a second time replaces its row, which lets a loop try many JSON texts under one
    // id.
    void Add(const std::string& id, Type type, const std::string& json = {})
    {
        ::master::MysteryFeedInfo row;
        row.set_mystery_feed_id(id);
        row.set_type(type);
        row.set_json_info(json);
        rows[id] = Share(row);
    }

    // The lookup reads the map at the time of the call, so rows added after Find are seen as well.
    // It points back at the fixture and must not outlive it. An unknown id gives null.
    MysteryFeedEffectModel::FindRow Find()
    {
        return [this](const std::string& id) -> MysteryFeedEffectModel::Row {
            const auto found = rows.find(id);
            return found == rows.end() ? nullptr : found->second;
        };
    }

    // Puts a single creature on the island, so the controller's main one is the one to feed.
    Ref<IslandPomlet> OneCreature()
    {
        CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80)});
        return controller->MainPomlet();
    }

    std::vector<std::string> Worn(const IslandPomlet& pomlet) const { return pomlet.Entity()->AttachItemIdList(); }

    static bool Has(const std::vector<std::string>& list, const std::string& id)
    {
        return std::ranges::find(list, id) != list.end();
    }

    std::map<std::string, Ref<::master::MysteryFeedInfo>> rows;
};

} // namespace

// Input that cannot be used falls back to the defaults, speed 1 and no item list: empty or broken
// JSON, a list where an object belongs, or an id without a row.
TEST_F(MysteryFeedTest, TheParametersOfAFoodAreReadFromItsJsonAndABadOneHoldsNone)
{
    Add("speedy", Type::MOVE, R"({"move_speed": 1.5})");
    Add("plain", Type::MOVE, "");
    Add("broken", Type::MOVE, "{move_speed: 2");
    Add("list", Type::EQUIP, R"([1, 2])");
    // The unquoted 7 is on purpose: an entry that is a number is taken over as the text "7".
    Add("dressy", Type::EQUIP, R"({"equip_item_ids": ["2001-1-001-PF", 7]})");
    Add("notAList", Type::EQUIP, R"({"equip_item_ids": "2001-1-001-PF"})");
    MysteryFeedEffectModel model(Find());
    // Announced before the loop, since reading the notAList row logs this error.
    ExpectError("notAList lists its items in something that is no list");
    const struct {
        const char* id;
        float speed;
        std::optional<std::vector<std::string>> items;
    } cases[] = {
        {"speedy", 1.5f, std::nullopt},
        {"plain", 1, std::nullopt},
        {"broken", 1, std::nullopt},
        {"list", 1, std::nullopt},
        {"dressy", 1, std::vector<std::string>{"2001-1-001-PF", "7"}},
        {"notAList", 1, std::nullopt},
        {"unknown", 1, std::nullopt},
    };
    // One model serves all the cases, so Init must clear what the entry before it left: the 1.5 of
    // "speedy" has to be back at 1 for "plain".
    for (const auto& entry : cases) {
        model.Init(entry.id, std::nullopt);
        EXPECT_EQ(model.GetAnimationSpeed(), entry.speed) << entry.id;
        EXPECT_EQ(model.GetEquipItems(), entry.items) << entry.id;
    }
}

TEST_F(MysteryFeedTest, ADroppingsLookFromTheServerMustNameAPlainResourcePath)
{
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {
        {"Effect/MysteryVereraAnim", true},
        {"../../secrets", false},
        {"Effect/../../x", false},
        {"/etc/passwd", false},
        {"C:/x", false},
        {"Effect\\x", false},
        {"Effect//x", false},
        {"", false},
    };
    for (const auto& entry : cases) {
        // Overwrites the same row in each round, and a new controller then reads it, so no round
        // sees the path of the one before.
        Add("poop", Type::POOP, std::string(R"({"poop_effect_path": ")") + entry.path + "\"}");
        MysteryFeedEffectController controller(Find());
        EXPECT_EQ(controller.GetPoopEffectPath("poop").has_value(), entry.accepted) << entry.path;
    }
    // Without a path in the JSON, or without a food id at all, the answer is likewise empty.
    Add("nothing", Type::POOP, "{}");
    EXPECT_FALSE(MysteryFeedEffectController(Find()).GetPoopEffectPath("nothing"));
    EXPECT_FALSE(MysteryFeedEffectController(Find()).GetPoopEffectPath(""));
}

// A single controller and creature go through all the foods, so each check also depends on what
// was active before it.
TEST_F(MysteryFeedTest, AFoodReplacesTheEffectOfTheOneBeforeIt)
{
    Add("speedy", Type::MOVE, R"({"move_speed": 1.5})");
    Add("faster", Type::MOVE, R"({"move_speed": 2})");
    Add("ribbon", Type::EQUIP, R"({"equip_item_ids": ["2001-1-001-PF"]})");
    Add("crown", Type::EQUIP, R"({"equip_item_ids": ["2001-1-002-PF"]})");
    Add("colour", Type::COLOR);
    Add("poop", Type::POOP, R"({"poop_effect_path": "Effect/MysteryVereraAnim"})");
    const Ref<IslandPomlet> pomlet = OneCreature();
    const auto controller = Make<MysteryFeedEffectController>(Find());

    Await(controller->Activate("speedy", pomlet));
    EXPECT_EQ(pomlet->AnimationSpeed(), 1.5f);
    Await(controller->Activate("faster", pomlet));
    EXPECT_EQ(pomlet->AnimationSpeed(), 2.0f) << "a speed after a speed";
    EXPECT_EQ(pomlet->MysteryFeedId(), "faster");

    Await(controller->Activate("ribbon", pomlet));
    EXPECT_EQ(pomlet->AnimationSpeed(), 1.0f) << "items after a speed bring the speed back";
    // The ribbon may take some frames to be put on, so the test waits for it. Only with the ribbon
    // worn does its removal by the crown below mean anything.
    RunUntil([&] { return Has(Worn(*pomlet), "2001-1-001-PF"); }, "the ribbon", 5);
    Await(controller->Activate("crown", pomlet));
    // Checked without a wait: the old item is gone as soon as Activate has finished, even if the
    // new one is still to come.
    EXPECT_FALSE(Has(Worn(*pomlet), "2001-1-001-PF")) << "the items before come off first";
    RunUntil([&] { return Has(Worn(*pomlet), "2001-1-002-PF"); }, "the crown", 5);

    // A colour food, a dropping food, an unknown id and an empty one neither start an effect here
    // nor end the running one, so the crown stays on and its id stays recorded.
    for (const char* other : {"colour", "poop", "unknown", ""})
        Await(controller->Activate(other, pomlet));
    EXPECT_EQ(pomlet->MysteryFeedId(), "crown") << "these leave the effect as it was";
    EXPECT_TRUE(Has(Worn(*pomlet), "2001-1-002-PF"));
    EXPECT_EQ(pomlet->AnimationSpeed(), 1.0f);
}

TEST_F(MysteryFeedTest, AGasFoodLetsOffAPuffOfOneOfEightNotesWhenTheEatingIsDone)
{
    for (int note = 0; note < MysteryFeedEffectController::MaxGasSoundTypeCount; ++note)
        EXPECT_NE(MysteryFeedGasSoundDefine::GetSeType(static_cast<GasSoundType>(note)), SeType::None) << note;
    // The count is one past the last note. Such a value has no sound, and its colour still has
    // full red, so a number out of range does no more than fall back.
    EXPECT_EQ(MysteryFeedGasSoundDefine::GetSeType(
                  static_cast<GasSoundType>(MysteryFeedEffectController::MaxGasSoundTypeCount)),
              SeType::None);
    EXPECT_EQ(MysteryFeedGasSoundDefine::GetColor(
                  static_cast<GasSoundType>(MysteryFeedEffectController::MaxGasSoundTypeCount))
                  .r,
              1);
    EXPECT_EQ(MysteryFeedGasSoundDefine::GetColor(GasSoundType::C).ToHexRgb(), "FC6868");

    Add("gassy", Type::GAS_SOUND);
    const Ref<IslandPomlet> pomlet = OneCreature();
    const auto controller = Make<MysteryFeedEffectController>(Find());
    Await(controller->Activate("gassy", pomlet));
    // The animation starts with the activation itself, and from then on the creature cannot be
    // operated.
    EXPECT_EQ(pomlet->CurrentAnimation(), PomletAnimationType::DD);
    EXPECT_FALSE(pomlet->Agent()->Operable()) << "the puff is not to be interrupted";
    const Ref<Node> butt = pomlet->GetNode().FindDescendant("ButtPosition");
    ASSERT_TRUE(butt);
    // The puff already hangs under the node but is still switched off, so the search has to
    // include inactive children.
    const auto puff = butt->GetInChildren<PomletGasSoundAnimation>(Search::IncludeInactive);
    ASSERT_TRUE(puff);
    // The order matters: the puff is switched on, destroys itself when done, and the creature is
    // free again after that. The reference held here keeps the puff readable after its node is
    // gone.
    RunUntil([&] { return puff->GetNode().IsActiveSelf(); }, "the puff", 5);
    RunUntil([&] { return puff->IsDestroyed(); }, "the puff to end", 5);
    RunUntil([&] { return pomlet->Agent()->Operable(); }, "the creature to go on", 10);
}
