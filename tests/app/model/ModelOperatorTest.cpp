/*
 * Runs ModelOperator against the sandbox server and checks both ends: what the user model shows,
 * and which calls and state reached the server. The fixture gives the model an account and loads
 * the master data; tests that need a filled model then call SignIn(). Local gains and losses show
 * at once and mark their part of the model dirty, and ReloadAsync fetches the dirty parts again.
 * Injected refusals and held replies show what the model keeps when a call fails or comes back too
 * late.
 */
#include "support/game/SignedInTest.h"

#include "app/core/UserPrefs.h"
#include "app/dressup/MainCategory.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IFreeFeedItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/IUserNotificationSettingModel.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "billing/billing.client.h"
#include "engine/async/Wait.h"
#include "engine/core/TimeZone.h"
#include "fashion/fashion.client.h"
#include "island/coordination.client.h"
#include "item/user_item.client.h"
#include "loginbonus/loginbonus.client.h"
#include "master/all_master.client.h"
#include "notice/notice.client.h"
#include "pomlet/fashion.client.h"
#include "pomlet/storage.client.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"
#include "tutorial/tutorial.client.h"
#include "wishlist/wishlist.client.h"

using namespace Verant::Pomlet;

namespace {

using namespace std::chrono_literals;

class ModelOperatorTest : public SignedInTest {
protected:
    ModelOperatorTest()
    {
        // The code is read from the sandbox player because the model must carry the same one; the
        // wish list request sends it back to the server.
        sandbox.EditPlayer([this](Sandbox::Player player) { mycode = player.Mycode(); });
        model->Reset();
        model->UpdateUserId("", 0, mycode);
        // Master data has to be loaded before items are touched, since UpsertItem looks up the id
        // there and returns no Master for an unknown one.
        Await(masters->ReloadAllAsync(true));
    }

    /// What the game does after sign-in.
    void SignIn()
    {
        // The loads are awaited one after the other, so a test finds a settled model when this
        // returns.
        Await(Operator().LoadBalanceTask());
        Await(Operator().InitializeLoadAsync());
    }

    ModelOperator& Operator() const { return model->Operator(); }

    // Keeps the order in which the request names the categories, so a test compares the order as
    // well as the set.
    static std::vector<int> Categories(const ::useritem::UserItemListRequest& request)
    {
        std::vector<int> categories;
        for (const auto& search : request.search_list())
            categories.push_back(search.category());
        return categories;
    }

