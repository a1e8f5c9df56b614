/*
 * Tests parts of the user model one at a time and without a server, by feeding them replies built
 * by hand and reading back their state. The time comes from TimeUtility, which the fixture sets to
 * a fixed moment, so notices expire and days change only when a test moves the clock. What a model
 * has handed out or been given holds until a reset, which makes it dirty again and leaves the next
 * update to fill it.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/items/FreeFeedItemModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/items/UserWishlistModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/model/outfit/UserPotModel.h"
#include "app/model/progress/UserTutorialModel.h"
#include "common/common.pb.h"
#include "engine/core/Shared.h"
#include "engine/core/TimeZone.h"
#include "enum/tutorial_enum.pb.h"
#include "island/coordination.pb.h"
#include "item/item.pb.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "notice/notice.pb.h"
#include "wishlist/wishlist.pb.h"

using namespace Verant::Pomlet;

namespace {

// Unix time in milliseconds: 15 January 2027, 08:00:00 UTC, exactly on a full minute.
constexpr std::int64_t Start = 1'800'000'000'000;

class SubModelsTest : public EngineTest {
protected:
    SubModelsTest() { TimeUtility::UpdateServerTime(Start); }
};

::item::UserItem Item(std::string id, int stock)
{
    ::item::UserItem item;
    item.set_id(std::move(id));
    item.set_stock(stock);
    return item;
}

::notice::NoticeInfo Notice(std::string key, std::int64_t expireTime = 0)
{
    ::notice::NoticeInfo notice;
    notice.set_key(std::move(key));
    notice.set_expire_time(expireTime);
    return notice;
}

TEST_F(SubModelsTest, OwnedItemsFollowGainsAndLossesAndMarkTheirCategory)
{
    const auto items = Make<UserItemModel>();
    // A category stays dirty until a list for it arrives, and an empty list is enough.
    for (const auto category : UserItemModel::KeptCategories())
        items->UpdateOwnItems(category, {});
    EXPECT_FALSE(items->Dirty());

    items->UpdateOwnItems(::item_enum::food, {Item("apple", 2)});
    // The count stops at zero: 2 - 5 gives 0, and the item remains in the list.
    items->UpsertItem("apple", -5, ::item_enum::food);
    EXPECT_EQ(items->HavingCount("apple"), 0) << "a used-up item is still held";
    items->UpsertItem("pear", -1, ::item_enum::food);
    // A loss of something not held creates no entry; -1 means not held, as opposed to 0 for used
    // up.
    EXPECT_EQ(items->HavingCount("pear"), -1);
    items->UpsertItem("gp", 10, ::item_enum::currency);
    EXPECT_EQ(items->HavingCount("gp"), -1);
    // The currency was ignored entirely, so it marks no category either.
    EXPECT_EQ(items->GetDirtyCategories(), std::vector{::item_enum::food});

    // A later list of another category takes the item over, and puts it last.
    items->UpdateOwnItems(::item_enum::fashion, {Item("hat", 1), Item("shirt", 1)});
    items->UpdateOwnItems(::item_enum::island, {Item("hat", 3)});
    const auto held = items->Items();
    EXPECT_EQ(held.back()->id(), "hat");
    // The later list sets the count and does not add to it: 3, not 1 + 3.
    EXPECT_EQ(items->HavingCount("hat"), 3);

    items->Reset();
    EXPECT_EQ(items->GetDirtyCategories().size(), 6);
    EXPECT_TRUE(items->Items().empty());
}

TEST_F(SubModelsTest, NoticesAreAnnouncedAgainWhenTheServerListsThemAgain)
{
    const auto account = Make<UserAccountModel>(Make<UserPrefs>("secret"));
    const auto settings = Make<SettingMasterRepository>();
    const auto notices = Make<UserNoticeModel>(account, settings);
    std::vector<std::string> heard;
    // Both subjects write into one list, so the test also sees the order between removals and
    // additions.
    notices->AddSubject().Subscribe(this,
                                    [&](NoticeType key) { heard.push_back("+" + std::string(KeyToString(key))); });
    notices->RemoveSubject().Subscribe(this,
                                       [&](NoticeType key) { heard.push_back("-" + std::string(KeyToString(key))); });

    notices->Add(NoticeType::Visitor, DateTime::Latest());
    // Keys that are unknown or empty are skipped without an announcement.
    notices->Update({Notice("giftbox"), Notice("no_such_key"), Notice("")});
    // A notice listed again is taken out and put in once more, which gives the pair -giftbox and
    // +giftbox. It now ends 90 seconds after Start.
    notices->Update({Notice("giftbox", Start + 90'000)});
    EXPECT_EQ(heard, (std::vector<std::string>{"+visitor", "+giftbox", "-giftbox", "+giftbox"}));
    EXPECT_TRUE(notices->Exists(NoticeType::Visitor)) << "a notice that the server does not name stays";
    EXPECT_FALSE(notices->IsDirty());

    TimeUtility::Update();
    // The 120 seconds carry the clock past that end, while the visitor notice was added with the
    // latest possible time and stays.
    Advance(120);
    TimeUtility::Update();
    EXPECT_FALSE(notices->Exists(NoticeType::Giftbox)) << "it expired with the minute";
    EXPECT_TRUE(notices->Exists(NoticeType::Visitor));
    // A notice that is not there reports the earliest time.
    EXPECT_EQ(notices->ExpireTime(NoticeType::Giftbox), DateTime::Earliest());

    // Quests stay hidden until the level opens them.
    notices->Update({Notice("quest")});
    EXPECT_FALSE(notices->Exists(NoticeType::Quest));
    ::common::LevelInfo level;
    level.set_level(1);
    // The quest notice was kept while hidden, so the new level reveals it without another list
    // from the server.
    account->UpdateLevel(level);
    EXPECT_TRUE(notices->Exists(NoticeType::Quest));

    heard.clear();
    notices->Reset();
    // A reset drops the notices silently; subscribers hear of no removals.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(notices->IsDirty());
}

TEST_F(SubModelsTest, WishFlagsAreSharedUntilTheReset)
{
    const auto wishes = Make<UserWishlistModel>();
    // The flag is asked for before any reply has come. It starts as false, and the later update
    // must reach this same object.
    const auto flag = wishes->GetWishedProperty("hat");
    EXPECT_FALSE(flag->Value());

    ::wishlist::WishListReply reply;
    reply.add_item_list()->set_item_id("hat");
    reply.add_item_list()->set_item_id("shoes");
    wishes->UpdateWishList(Share(reply));
    EXPECT_TRUE(flag->Value());
    EXPECT_EQ(wishes->WishlistCount().Value(), 2);
    EXPECT_EQ(wishes->GetWishedProperty("hat"), flag);

    int told = 0;
    flag->Skip(1).Subscribe(this, [&](bool) { ++told; });
    // Refreshing repeats the unchanged value to the subscribers. For an id whose flag nobody asked
    // for, nothing happens.
    wishes->RefreshWishItem("hat");
    wishes->RefreshWishItem("never-asked");
    EXPECT_EQ(told, 1);

    wishes->UpdateWishList(Share(::wishlist::WishListReply()));
    EXPECT_FALSE(flag->Value());
    // A null reply is accepted and counts as an empty list.
    wishes->UpdateWishList(nullptr);
    EXPECT_EQ(wishes->WishlistCount().Value(), 0);

    wishes->BulkSetPrivate({"a"}, false);
    wishes->BulkSetPrivate({"b"}, true);
    EXPECT_TRUE(wishes->GetPrivateProperty("b")->Value());

    wishes->Reset();
    // After the reset a new flag is handed out, so holders of the old one have to ask again.
    EXPECT_NE(wishes->GetWishedProperty("hat"), flag);
    EXPECT_TRUE(wishes->MaxCountDirty());
}

TEST_F(SubModelsTest, FreeFoodTurnsOverAtTheDevicesMidnight)
{
    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(-5)));
    // Midnight at UTC-5 is 05:00 UTC on the same date.
    const auto localMidnight = DateTime(2027, 3, 2, 5, 0, 0).UnixMilliseconds();
    ::useritem::GetFreeFeedItemListReply reply;
    auto& food = *reply.mutable_free_feed_item_list()->add_items();
    food.set_item_id("pom-food");
    food.set_qty(3);
    reply.add_effect_list()->set_item_id("pom-food");

    const auto feed = Make<FreeFeedItemModel>();
    EXPECT_TRUE(feed->Dirty());
    // Loaded ten minutes before midnight, the food is out of date at the very moment the day
    // changes.
    TimeUtility::UpdateServerTime(localMidnight - 10 * 60'000);
    feed->UpdateItems(Share(reply));
    EXPECT_FALSE(feed->Dirty());
    EXPECT_EQ(feed->HavingCount("pom-food"), 3);
    TimeUtility::UpdateServerTime(localMidnight);
    EXPECT_TRUE(feed->Dirty());

    TimeUtility::UpdateServerTime(localMidnight + 10 * 60'000);
    feed->UpdateItems(Share(reply));
    // Here nearly 23 hours pass without a reload being due, so the change of date counts and not
    // the age of the data.
    TimeUtility::UpdateServerTime(localMidnight + 23 * 3'600'000);
    EXPECT_FALSE(feed->Dirty());

    feed->Reset();
    EXPECT_TRUE(feed->Dirty());
    // A reset discards the free food but keeps the effect data that came with it.
    EXPECT_TRUE(feed->GetEffectData("pom-food"));
    TimeZone::SetLocal(std::nullopt);
}

TEST_F(SubModelsTest, TutorialFlagsTravelByTheirSchemaNames)
{
    const auto tutorial = Make<UserTutorialModel>();
    // Flags are matched by name, and a name that the schema does not have is passed over.
    tutorial->UpdateFlags({{"FirstGPGet", true}, {"NoSuchFlag", true}, {"Levelup", false}});
    EXPECT_TRUE(tutorial->IsCompleted(::tutorial_enum::FirstGPGet));
    EXPECT_FALSE(tutorial->IsCompleted(::tutorial_enum::Levelup));
    tutorial->UpdateCompleted(true);
    // Completion only goes one way: a later false does not take it back.
    tutorial->UpdateCompleted(false);
    EXPECT_TRUE(tutorial->Completed());
}

TEST_F(SubModelsTest, ADebugLayoutHidesTheSavedOneFromTheIslandOnly)
{
    const auto pot = Make<UserPotModel>();
    // Asking before any layout has arrived must give false.
    EXPECT_FALSE(pot->IsEquip("bench"));
    ::island::IslandEquipItemInfo saved;
    saved.add_equip_items()->set_item_id("bench");
    pot->Update(saved, SaveMode::Server);
    pot->Update(::island::IslandEquipItemInfo(), SaveMode::Debug);
    EXPECT_EQ(pot->GetLayouts()->equip_items_size(), 0);
    // IsEquip looks at the saved layout, so the empty debug layout does not hide the bench from
    // it.
    EXPECT_TRUE(pot->IsEquip("bench"));
    pot->Update(saved, SaveMode::Server);
    // A save to the server ends the debug layout, and both getters return the same object again.
    EXPECT_EQ(pot->GetLayouts(), pot->GetOriginLayouts());
}

} // namespace
