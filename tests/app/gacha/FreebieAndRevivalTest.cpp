/*
 * Tests the sheets that hand out free shop items and the popups that bring a theme back. The
 * fixture pins the server clock and fills an item master with two known items; layout data is
 * built from a reply against that master, then passed to a sheet. The theme's dates are counted
 * from the same clock. Layers are driven by their buttons and read back through callbacks and
 * shown nodes.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/gacha/RevivalPopupLayers.h"
#include "app/gacha/ShopFreebieLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"
#include "gacha/revival.pb.h"
#include "giftcampaign/giftcampaign.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t Now = 1'800'000'000'000;
// Server times are in milliseconds, and a day is 24 * 60 * 60 * 1000 of them.
constexpr std::int64_t Day = 86'400'000;

class FreebieAndRevivalTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The clock is static state, so TearDown has to reset it or later tests would start from
        // this time.
        TimeUtility::UpdateServerTime(Now);
        ::master::ClientItemMstReply reply;
        reply.set_checksum("1");
        for (const auto& [id, name] :
             {std::pair{"1000-1-001-F", "ひまわりのワンピース"}, std::pair{"2000-1-001-I", "木のベンチ"}}) {
            auto& row = *reply.add_item_list();
            row.set_id(id);
            row.set_name(name);
            // The first character of the id decides the category here: 1 gives fashion, anything
            // else island.
            row.set_category(id[0] == '1' ? ::item_enum::fashion : ::item_enum::island);
        }
        items->UpdateMaster(Share(std::move(reply)));
    }
    void TearDown() override
    {
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
};

} // namespace

TEST_F(FreebieAndRevivalTest, TheSheetFitsItsContentBetweenItsLeastAndMostHeights)
{
    // The arguments are the content's height, the least and the most: 500 is raised to 780, 2000
    // is cut to 1064, and 900 passes as it is.
    EXPECT_EQ(FitFreebieSheetHeight(500, 780, 1064), 780);
    EXPECT_EQ(FitFreebieSheetHeight(2000, 780, 1064), 1064);
    EXPECT_EQ(FitFreebieSheetHeight(900, 780, 1064), 900);
}

TEST_F(FreebieAndRevivalTest, AnOfferListsTheKnownItemsAndOnlyItsButtonClosesIt)
{
    ::gacha::FreebiePopup popup;
    // The middle id isn't in the master, so it is dropped and the bench moves up to index 1 rather
    // than leaving a gap.
    for (const auto& [id, qty] :
         {std::pair{"1000-1-001-F", 1}, std::pair{"9999-9-999-X", 2}, std::pair{"2000-1-001-I", 3}}) {
        auto& gained = *popup.add_gained_item_list();
        gained.set_item_id(id);
        gained.set_qty(qty);
    }
    const ShopFreebieLayoutData data(popup, *items);
    ASSERT_EQ(data.Items.size(), 2u);
    EXPECT_EQ(data.Items[1].clientItemMst->name(), "木のベンチ");

    const auto sheet = Open(layers->AddLayerAsync<ShopFreebieLayer>(LayerType::Front, SubLayerType::ShopFreebieLayer));
    int received = 0;
    // The returned task is not awaited; the test moves the sheet on with Advance and Tap.
    sheet->Setup(data, {this, [&] { ++received; }}).Forget();
    Advance(0.5);
    // Nothing but the list and the button.
    EXPECT_FALSE(IsShown("titleText"));
    EXPECT_FALSE(IsShown("primaryText"));
    EXPECT_FALSE(IsShown("mainImage"));
    EXPECT_EQ(FindAll("shopFreebieItem").size(), 2u);
    // Two items need no more than the least height, so the sheet stands at 780.
    EXPECT_EQ(Find("sheet")->Get<RectTransform>()->Height(), 780);
    Screenshot();

    // If the back key closed the sheet, the button would be gone and received would stay 0.
    layers->OnBack();
    Advance(0.5);
    EXPECT_TRUE(IsShown("receiveButton"));
    Tap("receiveButton");
    Advance(0.5);
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(IsShown("receiveButton"));

    ::giftcampaign::ReceiveDeedRewardReply reply;
    *reply.mutable_gained_item_list() = popup.gained_item_list();
    const ShopFreebieLayoutData given(reply, *items);
    EXPECT_TRUE(given.Title.empty());
    EXPECT_EQ(given.Items.size(), 2u);
}

// What came for free: the sheet ends below its last row, with no empty band above the button.
TEST_F(FreebieAndRevivalTest, AResultOfOneItemFitsItsSheet)
{
    ::giftcampaign::ReceiveDeedRewardReply reply;
    auto& gained = *reply.add_gained_item_list();
    gained.set_item_id("1000-1-001-F");
    gained.set_qty(1);
    const auto sheet =
        Open(layers->AddLayerAsync<ShopFreebieResultLayer>(LayerType::Front, SubLayerType::ShopFreebieResultLayer));
    sheet
        ->Setup("サンプル品をプレゼントボックスへ\n贈りました。\nどうぞ「はるのテーマ」\nをお楽しみください。",
                ShopFreebieLayoutData(reply, *items))
        .Forget();
    Advance(0.5);
    Screenshot();
    const auto row = FindAll("shopFreebieItem").back()->Get<RectTransform>();
    const auto footer = Find("footerParent")->Get<RectTransform>();
    // World y grows upwards, so a row's lower edge is its Min and the footer's upper edge its Max.
    // Their difference is the gap: 0 to 40 passes, and a negative one means overlap.
    const float rowBottom = row->WorldBounds().Min().y;
    const float footerTop = footer->WorldBounds().Max().y;
    EXPECT_LE(rowBottom - footerTop, 40) << "an empty band between the item and the button";
    EXPECT_GE(rowBottom, footerTop) << "the item runs under the button";
}

TEST_F(FreebieAndRevivalTest, ARevivalIsExtendedWhenTheThemeRunsAgainAndStartsNowOtherwise)
{
    for (const bool running : {false, true}) {
        ::gacha::GachaThemeSummary summary;
        summary.set_gacha_theme_id(5);
        PomletShopReleaseData theme(summary);
        theme.UseRevivalTicketEndDate = TimeUtility::ServerTimeToUtcDateTime(Now + 14 * Day);
        // A rerun that began a day ago and ends in two is running now; without these dates the
        // popup offers a fresh start.
        if (running) {
            theme.RepubStartDate = TimeUtility::ServerTimeToUtcDateTime(Now - Day);
            theme.RepubEndDate = TimeUtility::ServerTimeToUtcDateTime(Now + 2 * Day);
        }
        const auto popup = Open(layers->AddLayerAsync<ShopRevivalConfirmPopupLayer>(
            LayerType::Middle, SubLayerType::ShopRevivalConfirmPopupLayer));
        std::vector<bool> confirmed;
        popup->Setup("1104-1-001", theme, {this, [&](bool extended) { confirmed.push_back(extended); }});
        Advance(0.5);
        EXPECT_EQ(IsShown("revivalNow"), running);
        // An extension starts where the rerun ends, two days from now; a fresh revival starts at
        // once.
        const std::string start = running ? TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(theme.RepubEndDate)
                                          : TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(Now);
        EXPECT_TRUE(TextOf("revivalTicketDateText").starts_with(start + "〜")) << TextOf("revivalTicketDateText");
        Screenshot(running ? "extend" : "anew");
        Tap("revivalButton");
        Advance(0.5);
        EXPECT_EQ(confirmed, std::vector<bool>{running});
        // The popup must be gone before the next round opens another with the same node names.
        EXPECT_FALSE(IsShown("revivalButton"));
    }
}

TEST_F(FreebieAndRevivalTest, TheRevivalTicketPopupReportsEachPressAndStaysOpen)
{
    const auto popup = Await(GachaRevivalPopupLayer::OpenLayerAsync(layers));
    int selected = 0;
    popup->Setup({this, [&] { ++selected; }});
    Advance(0.5);
    Tap("gachaSelectButton");
    // A second press is counted too, because choosing neither closes the popup nor disables the
    // button; cancelButton closes it.
    Tap("gachaSelectButton");
    EXPECT_EQ(selected, 2);
    Tap("cancelButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("gachaSelectButton"));
}

} // namespace Verant::Pomlet
