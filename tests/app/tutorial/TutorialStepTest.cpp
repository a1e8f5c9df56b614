#include "app/tutorial/TutorialPotScene.h"

#include "engine/core/EnumNames.h"

#include "enum/tutorial_enum.pb.h"

#include <gtest/gtest.h>

using namespace Verant::Pomlet;
using Tutorial::Define;
using Tutorial::TutorialMessageType;

namespace {

struct ServerStepCase {
    TutorialStep local;
    ::tutorial_enum::TutorialStep server;
    TutorialStep expected;
};

} // namespace

TEST(TutorialStep, TheServersStageReplacesTheStoredOneWhereItNamesOne)
{
    using enum TutorialStep;
    const std::vector<ServerStepCase> cases{
        // The server knows nothing before the names, nor after the end: the device's step stands.
        {None, ::tutorial_enum::TUTORIAL_NONE, None},
        {DressUp, ::tutorial_enum::TUTORIAL_NONE, DressUp},
        {Harvest, ::tutorial_enum::TUTORIAL_COMPLETE, Harvest},
        // The connection has no stage of its own on the server.
        {Connect, ::tutorial_enum::TUTORIAL_NAME, Connect},
        {DressUp, ::tutorial_enum::TUTORIAL_NAME, Name},
        {Food, ::tutorial_enum::TUTORIAL_NAME, Name},
        // A device ahead of the server goes back to the server's stage, and one behind it catches up.
        {Shower, ::tutorial_enum::TUTORIAL_FOOD, Food},
        {Connect, ::tutorial_enum::TUTORIAL_SHOWER, Shower},
        {Shower, ::tutorial_enum::TUTORIAL_TOILET, Toilet},
        {Toilet, ::tutorial_enum::TUTORIAL_WATER, Water},
        {Water, ::tutorial_enum::TUTORIAL_VISIT, Visit},
        {Visit, ::tutorial_enum::TUTORIAL_HARVEST, Harvest},
        {Harvest, ::tutorial_enum::TUTORIAL_GACHA, Gacha},
    };
    for (const ServerStepCase& row : cases)
        EXPECT_EQ(TutorialPotScene::StepAfterServer(row.local, row.server), row.expected)
            << EnumName(row.local) << " with " << ::tutorial_enum::TutorialStep_Name(row.server);
}

TEST(TutorialStep, EveryMessageHasItsText)
{
    for (int type = 0; type <= static_cast<int>(TutorialMessageType::HelpGuide); ++type)
        EXPECT_FALSE(Define::Message(static_cast<TutorialMessageType>(type)).empty()) << type;
    EXPECT_EQ(Define::Message(TutorialMessageType::Delivery), "登録したポムレットのセットが研究所から届きました！");
    EXPECT_EQ(Define::Message(TutorialMessageType::Tree3),
              "それでは早速\nツリーに<color=#C19C54>エリキシル</color>をあげてみましょう");
    EXPECT_THROW(Define::Message(static_cast<TutorialMessageType>(51)), Error);
}