    std::string mycode;
    // Members are built in the order of their declaration, so the master handler and the
    // preferences must stand above the model that takes them.
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
    Ref<UserModel> model = Make<UserModel>(network, masters, prefs);
};

TEST_F(ModelOperatorTest, TheFirstLoadBringsTheNewPlayersWholeIsland)
{
    SignIn();
    const IUserAccountModel& account = model->Account();
    ASSERT_EQ(account.PomletPropertyList().size(), 2);
    EXPECT_EQ(account.GetMainPomletProperty()->PomletId(), "001-m-000");
    EXPECT_EQ(account.IslandPomletPropertyList().front()->Name(), "Maru") << "in the language of the account";
    EXPECT_EQ(account.GetMainPomletProperty()->WearingItems().size(), 1);
    EXPECT_EQ(account.Level(), 1);
    EXPECT_EQ(account.CurrentHp().Value(), 10);
    EXPECT_FALSE(account.HomName().Value().empty());
    EXPECT_EQ(account.TreeId(), "3000-1-001-P");

    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), 150);
    EXPECT_EQ(model->Wallet().TotalVerera().Value(), 500);
    EXPECT_EQ(model->Wallet().TotalLootboxTicket().Value(), 2);

    // The first load asks for all six categories in a single request; a later reload narrows this
    // list to the dirty ones.
    EXPECT_EQ(Categories(sandbox.Requests(::useritem::UserItemEntity::UserItemList).back()),
              (std::vector<int>{1, 2, 4, 7, 8, 9}));
    EXPECT_FALSE(model->Own().Dirty());
    EXPECT_EQ(model->Own().HavingCount("8000-1-001-FO"), 5);
    EXPECT_EQ(model->Own().HavingCount("9100-0-001-CU"), -1) << "currencies live in the wallet";

    const CoordinateList outfit = model->Fashions().Coordinates();
    ASSERT_EQ(outfit.size(), 2);
    EXPECT_EQ(outfit[0], outfit[1]) << "a loaded outfit is one object in both places";
    EXPECT_EQ(outfit[0]->wearing().tops().id(), "1001-1-023-F");
    // PutOn ignores an item whose slot is absent, so a loaded outfit needs these slots even when
    // nothing is worn in them.
    EXPECT_TRUE(outfit[0]->wearing().has_shoes() && outfit[0]->wearing().has_onepiece());
    EXPECT_EQ(model->Pot().GetLayouts()->equip_items_size(), 15);
    EXPECT_TRUE(model->Pot().IsEquip("3001-1-004-P"));
    EXPECT_EQ(model->ZodOvodi().UserZodovodis().size(), 11)
        << "the greeting, the log, the way to a friend, the first tricks to play with and the camera";

    // The free food is not part of the first load, so the first reload fetches it and nothing else.
    const int itemLoads = sandbox.CallCount(::useritem::UserItemEntity::UserItemList);
    // The counts are taken before the reload, so the checks below see only the calls that the
    // reload adds.
    const int balanceLoads = sandbox.CallCount(::billing::Billing::GetUserBillingAmount);
    EXPECT_TRUE(model->FreeFeed().Dirty());
    Await(Operator().ReloadAsync());
    EXPECT_EQ(model->FreeFeed().HavingCount("8000-1-000-FO"), 3);
    EXPECT_EQ(sandbox.CallCount(::useritem::UserItemEntity::UserItemList), itemLoads);
    EXPECT_EQ(sandbox.CallCount(::billing::Billing::GetUserBillingAmount), balanceLoads);

    Await(Operator().LoadTutorialInfoAsync().FirstAsync());
    EXPECT_TRUE(model->Tutorial().Completed()) << "until the tutorial can be played, it counts as done";
}

// What a meal leaves of the lab's food is counted where it came from: the held copies for the player's own creature,
// the day's free ones for another player's.
TEST_F(ModelOperatorTest, AMealsLeftoverLabFoodCountsWhereItCameFrom)
{
    // One id is held in two places: as copies in the inventory and as the free food of the day.
    static constexpr const char* LabFood = "8000-1-000-FO";
    sandbox.EditPlayer([](Sandbox::Player player) {
        // The copies go into the server's inventory before SignIn, so the first load brings them
        // like any other item.
        auto& held = *player.State<stored::Inventory>().add_items();
        held.set_id(LabFood);
        held.set_stock(2);
    });
    SignIn();
    // The sign-in leaves the free food unloaded, so the count of 3 checked below depends on this
    // reload.
    Await(Operator().ReloadAsync());
    ASSERT_EQ(model->Own().HavingCount(LabFood), 2);
    ASSERT_EQ(model->FreeFeed().HavingCount(LabFood), 3);

    Operator().UpdateFeedStock(LabFood, 1, ModelOperator::FedCreature::Own);
    EXPECT_EQ(model->Own().HavingCount(LabFood), 1);
    EXPECT_EQ(model->FreeFeed().HavingCount(LabFood), 3);
    // The number is the stock that is left, not the amount eaten: the free food goes from 3 to 2,
    // where subtracting 2 would give 1. The held copies must not move.
    Operator().UpdateFeedStock(LabFood, 2, ModelOperator::FedCreature::Others);
    EXPECT_EQ(model->Own().HavingCount(LabFood), 1);
    EXPECT_EQ(model->FreeFeed().HavingCount(LabFood), 2);
}

