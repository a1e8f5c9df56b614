#include "giftbox/giftbox.client.h"
#include "notice/notice.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* SparkleTrick = "1600-1-001-ZO";
constexpr const char* Species = "001-m-000";

class GiftboxServiceTest : public EngineTest {
protected:
    int Stock(const std::string& id)
    {
        const auto inventory = ann.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == id)
                return item.stock();
        return 0;
    }

    std::string KeyOf(const std::string& itemId)
    {
        const auto listed = ann.Send(box.List({}));
        for (const auto& gift : listed->giftboxes())
            if (gift.item_id() == itemId)
                return gift.key();
        return {};
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    ::giftbox::GiftboxClient box{ann.Invoker()};
};

// The gifts that wait from the start are marked on the home screen, as those that come later are, the game's own too.
TEST_F(GiftboxServiceTest, TheGiftsThatWaitFromTheStartAndThoseOfTheGameAreMarked)
{
    ::notice::NoticeClient notices(ann.Invoker());
    const auto marked = [&] {
        const auto listed = ann.Send(notices.GetList({}));
        return std::ranges::any_of(listed->notice_info_list(),
                                   [](const ::notice::NoticeInfo& notice) { return notice.key() == "giftbox"; });
    };
    EXPECT_TRUE(marked());
    ::notice::NoticeKeyList looked;
    looked.add_keys("giftbox");
    ann.Send(notices.Remove(looked));
    ASSERT_FALSE(marked());

    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::GiftboxRules::DeliverItem(context, context.PlayerByMycode(ann.Mycode()), "{{ほうび|Reward|獎勵}}",
                                           Apple, 1);
    });
    EXPECT_TRUE(marked());
}

// A furnished player finds the sample gifts; taking one moves its items once and puts it in the history, and the same
// key again is refused without giving anything.
TEST_F(GiftboxServiceTest, AGiftIsTakenOnceAndGoesToTheHistory)
{
    const auto listed = ann.Send(box.List({}));
    ASSERT_GE(listed->giftboxes_size(), 4);
    const std::string key = KeyOf(PomFruit);
    ASSERT_FALSE(key.empty());
    const int before = Stock(PomFruit);

    ::giftbox::GiftboxOpenRequest open;
    open.set_key(key);
    const auto opened = ann.Send(box.Open(open));
    EXPECT_EQ(opened->item_id(), PomFruit);
    EXPECT_EQ(opened->qty(), 3);
    EXPECT_EQ(Stock(PomFruit), before + 3);
    EXPECT_FALSE(ann.RefusalOf(box.Open(open)).empty());
    EXPECT_EQ(Stock(PomFruit), before + 3);

    const auto history = ann.Send(box.History({}));
    ASSERT_EQ(history->giftboxes_size(), 1);
    EXPECT_EQ(history->giftboxes(0).key(), key);
    EXPECT_GT(history->giftboxes(0).open_time(), 0);
    EXPECT_TRUE(KeyOf(PomFruit).empty());
}

// The history names each gift by its record's name: a friend's present by the friend, one of the game's own by the
// title it came under, in the reader's language.
TEST_F(GiftboxServiceTest, TheHistoryNamesTheGamesGiftsByTheirTitles)
{
    for (const char* item : {PomFruit, Apple}) {
        ::giftbox::GiftboxOpenRequest open;
        open.set_key(KeyOf(item));
        ann.Send(box.Open(open));
    }
    const auto history = ann.Send(box.History({}));
    ASSERT_EQ(history->giftboxes_size(), 2);
    EXPECT_EQ(history->giftboxes(0).item_id(), Apple);
    EXPECT_EQ(history->giftboxes(0).nickname(), "ログインボーナス");
    EXPECT_EQ(history->giftboxes(1).nickname(), "ミミ");
}

// A gift of a species is a newborn that goes to storage, one by one: the reply names the species, the gift goes to the
// history, all at once leaves it in the box, and a full storage refuses it and keeps it waiting.
TEST_F(GiftboxServiceTest, ACreatureInAGiftGoesToStorage)
{
    const auto creatures = [&] { return ann.State<stored::Creatures>().pomlets_size(); };
    ann.Edit([](Sandbox::Player player) {
        ::giftbox::GiftboxItem& gift = *player.State<stored::Giftbox>().add_gifts();
        gift.set_key("creature-gift");
        gift.set_item_id(Species);
        gift.set_qty(1);
        auto& storage = player.State<stored::Creatures>();
        storage.set_slot_count(storage.pomlets_size());
    });
    const int before = creatures();
    const auto bulk = ann.Send(box.BulkOpen({}));
    EXPECT_TRUE(bulk->exists_excluded());
    EXPECT_FALSE(KeyOf(Species).empty()) << "taken one by one";

    ::giftbox::GiftboxOpenRequest open;
    open.set_key("creature-gift");
    EXPECT_EQ(ann.RefusalOf(box.Open(open)), "PomletStorageFull");
    EXPECT_EQ(creatures(), before);
    EXPECT_FALSE(KeyOf(Species).empty()) << "a refused gift keeps waiting";

    ann.Edit([](Sandbox::Player player) {
        auto& storage = player.State<stored::Creatures>();
        storage.set_slot_count(storage.pomlets_size() + 1);
    });
    const auto opened = ann.Send(box.Open(open));
    EXPECT_EQ(opened->pomlet_id(), Species);
    EXPECT_TRUE(opened->item_id().empty());
    ASSERT_EQ(creatures(), before + 1);
    EXPECT_EQ(ann.State<stored::Creatures>().pomlets(before).pomlet_id(), Species);
    EXPECT_TRUE(KeyOf(Species).empty());
    EXPECT_FALSE(ann.RefusalOf(box.Open(open)).empty());
    EXPECT_EQ(creatures(), before + 1);
}

