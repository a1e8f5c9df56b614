/*
 * Checks how entries of the seasonal skin table become commands and how those change the tagged
 * nodes of a screen. The parser turns an entry into a command or null, and a manager applies
 * commands to the targets that carry the same tag. The skin switch and the local time zone are
 * global state, so the tests that change them put them back at their end.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "engine/core/TimeZone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "master/seasonal_master.pb.h"

namespace Verant::Pomlet {

namespace {

using SeasonalTest = ScreenTest;

// Runs an entry made of these three texts through the parser; null means that it was refused.
std::shared_ptr<SeasonalCommandBase> Command(const char* type, const char* param, const char* tag = "title")
{
    ::master::SeasonalReplaceInfo info;
    info.set_tag(tag);
    info.set_type_str(type);
    info.set_param(param);
    return SeasonalCommandParser::CreateCommand(info);
}

} // namespace

// Types match by exact case, and one bad part drops the whole entry. Spaces may stand around a
// colour or after a number but not before a key: "x=120 |y=40" passes, "x=120| y=40" does not.
TEST_F(SeasonalTest, EntriesAreReadExactlyOrDropped)
{
    struct Case {
        const char* type;
        const char* param;
        bool valid;
    };
    for (const Case& c :
         {Case{"color", "#FF0000", false}, Case{"Colour", "#FF0000", false}, Case{"ColorCode", "  #FF0000 ", true},
          Case{"Size", "x=120", true}, Case{"Size", "x=120|", false}, Case{"Size", "x=120| y=40", false},
          Case{"Size", "x=120 |y=40", true}, Case{"Size", "x=1.5", false}, Case{"Size", "z=5", false},
          Case{"Display", "tRue", false}, Case{"Display", "False", true}, Case{"Image", "../../etc/passwd", false},
          Case{"Image", "UI/Art/Ring", true}, Case{"Color", "red", true}, Case{"ColorCode", "reddish", false}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.param);
        EXPECT_EQ(Command(c.type, c.param) != nullptr, c.valid);
    }
    EXPECT_FALSE(Command("ColorCode", "#FF0000", ""));
    // A repeated key is allowed and its last value wins, here 90. A side that is not named stays
    // unset, which differs from zero.
    const auto size = std::dynamic_pointer_cast<SeasonalSizeCommand>(Command("Size", "x=120|x=90"));
    EXPECT_EQ(size->Width, 90);
    EXPECT_FALSE(size->Height);
    const auto red = std::dynamic_pointer_cast<SeasonalColorCommand>(Command("ColorCode", "#FF000080"));
    // The last two hex digits are the opacity: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(red->Color.a, 128.0f / 255, 0.001f);
    const auto named = std::dynamic_pointer_cast<SeasonalColorCommand>(Command("Color", " Red "));
    EXPECT_EQ(named->Color.ToHexRgba(), "FF0000FF");
}

// A target ignores the switch unless told otherwise, so with the switch off "a" still changes
// while "b" keeps its width of 100. "c" is reached through its own tag alone.
TEST_F(SeasonalTest, TargetsOfATagChangeUnlessTheyObeyTheSwitch)
{
    const Ref<Node> shown = Show(R"(
      <Node anchor="fill">
        <SeasonalTargetManager targets="#a, #b, #c"/>
        <Panel id="a" anchor="middle-left" width="100" height="40" pivot="0 0.5" fill="white">
          <With.SeasonalTarget tag="title"/></Panel>
        <Panel id="b" anchor="center" width="100" height="40" fill="white">
          <With.SeasonalTarget tag="title" isIgnoreDisableSetting="false"/></Panel>
        <Panel id="c" anchor="center" width="50" height="40" fill="white"><With.SeasonalTarget tag="other"/></Panel>
      </Node>)");
    const Ref<SeasonalTargetManager> manager = shown->GetInChildren<SeasonalTargetManager>(Search::IncludeInactive);
    const Ref<RectTransform> a = shown->FindDescendant("a")->Get<RectTransform>();
    const float x = a->AnchoredPosition().x;
    SeasonalUtils::SetEnable(false);
    manager->Apply({Command("Size", "x=120"), Command("Display", "false", "other")});
    EXPECT_FLOAT_EQ(a->Size().x, 120);
    // The width grows from 100 to 120, and the position moves by half of the 20 gained.
    EXPECT_FLOAT_EQ(a->AnchoredPosition().x, x + 10) << "a left pivot grows to the right";
    EXPECT_FLOAT_EQ(shown->FindDescendant("b")->Get<RectTransform>()->Size().x, 100) << "it obeys the switch";
    EXPECT_FALSE(shown->FindDescendant("c")->IsActiveSelf());
    SeasonalUtils::SetEnable(true);
}

// A switched-off skin stays off until the end of its period as the skin table tells it: in the device's own time.
TEST_F(SeasonalTest, ASwitchedOffSkinEndsWithItsPeriodInTheDevicesTime)
{
    struct Case {
        int offsetHours;
        const char* end;
        bool passed;
    };
    // It is 2026-05-16 12:00 UTC.
    const Case cases[] = {
        {9, "2026/05/16 20:59:59", true},  {9, "2026/05/16 21:00:01", false}, {-8, "2026/05/16 04:00:01", false},
        {-8, "2026/05/16 03:59:59", true}, {0, "2026/05/16 12:00:01", false}, {0, "2026/05/16 12:00:00", false},
        {0, "not a time", true},
    };
    // Noon UTC reads as 21:00 at +9 and 04:00 at -8, and the end is compared with that local time.
    // An end equal to the present second has not passed yet, and one that cannot be read counts as
    // passed.
    TimeUtility::UpdateServerTime(TimeUtility::UtcDateTimeToServerTime(DateTime(2026, 5, 16, 12)));
    for (const Case& row : cases) {
        TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(row.offsetHours)));
        EXPECT_EQ(SeasonalUtils::IsEndSkinDisabled(row.end), row.passed) << row.offsetHours << " " << row.end;
    }
    // Without this, later tests would run in the last row's zone.
    TimeZone::SetLocal(std::nullopt);
}

} // namespace Verant::Pomlet
