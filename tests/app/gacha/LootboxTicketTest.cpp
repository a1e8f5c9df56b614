/*
 * Checks the lootbox ticket screens: the header with its count and expiry balloon, the popup that
 * chooses a draw kind, and the list with one tab per kind. All expiries are offsets from a fixed
 * server time, so the remaining time comes out the same in every run. The header and the choice
 * popup get their tickets through calls, while the list reads them from the user model's wallet,
 * which has to be filled before the list is set up.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/gacha/ticket/LootboxTicketChoicePopupLayer.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/gacha/ticket/LootboxTicketListPopupLayer.h"
#include "app/master/MasterHandler.h"
#include "app/model/UserModel.h"
#include "app/model/wallet/UserWalletModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

// Times are in milliseconds, so a minute is 60,000. Now is also what SetUp gives the server clock,
// so an expiry of Now + Hour has exactly one hour left.
constexpr std::int64_t Now = 1'800'000'000'000;
constexpr std::int64_t Minute = 60'000;
constexpr std::int64_t Hour = 60 * Minute;

class LootboxTicketTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(Now);
    }
    void TearDown() override
    {
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    // Declared before the user model because members are initialised in order of declaration and
    // the user model takes this one. The empty weak handle means that no network handler stands
    // behind either.
    Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<UserModel> user = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("test"));
};

} // namespace

TEST_F(LootboxTicketTest, TheBalloonTellsTheTimeLeftOnlyWithinADay)
{
    struct Case {
        std::int64_t left;
        std::optional<std::string> text;
    };
    const std::string gray = "<color=#8E8E8E>";
    // Builds the expected markup: only the number is pink, the words around it are grey.
    const auto text = [&](int number, const std::string& unit) {
        return gray + "あと</color><color=#FF6598>" + std::to_string(number) + "</color>" + gray + unit + "</color>";
    };
    // Units are rounded down: one minute short of 24 hours gives 23 hours, and one second short of
    // an hour gives 59 minutes. Exactly 24 hours still counts as one day, 25 hours shows nothing,
    // 45 seconds reads as "soon", and a time already past shows nothing.
    for (const Case& expiry : {
             Case{25 * Hour, std::nullopt},
             Case{24 * Hour, text(1, "日")},
             Case{24 * Hour - Minute, text(23, "時間")},
             Case{3 * Hour + 10 * Minute, text(3, "時間")},
             Case{Hour - 1000, text(59, "分")},
             Case{45'000, "<color=#FF6598>まもなく</color>"},
             Case{-1, std::nullopt},
         })
        EXPECT_EQ(LootboxTicketHeaderLayer::ExpiryText(expiry.left), expiry.text) << expiry.left;
}

TEST_F(LootboxTicketTest, TheHeaderCountsTheTicketsAndOpensTheList)
{
    const auto header =
        Open(layers->AddLayerAsync<LootboxTicketHeaderLayer>(LayerType::Middle, SubLayerType::LootboxTicketHeader));
    int opened = 0;
    header->SetDelegate({this, [&] { ++opened; }});
    // Takes the moment of expiry, not the time left: 23 hours after the fixed clock reads as 23
    // hours.
    header->UpdateContent(2, Now + 23 * Hour);
    Advance(0.5);
    EXPECT_EQ(TextOf("ticketCountLabel"), "2");
    EXPECT_EQ(TextOf("ticketExpireLabel"), "あと23時間");
    Screenshot();
    Tap("ticketButton");
    EXPECT_EQ(opened, 1);

    // None held: no balloon, whatever the expiry says.
    header->UpdateContent(0, Now + Hour);
    EXPECT_EQ(TextOf("ticketCountLabel"), "0");
    EXPECT_FALSE(IsShown("ticketExpireLabel"));
    // In tutorial mode the tap must not reach the delegate, so the count stays at the one from
    // before.
    header->SetTutorialMode(true);
    Tap("ticketButton");
    EXPECT_EQ(opened, 1);
}

TEST_F(LootboxTicketTest, TheChoiceOffersTheThreeDrawKindsAndClosesBeforeItReports)
{
    const auto popup = Open(layers->AddLayerAsync<LootboxTicketChoicePopupLayer>(
        LayerType::Middle, SubLayerType::LootboxTicketChoicePopup));
    std::vector<::item_enum::ItemRarity> chosen;
    bool closing = false;
    // The retry ticket gets no button of its own: the popup shows the same three kinds whatever it
    // is given, and a kind with no tickets reads 0 and is covered.
    popup->Setup({{::item_enum::NORMAL, Now + Hour, 2}, {::item_enum::RETRY, Now + Hour, 1}},
                 {this, [&](::item_enum::ItemRarity kind) {
                      chosen.push_back(kind);
                      // Read inside the callback, so it records whether closing had already begun
                      // when the choice was reported.
                      closing = !popup->IsTransitionFinished();
                  }});
    Advance(0.5);
    const auto buttons = popup->GetNode().GetAllInChildren<LootboxTicketButton>();
    ASSERT_EQ(buttons.size(), 3u);
    const auto label = [&](int at, std::string_view part) {
        return buttons[at]->GetNode().FindDescendant(part)->Get<Text>()->PlainText();
    };
    const auto covered = [&](int at) { return buttons[at]->GetNode().FindDescendant("disableImage")->IsActiveSelf(); };
    EXPECT_EQ(label(0, "nameLabel"), "ガチャチケット");
    EXPECT_EQ(label(0, "countLabel"), "所持数: 2枚");
    EXPECT_FALSE(covered(0));
    EXPECT_EQ(label(1, "nameLabel"), "Rガチャチケット");
    EXPECT_EQ(label(1, "countLabel"), "所持数: 0枚");
    EXPECT_TRUE(covered(1));
    EXPECT_EQ(label(2, "nameLabel"), "SRガチャチケット");
    Screenshot();

    Tap(*buttons[0]->GetNode().FindDescendant("confirmButton"));
    EXPECT_EQ(chosen, std::vector{::item_enum::NORMAL});
    EXPECT_TRUE(closing);
}

TEST_F(LootboxTicketTest, TheListTabsTheTicketsByKindAndHidesTheRetryTabWithoutOne)
{
    // Two batches of the same kind with different expiries. The tab adds them up, 2 + 1 = 3, and
    // the list shows a row for each ticket, not for each batch.
    user->WalletInternal().UpdateLootboxTicket(
        {{::item_enum::NORMAL, Now + 2 * Hour, 2}, {::item_enum::NORMAL, Now + 50 * Hour, 1}});
    const auto popup = Open(
        layers->AddLayerAsync<LootboxTicketListPopupLayer>(LayerType::Middle, SubLayerType::LootboxTicketListPopup));
    // Setup is asynchronous and its result is not awaited, so the Advance after it gives it time
    // to fill the list.
    popup->Setup(user).Forget();
    Advance(0.5);
    EXPECT_EQ(TextOf("qtyNormal"), "×3");
    EXPECT_EQ(TextOf("qtySuperRare"), "×0");
    EXPECT_FALSE(IsShown("tabRetry"));
    EXPECT_FALSE(IsShown("noItem"));
    const auto rows = FindAll("itemTemplate");
    ASSERT_EQ(rows.size(), 3u);
    // Only the last row goes without its rule.
    EXPECT_TRUE(rows[0]->FindDescendant("lineDot")->IsActiveInHierarchy());
    EXPECT_FALSE(rows[2]->FindDescendant("lineDot")->IsActiveInHierarchy());
    Screenshot("normal");

    // Horizontal middle of a node. It is used to check that tabMore sits on the selected tab, to
    // within one unit, and follows when the tab changes.
    const auto centre = [&](std::string_view target) {
        const Rect bounds = BoundsOf(target);
        return bounds.x + bounds.width / 2;
    };
    EXPECT_NEAR(centre("tabMore"), centre("tabNormal"), 1);
    Tap("tabSuperRare");
    // Gives the marker time to reach the new tab.
    Advance(0.2);
    EXPECT_NEAR(centre("tabMore"), centre("tabSuperRare"), 1);
    EXPECT_TRUE(IsShown("noItem"));
    EXPECT_TRUE(FindAll("itemTemplate").empty());
}

} // namespace Verant::Pomlet