TEST_F(ModelOperatorTest, GainsShowAtOnceAndTheNextReloadFetchesWhatTheyTouched)
{
    // A fixed time keeps the result independent of when the test runs. Free food turns dirty at
    // the device's midnight, and a run across it would add a third call to the reload below.
    SetTime(DateTime(2026, 6, 15, 12));
    SignIn();
    Await(Operator().ReloadAsync());

    // The gain is applied to the local model only; the server learns nothing of it, which is why
    // the category becomes dirty.
    const UserItemData cardigan = Operator().UpsertItem("1001-1-021-F", 1, IslandNotice::Yes);
    EXPECT_TRUE(cardigan.IsNew);
    EXPECT_EQ(model->Own().HavingCount("1001-1-021-F"), 1);
    EXPECT_TRUE(Operator().IsNewItem("1001-1-021-F"));
    EXPECT_TRUE(model->Notice().Exists(NoticeType::NewCoord));
    // The reload above left every category fresh, so the list holds just what this gain touched.
    EXPECT_EQ(model->OwnItemInternal().GetDirtyCategories(), std::vector{::item_enum::fashion});

    // A currency id is routed to the wallet and never counts as a new item: 150 + 100 gives 250,
    // and the 30 taken off next leave 220.
    const UserItemData gp = Operator().UpsertItem("9100-0-001-CU", 100, IslandNotice::Yes);
    EXPECT_FALSE(gp.IsNew);
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), 250);
    Operator().AddCurrencyInLocal(-30, 0, 0);
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), 220);
    // An id that the master data does not know gives a result without a Master instead of an
    // exception.
    EXPECT_FALSE(Operator().UpsertItem("no-such-item", 1, IslandNotice::Yes).Master);

    // The entries are applied in sequence, so the first makes the item new and the second finds it
    // already held. Together they leave a count of 2.
    const auto repeated = Operator().UpsertItems({{"1001-1-022-F", 1}, {"1001-1-022-F", 1}}, IslandNotice::No);
    EXPECT_TRUE(repeated[0].IsNew);
    EXPECT_FALSE(repeated[1].IsNew);

    // The server gave the cardigan too, and marks it new.
    sandbox.Edit([](Sandbox::Context& context) {
        const Sandbox::Player player = context.Players().back();
        Sandbox::GiveItem(context, player.State<stored::Inventory>(), player.State<stored::Wallet>(), "1001-1-021-F",
                          1);
    });
    Later(5min);
    // Forgetting the earlier calls leaves exactly those of the next reload to be counted.
    sandbox.ClearCalls();
    Await(Operator().ReloadAsync());
    const auto calls = sandbox.Calls();
    // The size is asserted first because the lines below index into the list. Items are fetched
    // before the balance, an order that the test for a failing reload relies on as well.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[0].path.ends_with("UserItemList"));
    EXPECT_TRUE(calls[1].path.ends_with("GetUserBillingAmount"));
    // Of the six categories only the dirty one is asked for again.
    EXPECT_EQ(Categories(sandbox.Requests(::useritem::UserItemEntity::UserItemList).back()), std::vector{1});
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), 150) << "the server's balance, which the gains never reached";
    EXPECT_EQ(model->Own().HavingCount("1001-1-022-F"), 2) << "a load keeps what the reply leaves out";
    EXPECT_TRUE(Operator().IsNewItem("1001-1-021-F"));
    EXPECT_FALSE(Operator().IsNewItem("1001-1-022-F")) << "the server's list of new items replaces the local one";

    Operator().ResetNewItems(::item_enum::fashion);
    // ResetNewItems is not awaited, so the badge may still be there when it returns; the test runs
    // on until it has gone.
    RunUntil([&] { return !model->Notice().Exists(NoticeType::NewCoord); }, "the badge to go");
}

