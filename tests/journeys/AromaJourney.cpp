/*
 * Plays the making of an aroma through its screen, from a refused try with nothing chosen to the
 * paid result. The fixture's helpers tap and read the fruit grid by cell index, and the server's
 * side is read from the sandbox. The one test runs in strict order: the stock set at the start
 * decides how many picks each cell takes, and each stage goes on from the picks that the last one
 * left.
 */
#include "support/game/GameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "recipe/recipe.client.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Coconut = "6000-1-002-FR";
constexpr const char* Aroma = "3001-1-200-P";

class AromaJourney : public GameJourney {
protected:
    // Free and paid dd are summed, so the figure falls by the full price whichever of the two pays
    // it.
    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    // A count that is not shown reads as 0, which also keeps std::stoi from text that holds no
    // number.
    int Chosen(int cell)
    {
        const std::string path = "GenerateAromaLayer/cellTemplate[" + std::to_string(cell) + "]/selectCountText";
        return IsShown(path) ? std::stoi(TextOf(path)) : 0;
    }

    // Nothing here checks that a tap was accepted: callers may tap more often than a cell allows
    // and read the outcome with Chosen.
    void TapCell(int cell, int times)
    {
        for (int tap = 0; tap < times; ++tap) {
            Tap("GenerateAromaLayer/cellTemplate[" + std::to_string(cell) + "]/selectButton");
            Advance(0.1);
        }
    }
};

TEST_F(AromaJourney, TenFruitsAndDdMakeAnAromaForTheIsland)
{
    StartOnTheIsland();
    SetServerStock(PomFruit, 7);
    SetServerStock(Coconut, 3);
    // The stock was set on the server while the game ran, so the game signs in afresh to start
    // from it.
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);

    Tap("recipeToggle");
    Tap("aromaButton");
    WaitFor("GenerateAromaLayer/layout");
    Advance(1);
    EXPECT_TRUE(IsShown("disableGenerateButtonObject"));
    Screenshot("none chosen");
    Tap("GenerateAromaLayer/generateButton");
    WaitForText("木の実を10個えらんでください");
    EXPECT_EQ(sandbox.CallCount(::recipe::Recipe::GenerateAroma), 0);
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");

    // Each fruit is chosen at most as often as it is held, and never more than ten in all.
    TapCell(0, 10);
    TapCell(1, 10);
    EXPECT_EQ(Chosen(0) + Chosen(1), 10);
    // With a sum of ten, a maximum of 7 leaves 3 for the other cell, whichever fruit the grid puts
    // first.
    EXPECT_EQ(std::max(Chosen(0), Chosen(1)), 7);
    EXPECT_TRUE(IsShown("GenerateAromaLayer/selectItems[9]/deleteButton"));
    EXPECT_FALSE(IsShown("disableGenerateButtonObject"));
    Screenshot("ten chosen");
    Tap("GenerateAromaLayer/selectItems[9]/deleteButton");
    Advance(0.2);
    EXPECT_FALSE(IsShown("GenerateAromaLayer/selectItems[9]/deleteButton"));
    EXPECT_TRUE(IsShown("disableGenerateButtonObject"));
    // Either cell may have lost the pick. From 7 and 2, the first tap is refused because all 7 are
    // chosen, and the second brings the sum back to ten.
    TapCell(0, 1);
    TapCell(1, 1);
    EXPECT_EQ(Chosen(0) + Chosen(1), 10);

    const std::int64_t dd = ServerDd();
    Tap("GenerateAromaLayer/generateButton");
    WaitForText("アロマができました");
    Advance(1);
    Screenshot("made");
    const auto asked = sandbox.Requests(::recipe::Recipe::GenerateAroma).back();
    EXPECT_EQ(asked.fruit_id_list_size(), 10);
    EXPECT_EQ(ServerDd(), dd - 100);
    EXPECT_EQ(ServerStock(PomFruit), 0);
    EXPECT_EQ(ServerStock(Coconut), 0);
    EXPECT_EQ(ServerStock(Aroma), 1);
    Tap("GenerateAromaResultPopupLayer/okButton");
    WaitForGone("GenerateAromaResultPopupLayer");

    // The choice is empty again, and the grid holds no more fruits.
    WaitFor("GenerateAromaLayer/noItemIcon");
    EXPECT_FALSE(IsShown("GenerateAromaLayer/selectItems[0]/deleteButton"));
    const auto scene = WaitFor<PotMainOperationScene>();
    RunUntil([&] { return scene->UserModel().Wallet().TotalVerera().Value() == dd - 100; }, "the new balance");
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Aroma), 1);
    EXPECT_EQ(scene->UserModel().Own().HavingCount(PomFruit), 0);
    Screenshot("empty");
    Tap("GenerateAromaLayer/closeButton");
    WaitForGone("GenerateAromaLayer");
}

} // namespace

} // namespace Verant::Pomlet
