/*
 * Checks how a link's text becomes a scene and something to do there. A link is split at slashes;
 * the second part names the scene, and the parts after it carry an action or parameter, possibly
 * as a name=value pair. RouteOf then weighs the link against the open scene and decides between
 * running an action, opening a scene and doing nothing.
 */
#include "app/core/scene/SchemeLink.h"

#include <gtest/gtest.h>

using namespace Verant::Pomlet;

TEST(SchemeLinkTest, SceneSegmentsNameOnlyPlacesAPlayerMayBeSent)
{
    // Island and island are two accepted spellings rather than a sign that case is ignored, since
    // ISLAND and pot fail. A number is held to the same permitted scenes as a name: 6 and 12 pass,
    // 8 does not. The longest number exceeds even 64 bits and must give nothing instead of
    // wrapping into range.
    const std::pair<std::string_view, std::optional<SceneType>> cases[] = {
        {"Pot", SceneType::Pot},
        {"Island", SceneType::Pot},
        {"island", SceneType::Pot},
        {"Shop", SceneType::Shop},
        {"12", SceneType::Shop},
        {"6", SceneType::Pot},
        // What needs arguments, boots, tests or signs out is not for links.
        {"PotVisit", std::nullopt},
        {"PotMainOperation", std::nullopt},
        {"8", std::nullopt},
        {"LoginBonusV2", std::nullopt},
        {"Title", std::nullopt},
        {"TestLogin", std::nullopt},
        {"Unknown", std::nullopt},
        {"0", std::nullopt},
        // Names match exactly, numbers are plain digits in range.
        {"pot", std::nullopt},
        {"ISLAND", std::nullopt},
        {" 6", std::nullopt},
        {"+6", std::nullopt},
        {"-6", std::nullopt},
        {"99", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [segment, scene] : cases)
        EXPECT_EQ(SchemeLink::TryParseSceneType(segment), scene) << '"' << segment << '"';
}

TEST(SchemeLinkTest, SegmentsKeepEmptyPartsAndPairsNeedTheirName)
{
    // Empty parts keep later ones at their position, and an empty link still has one part.
    EXPECT_EQ(SchemeLink::Segments("jump//x"), (std::vector<std::string>{"jump", "", "x"}));
    EXPECT_EQ(SchemeLink::Segments(""), (std::vector<std::string>{""}));

    EXPECT_EQ(SchemeLink::PairValue("mycode=AB12", "mycode"), "AB12");
    // The value ends at a second equals sign. An empty value differs from a missing pair, which
    // gives nullopt.
    EXPECT_EQ(SchemeLink::PairValue("mycode=AB=12", "mycode"), "AB");
    EXPECT_EQ(SchemeLink::PairValue("mycode=", "mycode"), "");
    EXPECT_EQ(SchemeLink::PairValue("mycode", "mycode"), std::nullopt);
    EXPECT_EQ(SchemeLink::PairValue("threadId=1", "mycode"), std::nullopt);
    EXPECT_EQ(SchemeLink::PairNumber("id=42", "id"), 42);
    EXPECT_EQ(SchemeLink::PairNumber("id=4x", "id"), std::nullopt);
    // Too large for 32 bits, so it is refused, not cut down.
    EXPECT_EQ(SchemeLink::PairNumber("id=99999999999", "id"), std::nullopt);
}

// A scene that follows links keeps the third part for itself, and the third and fourth for the scene that it opens.
TEST(SchemeLinkTest, AJumpNamesAPlayersSceneAndWhatItIsGiven)
{
    const auto jump = SchemeLink::ReadJump("jump/Shop/a/b/c");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->scene, SceneType::Shop);
    EXPECT_EQ(jump->action, "a");
    // The third and fourth parts are joined again, and the fifth is dropped.
    EXPECT_EQ(jump->parameter, "a/b");
    EXPECT_EQ(SchemeLink::ReadJump("jump/island/x")->parameter, "x");
    EXPECT_EQ(SchemeLink::ReadJump("jump/DeroverShopScene/gppack")->scene, SceneType::DeroverShopScene);
    for (const char* ignored : {"jump/Shop", "open/Shop/x", "jump/Title/x", "jump/TestLogin/x", "", "jump"})
        EXPECT_FALSE(SchemeLink::ReadJump(ignored)) << ignored;
}

TEST(SchemeLinkTest, ALinkRunsItsActionInTheSceneItNamesWhenOpenAndOpensAnotherWithTheActionHandedOn)
{
    using Kind = SchemeLink::Route::Kind;
    struct Case {
        const char* link;
        SceneType current;
        Kind kind;
        const char* actionOrParameter; // none: no parameter
        // Compared for Kind::Open alone; rows of other kinds leave the default.
        SceneType opened = SceneType::Pot;
    };
    // An action run in the open scene keeps the third and fourth parts, but a scene being opened
    // gets the third alone: jump/Shop/tab/x hands on "tab". Without a third part, jump/Pot still
    // opens Pot, even from Pot, with no parameter.
    const Case cases[] = {
        {"gpshop", SceneType::PotVisit, Kind::Action, "gpshop"},
        {"jump", SceneType::Pot, Kind::Action, "jump"},
        // A visited island runs what names it, though no link opens one.
        {"jump/PotVisit/visit/mycode=A/more", SceneType::PotVisit, Kind::Action, "visit/mycode=A"},
        {"jump/PotVisit/bbs", SceneType::PotVisit, Kind::Action, "bbs"},
        {"jump/PotVisit", SceneType::PotVisit, Kind::Nothing, nullptr},
        {"jump/PotVisit/visit/mycode=A", SceneType::Pot, Kind::Nothing, nullptr},
        {"jump/island/storage", SceneType::Pot, Kind::Action, "storage"},
        {"jump/island/storage", SceneType::PotVisit, Kind::Open, "storage", SceneType::Pot},
        {"jump/Pot", SceneType::Pot, Kind::Open, nullptr, SceneType::Pot},
        {"jump/Shop/tab/x", SceneType::PotVisit, Kind::Open, "tab", SceneType::Shop},
        {"jump/Nowhere/x", SceneType::Pot, Kind::Nothing, nullptr},
    };
    for (const Case& each : cases) {
        const SchemeLink::Route route = SchemeLink::RouteOf(each.link, each.current);
        ASSERT_EQ(route.kind, each.kind) << each.link;
        if (each.kind == Kind::Action)
            EXPECT_EQ(route.action, each.actionOrParameter) << each.link;
        if (each.kind != Kind::Open)
            continue;
        EXPECT_EQ(route.scene, each.opened) << each.link;
        // A null pointer stands for no parameter and must not reach the string constructor.
        EXPECT_EQ(route.parameter,
                  each.actionOrParameter ? std::optional<std::string>(each.actionOrParameter) : std::nullopt)
            << each.link;
    }
}