TEST_F(ModelOperatorTest, AReloadEndsAtItsFirstFailureAndCallsNothingWhenAllIsFresh)
{
    SignIn();
    Await(Operator().ReloadAsync());
    // This loss makes the items dirty and the currency below makes the wallet dirty, so the reload
    // has two loads to do.
    Operator().UpsertItem("8000-1-001-FO", -1, IslandNotice::No);
    Operator().AddCurrencyInLocal(10, 0, 0);
    const int balanceLoads = sandbox.CallCount(::billing::Billing::GetUserBillingAmount);
    // Items are loaded first, so refusing them shows that the reload stops there and never asks
    // for the balance.
    sandbox.Inject(::useritem::UserItemEntity::UserItemList, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_THROW(Await(Operator().ReloadAsync()), GrpcClientException);
    EXPECT_EQ(sandbox.CallCount(::billing::Billing::GetUserBillingAmount), balanceLoads);
    EXPECT_EQ(model->Own().HavingCount("8000-1-001-FO"), 4) << "the local loss stays until a load succeeds";

    // The refusal was spent on the first attempt. Both parts are still dirty, so the same call now
    // fetches what the failed one left undone.
    Await(Operator().ReloadAsync());
    EXPECT_EQ(model->Own().HavingCount("8000-1-001-FO"), 5) << "the server's stock, which the loss never reached";
    sandbox.ClearCalls();
    // Nothing is dirty after a reload that succeeded, so another one must not reach the server at
    // all.
    Await(Operator().ReloadAsync());
    EXPECT_TRUE(sandbox.Calls().empty());
}

TEST_F(ModelOperatorTest, NewMarksAreAskedByCategoryTypeAndClosetTab)
{
    // No sign-in is needed, since new marks are made locally with the help of the master data.
    Operator().UpsertItem("1001-1-010-F", 1, IslandNotice::No); // A hair style of two parts.
    Operator().UpsertItem("8000-1-004-FO", 1, IslandNotice::Yes);
    // The marks sit on the two parts of the style, so it is the ids of the parts that have to be
    // asked for.
    EXPECT_TRUE(Operator().IsNewItem("1001-1-011-F") && Operator().IsNewItem("1001-1-012-F"));
    EXPECT_FALSE(Operator().IsNewItem("8000-1-004-FO")) << "food is never marked new";
    // The hair is new but asked for no notice, and the food asked for one but is never new, so
    // neither raises the badge.
    EXPECT_FALSE(model->Notice().Exists(NoticeType::NewCoord));
    EXPECT_TRUE(Dressup::ExistsNewItem(Operator(), Dressup::MainCategory::HAIR));
    EXPECT_TRUE(Dressup::ExistsNewItem(Operator(), Dressup::MainCategory::ALL));
    EXPECT_FALSE(Dressup::ExistsNewItem(Operator(), Dressup::MainCategory::CLOTHES));
    EXPECT_FALSE(Dressup::ExistsNewItem(Operator(), Dressup::MainCategory::PERFUME));
    // An empty list of categories matches nothing; it does not stand for all of them.
    EXPECT_FALSE(Operator().ExistsNewItem(std::vector<::item_enum::ItemCategory>{}));
    EXPECT_TRUE(Operator().ExistsNewItem(::item_type_enum::BACK_HAIR));
}

TEST_F(ModelOperatorTest, NotificationSwitchesLiveInThePreferences)
{
    Await(Operator().LoadNotificationSettingAsync());
    EXPECT_FALSE(model->NotificationSetting().IsEnabled(PushType::HomPowerFull));
    Operator().UpdateNotificationSetting(PushType::HomPowerFull, true);
    Await(Operator().SaveNotificationSettingAsync());
    // The reset clears the switches held in memory, so the value checked next can only come from
    // the preferences.
    model->Reset();
    Await(Operator().LoadNotificationSettingAsync());
    EXPECT_TRUE(model->NotificationSetting().IsEnabled(PushType::HomPowerFull));

    // The text is well-formed JSON, but it names a switch that does not exist, and the whole entry
    // then counts as unreadable.
    prefs->SetString(LocalSaveKey::NotificationSettings, "{\"stringKeys\": [\"NoSuchSwitch\"], \"values\": [true]}");
    // The expected error is announced before the load that reports it.
    ExpectError("cannot be read");
    Await(Operator().LoadNotificationSettingAsync());
    EXPECT_FALSE(model->NotificationSetting().IsEnabled(PushType::HomPowerFull))
        << "unreadable switches are the defaults";
}

TEST_F(ModelOperatorTest, TheCreatureListIsFetchedPageByPage)
{
    // The slot count sets the size of a page: with one slot a page holds one creature, so two
    // creatures take exactly two requests.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Creatures>().set_max_slot_count(1); });
    Await(Operator().LoadAllPomletAsync());
    EXPECT_EQ(model->Account().PomletPropertyList().size(), 2);
    EXPECT_EQ(sandbox.Requests(::pomlet::Storage::GetPomletList).size(), 2);

    // Without the summary the slot count is unknown. The load goes on all the same and asks with a
    // limit of 200.
    sandbox.Inject(::pomlet::Storage::GetSummaryInfo, Sandbox::Fault::Refuse("Busy", "busy"));
    Await(Operator().LoadAllPomletAsync());
    EXPECT_EQ(sandbox.Requests(::pomlet::Storage::GetPomletList).back().list_param().limit(), 200);

    // One call passes before the refusal, so the first page arrives and the second fails. The
    // model must not be left with half a list.
    sandbox.Inject(::pomlet::Storage::GetPomletList, Sandbox::Fault::Refuse("Busy", "busy").After(1));
    EXPECT_THROW(Await(Operator().LoadAllPomletAsync()), GrpcClientException);
    EXPECT_EQ(model->Account().PomletPropertyList().size(), 2) << "a list cut short replaces nothing";
}

TEST_F(ModelOperatorTest, AFailedLoadFailsTheFirstLoadWhileTheOthersStillFillTheModel)
{
    // Two loads are refused at once; the caller still sees a single exception.
    sandbox.Inject(::wishlist::WishList::List, Sandbox::Fault::Refuse("Busy", "busy"));
    sandbox.Inject(::useritem::UserItemEntity::UserItemList, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_THROW(Await(Operator().InitializeLoadAsync()), GrpcClientException);
    // The failed task can end while other loads are still under way, so their results are waited
    // for instead of checked at once.
    RunUntil([&] { return model->Fashions().Coordinates().size() == 2 && model->Pot().GetLayouts(); });
    EXPECT_TRUE(model->Own().Dirty()) << "the items are fetched again by the next reload";
}

TEST_F(ModelOperatorTest, RepliesForTheAccountLeftBehindChangeNothing)
{
    // The reply is held back, which keeps the load open while the model is reset underneath it.
    sandbox.Inject(::fashion::Fashion::GetCoordinate, Sandbox::Fault::Hold());
    const Task<> load = Operator().InitializeLoadAsync();
    // The reset must come after the request has gone out, or there would be no late reply to
    // ignore.
    RunUntil([&] { return sandbox.CallCount(::fashion::Fashion::GetCoordinate) == 1; });
    model->Reset();
    sandbox.Release();
    // Only the end of the load matters here, so the test waits for IsDone and does not depend on
    // whether it succeeds.
    RunUntil([&] { return load.IsDone(); });
    EXPECT_TRUE(model->Fashions().Coordinates().empty());
    EXPECT_TRUE(model->Account().PomletPropertyList().empty());
}

TEST_F(ModelOperatorTest, AnOutfitIsSortedIntoItsListsAndAnUnknownItemStays)
{
    ::fashion::Coordinate coordinate;
    auto& wearing = *coordinate.mutable_wearing();
    // The list mixes ids that stay, ids that belong in another list, ids that are dropped and one
    // that the master data does not know. The lists filled below hold misplaced items too.
    for (const char* id : {"1001-1-031-F", "1001-1-037-F", "1001-1-030-F", "3001-1-001-P", "0-0-002-F", "9999-9-999-F"})
        wearing.add_accessories()->set_id(id);
    wearing.add_inners()->set_id("1001-1-031-F");
    wearing.add_inners()->set_id("1001-1-022-F");
    wearing.add_hair_accessories()->set_id("1001-1-032-F");
    wearing.add_skins()->set_id("1001-1-031-F");

    Operator().ValidateCoordinate(coordinate);
    const auto ids = [](const auto& list) {
        std::vector<std::string> result;
        for (const auto& item : list)
            result.push_back(item.id());
        return result;
    };
    // Entries that were in the right list keep their sequence, and those moved in from another
    // list follow: 1001-1-032-F comes from the hair accessories and lands behind the unknown item.
    EXPECT_EQ(ids(wearing.accessories()), (std::vector<std::string>{"1001-1-030-F", "9999-9-999-F", "1001-1-032-F"}));
    // The id went in through three lists and comes out twice, so moved entries are not merged into
    // one.
    EXPECT_EQ(ids(wearing.hair_accessories()), (std::vector<std::string>{"1001-1-031-F", "1001-1-031-F"}));
    EXPECT_EQ(ids(wearing.skins()), (std::vector<std::string>{"1001-1-037-F"}));
    EXPECT_EQ(ids(wearing.inners()), (std::vector<std::string>{"1001-1-022-F"}));

    // Checking an outfit that is already sorted must change nothing, not even the order. Comparing
    // the serialized bytes covers every list at once.
    const std::string once = coordinate.SerializeAsString();
    Operator().ValidateCoordinate(coordinate);
    EXPECT_EQ(coordinate.SerializeAsString(), once);
}

TEST_F(ModelOperatorTest, ASavedOutfitReachesTheServerAndTheModelAsTwoCopies)
{
    SignIn();
    ::fashion::CoordinateParameter request;
    *request.mutable_hom_coordinate() = *model->Fashions().Coordinates().front();
    // The request holds its own copy of the outfit, so editing it leaves the model untouched until
    // the server has accepted the save.
    request.mutable_hom_coordinate()->mutable_wearing()->mutable_tops()->set_id("0-0-000-F");
    Await(Operator().UpdateCoordinateRequestAsync(request).FirstAsync());
    const CoordinateList saved = model->Fashions().Coordinates();
    // A loaded outfit is one object in both places, but a saved one must be two, so that a change
    // to one does not show in the other.
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_EQ(saved[0]->wearing().tops().id(), "0-0-000-F");
    EXPECT_EQ(sandbox.State<::fashion::CoordinateBundle>().hom().wearing().tops().id(), "0-0-000-F");

    request.mutable_hom_coordinate()->mutable_wearing()->mutable_tops()->set_id("1002-1-023-F");
    EXPECT_THROW(Await(Operator().UpdateCoordinateRequestAsync(request).FirstAsync()), GrpcClientException)
        << "an item that the player does not hold";
    // The model still has the outfit of the last accepted save; the refused one left no trace.
    EXPECT_EQ(model->Fashions().Coordinates()[0]->wearing().tops().id(), "0-0-000-F");
}

TEST_F(ModelOperatorTest, NoticeRemovalsThatCrossAllReachTheServer)
{
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& notices = player.State<::notice::NoticeList>();
        notices.Clear(); // Without the beginners' course that a new player starts with.
        for (const char* key : {"giftbox", "friend", "visitor"})
            notices.add_notice_info_list()->set_key(key);
    });
    Await(Operator().LoadNoticeAsync());
    // This badge is added after the load and exists only in the local model; the server's list
    // does not contain it.
    Operator().AddNoticeKey(NoticeType::FruitCollection);
    ASSERT_TRUE(model->Notice().Exists(NoticeType::Friend));

    // The task is not awaited here, so the second removal starts while the first may still be
    // running.
    const Task<> first = Operator().RemoveNoticeKeys({NoticeType::Giftbox});
    // Unknown and Trade are not among the held notices. They must not keep the removal of Friend
    // in the same call from working.
    const Task<> second = Operator().RemoveNoticeKeys({NoticeType::Friend, NoticeType::Unknown, NoticeType::Trade});
    Await(WhenAll(first, second));
    EXPECT_FALSE(model->Notice().Exists(NoticeType::Giftbox));
    EXPECT_FALSE(model->Notice().Exists(NoticeType::Friend));
    EXPECT_TRUE(model->Notice().Exists(NoticeType::Visitor));
    // Three keys less the two removed leave one on the server, so neither removal undid the other.
    EXPECT_EQ(sandbox.State<::notice::NoticeList>().notice_info_list_size(), 1);

    const int removals = sandbox.CallCount(::notice::Notice::Remove);
    Await(Operator().RemoveNoticeKey(NoticeType::FruitCollection));
    EXPECT_FALSE(model->Notice().Exists(NoticeType::FruitCollection));
    EXPECT_EQ(sandbox.CallCount(::notice::Notice::Remove), removals) << "that badge lives on the device only";

    sandbox.Inject(::notice::Notice::Remove, Sandbox::Fault::Refuse("Busy", "busy"));
    // A refused removal does not throw; the badge simply stays, in line with the server's list.
    Await(Operator().RemoveNoticeKey(NoticeType::Visitor));
    EXPECT_TRUE(model->Notice().Exists(NoticeType::Visitor));
}

