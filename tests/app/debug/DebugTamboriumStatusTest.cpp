/*
 * Drives the debug panel through its controls and checks the commands it hands back. The fixture
 * opens the panel on a test screen and gives it a callback that appends each command to one list,
 * so the tests compare whole sequences and also catch a command sent once too often. The paused
 * play test changes the global time scale, which is why the teardown puts it back.
 */
#include "support/game/ScreenTest.h"

#include "app/debug/DebugTamboriumStatus.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

namespace {

using Command = DebugTamboriumStatus::Command;

class DebugTamboriumStatusTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the layers that the panel is added to belong to the screen it
        // sets up.
        ScreenTest::SetUp();
        panel =
            Await(layers->AddLayerAsync<DebugTamboriumStatus>(LayerType::Front, SubLayerType::DebugTamboriumStatus));
        panel->Setup({this, [this](const Command& command) { sent.push_back(command); }});
    }
    void TearDown() override
    {
        // The scale is global, so a test that ends while paused would otherwise hold the clock
        // still for the tests after it.
        Time::SetScale(1);
        ScreenTest::TearDown();
    }

    template<typename T>
    Ref<T> Control(std::string_view name)
    {
        return panel->GetNode().FindDescendant(name)->Get<T>();
    }

    Ref<DebugTamboriumStatus> panel;
    std::vector<Command> sent;
};

} // namespace

TEST_F(DebugTamboriumStatusTest, ColourCodesReadEachChannelAsAByteAndGainTheirHash)
{
    // 300 does not fit a byte and reads as 00 rather than wrapping to 2C; 128 is 80 in hex.
    EXPECT_EQ(DebugTamboriumStatus::ColorCode("300", "128", ""), "#008000");
    EXPECT_EQ(DebugTamboriumStatus::ColorCode("255", "0", "16"), "#FF0010");
    panel->UpdateColor("ff0000");
    panel->UpdateColor("#00ff00");
    EXPECT_EQ(sent, (std::vector<Command>{{"color", "#ff0000"}, {"color", "#00ff00"}}));
}

TEST_F(DebugTamboriumStatusTest, AFocusGoesOffOnlyWhenNoneIsLeftOn)
{
    Control<Toggle>("leftFocusToggle")->SetIsOn(true);
    Control<Toggle>("rightFocusToggle")->SetIsOn(true);
    // The right focus is still on here, so this step sends nothing; only the next one, which
    // leaves both off, sends "off".
    Control<Toggle>("leftFocusToggle")->SetIsOn(false);
    Control<Toggle>("rightFocusToggle")->SetIsOn(false);
    EXPECT_EQ(sent, (std::vector<Command>{{"focus", "left"}, {"focus", "right"}, {"focus", "off"}}));
}

TEST_F(DebugTamboriumStatusTest, AllIslandItemsSwitchWithOneCommandAndPairsAreListedOncePerDuo)
{
    std::vector<Ref<Toggle>> toggles;
    for (const Ref<Toggle>& toggle : panel->GetNode().FindDescendant("potHideScrollRect")->GetAllInChildren<Toggle>())
        toggles.push_back(toggle);
    ASSERT_EQ(toggles.size(), 21u) << "All and the twenty island item types";
    EXPECT_EQ(toggles[0]->GetNode().FindDescendant("Label")->Get<Text>()->GetText(), "All");
    EXPECT_EQ(toggles[20]->GetNode().FindDescendant("Label")->Get<Text>()->GetText(), "ISLAND_RAMBLE");
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(sent, (std::vector<Command>{{"pothide", "all", "False"}}));
    // The single toggles follow All without sending commands of their own, as the list above still
    // holds just one.
    EXPECT_FALSE(toggles[7]->IsOn());
    toggles[7]->SetIsOn(true);
    EXPECT_EQ(sent.back(), (Command{"pothide", "ISLAND_BACK_L", "True"}));

    const std::vector<std::string> options = Control<Dropdown>("pairAnimDropdown")->Options();
    ASSERT_GE(options.size(), 3u);
    EXPECT_EQ(options[0], "Pair Anim");
    EXPECT_EQ(options[1], "DUO_1");
    // IDLE belongs to no pair and is dropped, DUO_1A and DUO_1B fold into DUO_1, and DUO_2X adds
    // nothing beside DUO_2.
    EXPECT_EQ(DebugTamboriumStatus::PairOptions({"IDLE", "DUO_1A", "DUO_1B", "DUO_2A", "DUO_2X"}),
              (std::vector<std::string>{"Pair Anim", "DUO_1", "DUO_2"}));
}

TEST_F(DebugTamboriumStatusTest, APausedClockHoldsASinglePlayUntilItRunsAgain)
{
    // Set without notice, so that the toggle itself puts no command in the list before the play
    // starts.
    Control<Toggle>("singleAnimToggle")->SetIsOnWithoutNotify(true);
    DebugTamboriumStatus::Pause();
    panel->Play().Forget();
    Advance(2);
    EXPECT_EQ(sent, (std::vector<Command>{{"care_stop"}})) << "the heading stands for the first animation";
    // The same call lets the clock run again; the two seconds spent paused did not count towards
    // the wait.
    DebugTamboriumStatus::Pause();
    Advance(1.1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (Command{"single_anim", "ANIMATION_TYPE_NONE", "ANIMATION_TYPE_NONE"}));

    panel->Stop();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(sent.back(), (Command{"reset"}));
}

} // namespace Verant::Pomlet
