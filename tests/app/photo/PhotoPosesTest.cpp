/*
 * Steps the avatar and one creature through successive photo poses and checks that a pose is
 * offered only while both are present and shown. The fixture builds the island and stops both
 * agents; the tests ask PhotoHandler for a pose, and the stepping test applies it through
 * CreatureOperator before asking again.
 */
#include "app/creatures/IslandLifeTest.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/photo/PhotoHandler.h"
#include "app/rigs/pomlet/PomletAttach.h"

#include <algorithm>
#include <optional>

using namespace Verant::Pomlet;

namespace {

using PhotoDef::ActionNGType;

/// The player's avatar with one creature on an island of its own.
class PhotoPosesTest : public IslandLifeTest {
protected:
    void SetUp() override
    {
        IslandLifeTest::SetUp();
        CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80)});
        hom = controller->Diz();
        pomlet = controller->PomletList()[0];
        // The tests compare the attach type around their own calls, so neither character may act
        // by itself in between.
        pomlet->Agent()->Stop();
        hom->Agent()->Stop();
    }

    ActionNGType Next(std::optional<AttachConfig>& next) const
    {
        return PhotoHandler::GetNextAttachConfig(next, hom.Get(), pomlet.Get());
    }

    Ref<IslandHom> hom;
    Ref<IslandPomlet> pomlet;
};

} // namespace

// Each next pose is one that the outfit allows and differs from the pair's present one, which it then becomes.
TEST_F(PhotoPosesTest, EachNextPoseIsAnAllowedOtherOne)
{
    const std::vector<AttachConfig> allowed = hom->GetValidAttachConfigs(pomlet->AttachConfigs());
    // With a single allowed pose, none could differ from the present one.
    ASSERT_GE(allowed.size(), 2U) << "the sample creature has several poses";
    std::optional<AttachConfig> next;
    for (int step = 0; step < 4; ++step) {
        const int current = static_cast<int>(pomlet->AttachType());
        // A failed request must end the test here, since the lines below dereference the optional.
        ASSERT_EQ(Next(next), ActionNGType::Success) << "step " << step;
        EXPECT_NE(next->type, current);
        EXPECT_TRUE(std::ranges::find(allowed, next->type, &AttachConfig::type) != allowed.end());
        // Having no attachment counts as a pose too, reached by detaching instead of attaching
        // with a config.
        if (next->type == static_cast<int>(ExternalPomletAttachType::None))
            CreatureOperator::SetupPomletHomDetach(hom, pomlet, island);
        else
            CreatureOperator::SetupPomletHomAttach(hom, pomlet, *next);
        EXPECT_EQ(static_cast<int>(pomlet->AttachType()), next->type);
    }
}

TEST_F(PhotoPosesTest, AMissingOrHiddenCharacterHasNoNextPose)
{
    std::optional<AttachConfig> next;
    EXPECT_EQ(PhotoHandler::GetNextAttachConfig(next, hom.Get(), nullptr), ActionNGType::TargetHide);
    EXPECT_EQ(PhotoHandler::GetNextAttachConfig(next, nullptr, pomlet.Get()), ActionNGType::TargetHide);
    // Hidden as photo mode hides the creatures.
    controller->Operator()->CharacterViewOnOff(true, false);
    EXPECT_EQ(Next(next), ActionNGType::TargetHide);
    // The same optional went through all three refusals, so none of them left a pose in it.
    EXPECT_FALSE(next);
    controller->Operator()->CharacterViewOnOff(true, true);
    // Success after showing them again ties the last refusal to the hiding alone.
    EXPECT_EQ(Next(next), ActionNGType::Success);
}