TEST_F(ModelOperatorTest, HidingACategoryHidesTheItemsToo)
{
    SignIn();
    // The hidden state is kept twice, on the owned item and as a flag in the wish list model, and
    // one call has to change both.
    Await(Operator().BulkRegistAsync(::wishlist::FASHION, {"1001-1-023-F"}));
    EXPECT_TRUE(model->Own().CheckHide("1001-1-023-F"));
    EXPECT_TRUE(model->Wishlist().GetPrivateProperty("1001-1-023-F")->Value());
    // Loading the list again replaces the local flags, so the next check reads what the server
    // stored.
    Await(Operator().LoadPrivateListAsync());
    EXPECT_TRUE(model->Wishlist().GetPrivateProperty("1001-1-023-F")->Value()) << "the server agrees";

    // Passing true shows the item again and passing false hides it. The wish list call below works
    // the other way round: there true sets the wish.
    Await(Operator().CheckPrivateListAsync("1001-1-023-F", true));
    EXPECT_FALSE(model->Own().CheckHide("1001-1-023-F"));
    EXPECT_FALSE(model->Wishlist().GetPrivateProperty("1001-1-023-F")->Value());

    Await(Operator().CheckWishListAsync("1002-1-024-F", true));
    EXPECT_TRUE(model->Wishlist().GetWishedProperty("1002-1-024-F")->Value());
    EXPECT_EQ(sandbox.Requests(::wishlist::WishList::List).back().mycode(), mycode);
}

