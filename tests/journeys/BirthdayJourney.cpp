/*
 * Drives the home scene through its birthday greeting, using sample creatures whose birth times
 * are rewritten in the sandbox. Each test first reaches the island, then edits the stored player
 * and loads the home scene again, since the popup is expected on arrival. One test follows a
 * single birthday through the greeting, the record and a second arrival; the other checks the
 * order, drawing and choice of two icons.
 */
#include "support/game/GameJourney.h"

#include "app/core/MainMenuType.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "engine/core/DateTime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"

#include "pomlet/pomlet.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

class BirthdayJourney : public GameJourney {
protected:
    PotMainOperationScene& Hub() { return *Scenes::FindAll<PotMainOperationScene>().front(); }

    /// Makes the sample creature born that many years ago today, and comes home again.
    void BornYearsAgoToday(std::string_view pomletId, int years)
    {
        // The date comes from the sandbox's clock, so the birthday matches the day the game is
        // played on, not the machine's.
        const DateTime today = DateTime::FromUnixMilliseconds(sandbox.Now());
        sandbox.EditPlayer([&](Sandbox::Player player) {
            for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
                if (pomlet.pomlet_id() == pomletId)
                    pomlet.set_birth_time(today.AddYears(-years).UnixMilliseconds());
        });
        WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
        WaitForHome();
    }
};

} // namespace

TEST_F(BirthdayJourney, ACreatureBornOnThisDayIsGreetedOnceADayAndTheGreetingLeadsToItsRecord)
{
    StartOnTheIsland();
    // An absence cannot be waited for, so time passes first to give a popup the chance to appear.
    Advance(2);
    EXPECT_FALSE(IsShown("AnniversaryPopupLayer"));

    BornYearsAgoToday("002-m-000", 6);
    WaitFor("AnniversaryPopupLayer");
    WaitForText("profileNameText", "ふわり");
    WaitForText("pomletAgeText", "6歳");
    EXPECT_FALSE(IsShown("moreButton"));
    Advance(1);
    Screenshot("greeting");
    Tap("okButton");
    WaitFor("BioRecordLayer");
    WaitForText("ふわり");
    PressBack();
    WaitForGone("BioRecordLayer");

    // Once a day: the next arrival says nothing, but the menu's entry shows it whenever asked.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    EXPECT_FALSE(IsShown("AnniversaryPopupLayer"));
    Hub().OnMenuButton(Pot::MainMenuType::Anniversary);
    WaitFor("AnniversaryPopupLayer");
    Tap("closeButton");
    WaitForGone("AnniversaryPopupLayer");
}

TEST_F(BirthdayJourney, TwoBirthdaysShowTheirIconsTheOlderFirstAndATapChoosesTheOther)
{
    StartOnTheIsland();
    const DateTime today = DateTime::FromUnixMilliseconds(sandbox.Now());
    sandbox.EditPlayer([&](Sandbox::Player player) {
        // No creature keeps its old birth time: 001-m-000 turns two and any other turns four, so
        // the four-year-old is expected first.
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.set_birth_time(today.AddYears(pomlet.pomlet_id() == "001-m-000" ? -2 : -4).UnixMilliseconds());
    });
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    WaitFor("AnniversaryPopupLayer");
    // The older comes first.
    WaitForText("profileNameText", "ふわり");
    WaitForText("pomletAgeText", "4歳");
    Advance(1);
    Screenshot("two");
    const std::vector<Ref<Node>> icons = FindAll("icon");
    // Stops the test here on a wrong count, because both icons are indexed below.
    ASSERT_EQ(icons.size(), 2u);
    // The chosen icon's frame rings its creature, and covers nothing of it.
    const Bitmap shown = Screen::Capture();
    const Rect box = icons[0]->Get<RectTransform>()->ScreenBounds();
    int white = 0;
    int all = 0;
    // Bounds and bitmap count y in opposite directions, so rows are mirrored: in a bitmap 100
    // high, y 0 reads row 99.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x, ++all)
            white += shown.At(x, shown.Height() - 1 - y) == Rgba8::White() ? 1 : 0;
    // White must stay under a quarter: of 4096 pixels, at most 1023. An empty box fails too, as 0
    // is not below 0.
    EXPECT_LT(white, all / 4) << "the chosen icon is blank";
    Tap(*icons[1]);
    WaitForText("profileNameText", "まる");
    WaitForText("pomletAgeText", "2歳");
}

} // namespace Verant::Pomlet
