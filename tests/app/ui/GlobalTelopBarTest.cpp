/*
 * Feeds made-up telop master data to the ticker bar and checks which message it picks, how it
 * words and scrolls it, and where a tap leads. The fixture's Open turns a list of entries into
 * categories, loads them into the repository and then opens and sets up a bar on the back layer.
 * Tests ask for a show type and a layer with ShowTelopBar, run a couple of frames and compare
 * ShownText; tapped links are collected in one shared list. The random draw is tested apart from
 * the bar, through static functions that take the roll as an argument.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/animation/Ease.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/RectTransform.h"
#include "master/telop_master.pb.h"

namespace Verant::Pomlet {

namespace {

// In milliseconds. Entries with a start of 0 began long ago, and one at Now + 60'000 begins in a
// minute.
constexpr std::int64_t Now = 1'800'000'000'000;

class GlobalTelopBarTest : public ScreenTest {
protected:
    GlobalTelopBarTest() { TimeUtility::UpdateServerTime(Now); }

    /// Categories of one entry each: (category, weight, text, link, start).
    struct Entry {
        ::telop_enum::TelopCategory category;
        int weight;
        const char* text;
        const char* link;
        std::int64_t startAt;
    };

    // Hides the Open of the base class, so inside this fixture the plain name takes entries. Data
    // goes into the repository before the bar is set up on it.
    Ref<GlobalTelopBar> Open(const std::vector<Entry>& entries, bool voxWaiting = false)
    {
        auto reply = MakeShared<::master::ClientTelopMasterData>();
        reply->set_checksum("v1");
        for (const Entry& entry : entries) {
            auto& data = *reply->add_category_data_list();
            data.set_category(entry.category);
            data.set_weight(entry.weight);
            auto& message = *data.add_telop_list();
            message.set_text(entry.text);
            message.set_link(entry.link);
            message.set_start_at(entry.startAt);
        }
        // Marks the reminder as waiting for this player without giving its category a text, which
        // makes it a candidate with nothing to show.
        if (voxWaiting)
            reply->add_personal_category_data_list()->set_category(::telop_enum::VOX_ITEM_SHOP_FREEBIE_NOT_RECEIVED);
        telops->UpdateMaster(reply);
        // The base class has to be named here; the plain name would find the function being
        // defined.
        const auto bar =
            ScreenTest::Open(layers->AddLayerAsync<GlobalTelopBar>(LayerType::Back, SubLayerType::GlobalTelopBar));
        bar->Setup(*telops, *prefs, {this, [this](const std::string& link) { links.push_back(link); }}, {750, 1334});
        return bar;
    }

    Ref<TelopMasterRepository> telops = Make<TelopMasterRepository>();
    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
    std::vector<std::string> links;
};

/// A player with a friend request waiting.
class FriendRequestWaiting final : public IUserNoticeModel {
public:
    // Friend is the single notice that exists, so anything else the bar asks for is answered with
    // no.
    bool Exists(NoticeType key) const override { return key == NoticeType::Friend; }
    DateTime ExpireTime(NoticeType) const override { return DateTime::Latest(); }
    const Observable<NoticeType>& AddSubject() const override { return never; }
    const Observable<NoticeType>& RemoveSubject() const override { return never; }

private:
    // Nothing is ever sent through it, so the bar can learn of the request by asking Exists and
    // not by being told.
    Subject<NoticeType> never;
};

} // namespace

TEST_F(GlobalTelopBarTest, ALinkedMessageScrollsAndItsTapFollowsTheLink)
{
    // The link is written with spaces around Shop and must reach the handler without them. Having
    // a link is also what adds the mark to the message.
    const auto bar = Open({{::telop_enum::SHOP_INFO, 1, "Sale", "jump/ Shop /1", 0}});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Common);
    Step(2);
    EXPECT_EQ(bar->ShownText(), "Sale【詳細はコチラ】");
    const Ref<RectTransform> holder = bar->GetNode().FindDescendant("textHolder")->Get<RectTransform>();
    const float start = holder->AnchoredPosition().x;
    Advance(1);
    // The text runs to the left, so x falls and the earlier position comes first in the
    // difference.
    EXPECT_NEAR(start - holder->AnchoredPosition().x, 70, 3) << "70 units a second";
    // Five more seconds at 70 units carry the text another 350 units into the bar before it is
    // tapped.
    Advance(5);
    Screenshot("scrolling");
    Tap("linkButton");
    EXPECT_EQ(links, std::vector<std::string>{"jump/Shop/1"});
}

TEST_F(GlobalTelopBarTest, ATapOnAMessageWithoutALinkGoesNowhere)
{
    const auto bar = Open({{::telop_enum::SHOP_INFO, 1, "Sale", "", 0}});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Common);
    Step(2);
    // The same wait as for a linked message, so the tap meets text in the same place and the
    // missing link is the one difference.
    Advance(5);
    Tap("linkButton");
    EXPECT_TRUE(links.empty());
}

// In English the link's mark stands a space apart from the message it follows.
TEST_F(GlobalTelopBarTest, TheLinksMarkReadsApartFromTheMessageInEnglish)
{
    // The language belongs to a single shared instance and outlives the fixture, so the test puts
    // Japanese back at its end.
    LocalizeManager::Instance().SetCurrentLang("en");
    const auto bar = Open({{::telop_enum::SHOP_INFO, 1, "Sale", "jump/Shop/1", 0}});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Common);
    Step(2);
    EXPECT_EQ(bar->ShownText(), "Sale [More]");
    LocalizeManager::Instance().SetCurrentLang("ja");
}

TEST_F(GlobalTelopBarTest, AMessageNotYetBegunIsKeptAndEmptyCategoriesAreNotDrawn)
{
    const auto bar =
        Open({{::telop_enum::HUMOR, 5, "Later", "", Now + 60'000}, {::telop_enum::GP_INFO, 1, "GP", "", 0}}, true);
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Pot);
    Step(2);
    EXPECT_EQ(bar->ShownText(), "GP") << "the club-gift reminder without its category and the future humour give way";

    // Two minutes on, the humour entry with its start at one minute has begun and joins the draw.
    TimeUtility::UpdateServerTime(Now + 120'000);
    const auto candidates = GlobalTelopBar::DrawCandidates(*telops, GlobalTelopBar::ShowType::Default,
                                                           GlobalTelopBar::LayerType::Common, false);
    ASSERT_EQ(candidates.size(), 2u) << "the humour entry was not deleted";
    EXPECT_EQ(candidates[0].first, ::telop_enum::HUMOR);
    // The weights 5 and 1 are laid end to end: a roll of 4.9 falls within the first 5 and gives
    // HUMOR, while 6 lies beyond it and gives GP_INFO.
    EXPECT_EQ(GlobalTelopBar::PickCategory(candidates, 6), ::telop_enum::GP_INFO);
    EXPECT_EQ(GlobalTelopBar::PickCategory(candidates, 4.9f), ::telop_enum::HUMOR);
}

TEST_F(GlobalTelopBarTest, ScreensPopBackToThePreviousRequest)
{
    const auto bar = Open({{::telop_enum::GP_INFO, 1, "GP", "", 0}});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Common);
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Profile, std::string("よろしくね"), GlobalTelopBar::LayerType::Profile);
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Profile, std::string("また来てね"), GlobalTelopBar::LayerType::Profile);
    // Three requests make two levels: the second profile text takes the place of the first instead
    // of being stacked on it.
    EXPECT_EQ(bar->GetStackCount(), 2);
    Step(2);
    EXPECT_EQ(bar->ShownText(), "【自己紹介】また来てね");
    // Returns true because there was an earlier request to go back to. The second call finds none
    // left and returns false.
    EXPECT_TRUE(bar->ShowBeforeTelop());
    Step(2);
    EXPECT_EQ(bar->ShownText(), "GP");
    EXPECT_FALSE(bar->ShowBeforeTelop());
}

TEST_F(GlobalTelopBarTest, OnlyABarOnACanvasThatSlidesBackInWaitsForTheSlide)
{
    const auto bar = Open({{::telop_enum::GP_INFO, 1, "GP", "", 0}});
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, GlobalTelopBar::LayerType::Common);
    Step(2);
    // The bar sits on the back layer and this call names the middle one, so the text must stay.
    layers->ScaleInLayer(0, 1, Ease::Linear, {LayerType::Middle});
    Step(2);
    EXPECT_EQ(bar->ShownText(), "GP") << "its own canvas did not move";

    // Now the bar's own layer is named as well. The text is emptied until the layer is in, and 0.5
    // and 1 make 1.5 s, which the 1.6 s below outlast.
    layers->ScaleInLayer(0.5f, 1, Ease::Linear, {LayerType::Middle, LayerType::Back});
    Step(2);
    EXPECT_EQ(bar->ShownText(), "");
    Advance(1.6);
    EXPECT_EQ(bar->ShownText(), "GP");
}

TEST_F(GlobalTelopBarTest, TheIslandsOwnNewsComesFirstAndEachOnlyOnce)
{
    const auto bar =
        Open({{::telop_enum::GP_INFO, 1, "GP\nnews", "", 0}, {::telop_enum::LUCKYJUMBO_STOCK, 1, "Stock", "", 0}});
    const FriendRequestWaiting notices;
    // Set before the first request, so the login bonus is waiting from the start, together with
    // the friend request and the two master entries.
    bar->isGetLoginBonus = true;
    // Every call is a new request with the same notices, so a message that comes back would show
    // that the bar had not marked it as told.
    const auto next = [&](GlobalTelopBar::ShowType type, GlobalTelopBar::LayerType layer) {
        bar->ShowTelopBar(type, &notices, layer);
        Step(2);
        return bar->ShownText();
    };
    using Show = GlobalTelopBar::ShowType;
    using Layer = GlobalTelopBar::LayerType;
    EXPECT_EQ(next(Show::Default, Layer::Pot), "Stock");
    EXPECT_EQ(next(Show::Default, Layer::Pot), "ログインボーナスが届いています");
    EXPECT_EQ(next(Show::Default, Layer::Pot), "フレンド申請が届いています");
    EXPECT_EQ(next(Show::Default, Layer::Pot), "GP  news") << "a line break reads as two spaces";
    // Own news is left out for this type, so the general message stays. The visit does make the
    // friend request news again for the next default request.
    EXPECT_EQ(next(Show::Friend, Layer::Friend), "GP  news");
    EXPECT_EQ(next(Show::Default, Layer::Common), "フレンド申請が届いています")
        << "the friend screen's ticker shows it anew";
}

} // namespace Verant::Pomlet