TEST_F(ModelOperatorTest, WhatTheServerRefusesLeavesTheModelAsTheServerHasIt)
{
    SignIn();
    // A wish that fails tells its toggle the stored state again, and the caller hears why.
    const auto wished = model->Wishlist().GetWishedProperty("1002-1-024-F");
    int told = 0;
    // Subscribing delivers the current value at once; Skip(1) drops it, so only later messages are
    // counted.
    wished->Skip(1).Subscribe(this, [&](bool) { ++told; });
    std::string heard;
    sandbox.Inject(::wishlist::WishList::Regist, Sandbox::Fault::Refuse("Busy", "busy"));
    Await(Operator().CheckWishListAsync(
        "1002-1-024-F", true, {this, [&](const GrpcClientException& error) { heard = error.StatusMessage(); }}));
    EXPECT_FALSE(wished->Value());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(heard, "Busy");

    // An item is marked hidden only once the server has hidden it; a failure without a callback is quiet.
    sandbox.Inject(::wishlist::PrivateList::Regist, Sandbox::Fault::Refuse("Busy", "busy"));
    Await(Operator().CheckPrivateListAsync("1001-1-023-F", false));
    EXPECT_FALSE(model->Own().CheckHide("1001-1-023-F"));
    EXPECT_FALSE(model->Wishlist().GetPrivateProperty("1001-1-023-F")->Value());

    // A tutorial step that the server refuses is not taken.
    const auto step = model->Tutorial().Step();
    sandbox.Inject(::tutorial::Tutorial::UpdateTutorialInfo, Sandbox::Fault::Refuse("Busy", "busy"));
    // A refusal comes back as false and not as an exception, so the caller has to look at the
    // result.
    EXPECT_FALSE(Await(Operator().UpdateTutorialStepAsync(::tutorial_enum::TUTORIAL_FOOD)));
    EXPECT_EQ(model->Tutorial().Step(), step);
}