// A gift that teaches a trick is learnt, once, rather than held: the spell is the player's and no item comes.
TEST_F(GiftboxServiceTest, ATrickInAGiftIsLearntRatherThanHeld)
{
    ann.Edit([](Sandbox::Player player) {
        ::giftbox::GiftboxItem& gift = *player.State<stored::Giftbox>().add_gifts();
        gift.set_key("trick-gift");
        gift.set_item_id(SparkleTrick);
        gift.set_qty(1);
    });
    ::giftbox::GiftboxOpenRequest open;
    open.set_key("trick-gift");
    EXPECT_EQ(ann.Send(box.Open(open))->item_id(), SparkleTrick);
    EXPECT_EQ(Stock(SparkleTrick), 0);
    const auto learnt = ann.State<::zodovodi::GetUserZodovodiListReply>();
    EXPECT_EQ(std::ranges::count(learnt.zodovodi_list(), std::string("spell-002"),
                                 &::zodovodi::UserZodovodiEntry::mst_zodovodi_spell_id),
              1);
}

// Receiving all leaves the cage, the connect card and the revival ticket that their own features take, lists each gift
// it gives, two of one item as two, and says what still waits; a second bulk finds nothing.
TEST_F(GiftboxServiceTest, BulkReceiveLeavesTheCageAndSaysSo)
{
    const int apples = Stock(Apple);
    const std::int64_t gp = ann.State<stored::Wallet>().free_gp();
    ann.Edit([](Sandbox::Player player) {
        ::giftbox::GiftboxItem& gift = *player.State<stored::Giftbox>().add_gifts();
        gift.set_key("second-apples");
        gift.set_item_id(Apple);
        gift.set_qty(2);
    });
    const auto reply = ann.Send(box.BulkOpen({}));
    EXPECT_TRUE(reply->exists_excluded());
    ASSERT_TRUE(reply->has_updated_giftbox());
    // The cage, the connect card, the revival ticket and the creature, which are each taken alone, in the order in
    // which the box lists them whenever it is opened again: the latest delivered first.
    const auto keys = [](const ::giftbox::GiftboxListReply& list) {
        std::vector<std::string> listed;
        for (const auto& gift : list.giftboxes())
            listed.push_back(gift.key());
        return listed;
    };
    EXPECT_EQ(keys(reply->updated_giftbox()), (std::vector<std::string>{"gift-select-cage", "gift-connect-card",
                                                                        "gift-revival-ticket", "gift-pomlet"}));
    EXPECT_EQ(keys(reply->updated_giftbox()), keys(*ann.Send(box.List({}))));
    ASSERT_EQ(reply->received_items_size(), 4) << "one entry a present, as the game counts them";
    EXPECT_EQ(reply->received_items(0).item_id(), Apple);
    EXPECT_EQ(reply->received_items(0).qty(), 2);
    EXPECT_EQ(Stock(Apple), apples + 5 + 2);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), gp + 300);

    const auto again = ann.Send(box.BulkOpen({}));
    EXPECT_EQ(again->received_items_size(), 0);
    ::giftbox::GiftboxOpenRequest cage;
    cage.set_key("gift-select-cage");
    EXPECT_FALSE(ann.RefusalOf(box.Open(cage)).empty());
}

// A gift whose time ran out is gone from the box and cannot be taken.
TEST_F(GiftboxServiceTest, AnExpiredGiftGoes)
{
    std::string key;
    std::int64_t expiry = 0;
    const auto listed = ann.Send(box.List({}));
    for (const auto& gift : listed->giftboxes())
        if (gift.item_id() == Apple) {
            key = gift.key();
            expiry = gift.expire_time();
        }
    ASSERT_GT(expiry, 0);
    sandbox.SetTime(expiry);
    ann.SignIn();
    EXPECT_TRUE(KeyOf(Apple).empty());
    EXPECT_FALSE(KeyOf(PomFruit).empty());
    ::giftbox::GiftboxOpenRequest open;
    open.set_key(key);
    const int apples = Stock(Apple);
    EXPECT_FALSE(ann.RefusalOf(box.Open(open)).empty());
    EXPECT_EQ(Stock(Apple), apples);
}

} // namespace
} // namespace Verant::Pomlet
