/*
 * Checks how a connect card is traded for one item, by sending calls as a sandbox player and then
 * reading that player's stored state. The card starts as a gift in the box, a use swaps it for the
 * chosen item, and only then may the player add words. Refusals arrive in two forms: a failed
 * call, whose code RefusalOf returns ("none" if the call succeeds), or a normal reply that carries
 * a response header.
 */
#include "app/network/RequestKey.h"
#include "connectcard/connectcard.client.h"
#include "notice/notice.pb.h"
#include "sandbox/Server.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

// The key of a gift, not an item id. Both players' boxes hold a card under this same key.
constexpr const char* Card = "gift-connect-card";
/// A reward of the meadow's first gacha (theme 5, gacha 51), and one of the seaside's (theme 6).
constexpr const char* MeadowDress = "1001-1-020-F";

/// A furnished player with the sample connect card in the gift box, and a neighbour beside them.
class ConnectCardServiceTest : public EngineTest {
protected:
    static ::connectcard::UseConnectCardRequest Use(int themeId, int gachaId, const std::string& itemId,
                                                    const std::string& key = Card)
    {
        ::connectcard::UseConnectCardRequest request;
        request.set_gift_key(key);
        request.set_gacha_theme_id(themeId);
        request.set_gacha_mst_id(gachaId);
        request.set_item_id(itemId);
        return request;
    }

    static ::connectcard::AppendAdditionalResponseRequest Comment(const std::string& text)
    {
        ::connectcard::AppendAdditionalResponseRequest request;
        request.set_gift_key(Card);
        request.set_user_response_text(text);
        return request;
    }

    // Compares with both the key and the item id, so one helper finds the card by its key and a
    // delivered item by its id.
    bool Waits(const std::string& match)
    {
        const auto box = ann.State<stored::Giftbox>();
        return std::ranges::any_of(box.gifts(),
                                   [&](const auto& gift) { return gift.key() == match || gift.item_id() == match; });
    }

    // Members are built in this order and each needs the one before: the player takes the server,
    // and the client takes the player's invoker.
    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    ::connectcard::ConnectCardClient cards{ann.Invoker()};
};

TEST_F(ConnectCardServiceTest, TheCardOffersItsThemesAndGivesOneChosenItemOnce)
{
    ::connectcard::GetCandidateGachaThemeListRequest request;
    request.set_gift_key(Card);
    const auto themes = ann.Send(cards.GetCandidateGachaThemeList(request));
    std::vector<int> ids;
    for (const auto& theme : themes->candidate_theme_list())
        ids.push_back(theme.gacha_theme_id());
    // Compares order as well as content, so {6, 5} would fail.
    EXPECT_EQ(ids, (std::vector<int>{5, 6}));
    EXPECT_FALSE(themes->candidate_theme_list(0).title().empty());

    // Emptied first, so that a "giftbox" notice found later must come from the use.
    ann.Edit([](Sandbox::Player self) { self.State<::notice::NoticeList>().clear_notice_info_list(); });
    // Made once, outside the loop, so the second attempt is a repeat of the first: it gets a
    // success again but must not give a second item.
    const std::string key = NewRequestKey();
    for (int attempt = 0; attempt < 2; ++attempt) {
        RequestKeyStamp stamp(ann.Invoker(), key);
        const auto used = ann.Send(::connectcard::ConnectCardClient(stamp).UseConnectCard(Use(5, 51, MeadowDress)));
        EXPECT_FALSE(used->has_response_header()) << "a use that went through has no header";
        EXPECT_EQ(used->gained_item().item_id(), MeadowDress);
    }
    EXPECT_FALSE(Waits(Card)) << "the card is used up";
    EXPECT_TRUE(std::ranges::any_of(ann.State<::notice::NoticeList>().notice_info_list(), [](const auto& notice) {
        return notice.key() == "giftbox";
    })) << "the island marks the gift box";
    const auto box = ann.State<stored::Giftbox>();
    EXPECT_EQ(std::ranges::count(box.gifts(), std::string(MeadowDress), &::giftbox::GiftboxItem::item_id), 1)
        << "the chosen item waits once in the present box";
    // Sent without the loop's key, so it counts as a new use and finds the card gone.
    EXPECT_EQ(ann.RefusalOf(cards.UseConnectCard(Use(5, 51, MeadowDress))), "ConnectCardNotFound");
}

TEST_F(ConnectCardServiceTest, AnItemOutsideTheCardsThemesIsRefusedInTheCallAndTheCardStays)
{
    struct Case {
        int theme;
        int gacha;
        const char* item;
    };
    // Another theme than the card's, a gacha the theme lacks, and an item no gacha of the theme holds.
    for (const auto& [theme, gacha, item] :
         {Case{7, 71, MeadowDress}, Case{5, 99, MeadowDress}, Case{5, 51, "9100-0-001-CU"}}) {
        // Send rather than RefusalOf, because the call itself succeeds and the refusal is in the
        // reply's header.
        const auto refused = ann.Send(cards.UseConnectCard(Use(theme, gacha, item)));
        ASSERT_TRUE(refused->has_response_header()) << theme << " " << gacha << " " << item;
        EXPECT_FALSE(refused->response_header().err_msg().empty());
        EXPECT_TRUE(Waits(Card));
    }
    EXPECT_FALSE(Waits(MeadowDress));
}

TEST_F(ConnectCardServiceTest, OnlyTheCallersUnusedCardCountsAndWordsComeOnlyAfterItsUse)
{
    SecondPlayer bob{*this, sandbox, SecondPlayer::NewAccount};
    ::connectcard::GetCandidateGachaThemeListRequest request;
    request.set_gift_key("gift-select-cage");
    EXPECT_EQ(ann.RefusalOf(cards.GetCandidateGachaThemeList(request)), "ConnectCardNotFound") << "not a card";
    // The card is still unused here, which has its own code, distinct from a missing card.
    EXPECT_EQ(ann.RefusalOf(cards.AppendAdditionalResponse(Comment("ありがとう"))), "ConnectCardNotUsed");

    ann.Send(cards.UseConnectCard(Use(5, 51, MeadowDress)));
    EXPECT_EQ(ann.RefusalOf(::connectcard::ConnectCardClient(bob.Invoker()).UseConnectCard(Use(5, 51, MeadowDress))),
              "none")
        << "a key names a card of the caller's own box: the neighbour's sample card is still theirs";

    // The last text has only six characters, so its refusal is not about length.
    for (const std::string& bad : {std::string(201, 'a'), std::string(), std::string("ありがとう😊")})
        EXPECT_NE(ann.RefusalOf(cards.AppendAdditionalResponse(Comment(bad))), "none") << bad;
    // 16 characters plus 180 make 196, though 206 bytes in UTF-8. As 201 plain letters are
    // refused, the limit counts characters, not bytes.
    const std::string words = "<b>ありがとう</b> {0}" + std::string(180, 'x');
    EXPECT_EQ(ann.RefusalOf(cards.AppendAdditionalResponse(Comment(words))), "none");
    const auto kept = ann.State<stored::GuaranteeComments>();
    // Exactly one, so the refused texts left nothing behind.
    ASSERT_EQ(kept.comments_size(), 1);
    EXPECT_EQ(kept.comments(0).about(), std::string("connectcard:") + Card);
    EXPECT_EQ(kept.comments(0).text(), words) << "kept as typed";
}

} // namespace
} // namespace Verant::Pomlet