TEST_F(ModelOperatorTest, TheTutorialsNamesAndASavedIslandAreKept)
{
    SignIn();
    // One request sets three names, in the order player, creature, island.
    Await(Operator().UpdateProfileInfoAsyncForTutorial("Hana", "Mochi", "Cloud Isle").FirstAsync());
    EXPECT_EQ(model->Account().HomName().Value(), "Hana");
    EXPECT_EQ(model->Account().IslandName().Value(), "Cloud Isle");
    EXPECT_EQ(model->Account().GetMainPomletProperty()->Name(), "Mochi");
    EXPECT_EQ(sandbox.State<stored::Profile>().hom_name(), "Hana");

    ::island::IslandEquipItemInfo layout = *model->Pot().GetLayouts();
    // The layout is a copy, so taking off its last item leaves the 15 items of the model alone.
    layout.mutable_equip_items()->RemoveLast();
    const int saves = sandbox.CallCount(::island::Coordination::SaveIslandEquipItem);
    // Debug mode replaces only what GetLayouts shows; GetOriginLayouts keeps the saved layout with
    // its 15 items.
    Await(Operator().UpdatePotLayoutRequestAsync(layout, SaveMode::Debug).FirstAsync());
    EXPECT_EQ(sandbox.CallCount(::island::Coordination::SaveIslandEquipItem), saves) << "a debug layout stays here";
    EXPECT_EQ(model->Pot().GetOriginLayouts()->equip_items_size(), 15);
    // Without a mode the layout goes to the server, and the model then shows 14 items.
    Await(Operator().UpdatePotLayoutRequestAsync(layout).FirstAsync());
    EXPECT_EQ(model->Pot().GetLayouts()->equip_items_size(), 14);
    EXPECT_EQ(sandbox.State<::island::IslandEquipItemInfo>().equip_items_size(), 14);

    const auto pomletUid = model->Account().GetMainPomletProperty()->PomletUid();
    ::pomlet::PomletRemoveItemParameter removal;
    removal.set_item_id("2001-1-001-PF");
    removal.add_pomlet_uid_list(pomletUid);
    Await(Operator().UpdatePomlitRemoveItemRequestAsync(removal).FirstAsync());
    // The creatures are loaded again so that the check reads the state that the server stored.
    Await(Operator().LoadIslandPomletAsync());
    EXPECT_TRUE(model->Account().GetPomletProperty(pomletUid)->WearingItems().empty());
}

TEST_F(ModelOperatorTest, TheLoginBonusHistoryIsGroupedByTheDevicesMonth)
{
    // The zone is shared by the whole process, so it must be cleared again at the end of the test.
    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(9)));
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& history = player.State<::loginbonus::LogboHistoryReply>();
        const auto add = [&](DateTime time, const char* item) {
            auto& entry = *history.add_history();
            // The server keeps the time as Unix milliseconds in UTC; month and text are worked out
            // in the device's zone, here nine hours ahead.
            entry.set_get_time(time.UnixMilliseconds());
            entry.set_get_item_id(item);
            entry.set_get_item_count(1);
            entry.set_cell_tag("Day");
        };
        add(DateTime(2027, 5, 31, 16, 0, 0), "8000-1-001-FO"); // 1 June in Japan.
        add(DateTime(2027, 5, 30, 12, 5, 0), "8000-1-002-FO");
        // An id without master data is left out of the history, so June shows two records although
        // three entries fall into it.
        add(DateTime(2027, 6, 3, 1, 2, 0), "no-such-item");
        add(DateTime(2027, 6, 2, 23, 9, 0), "8000-1-003-FO");
    });
    const auto months = Await(Operator().LoadLoginBonusHistoryAsync());
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].Month, 6);
    ASSERT_EQ(months[0].RecordList.size(), 2);
    // 23:09 UTC on 2 June is 08:09 on 3 June at UTC+9. It stands before the entry of 1 June
    // because records run from newest to oldest, as the months do, whatever order the server
    // sends.
    EXPECT_EQ(months[0].RecordList[0].Time, "27/06/03 08:09");
    EXPECT_EQ(months[1].Month, 5);
    EXPECT_EQ(months[1].RecordList[0].Master->id(), "8000-1-002-FO");
    TimeZone::SetLocal(std::nullopt);
}

} // namespace
