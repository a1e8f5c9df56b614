/*
 * Feeds hand-written replies to single master repositories and checks the rows, ages and lookups
 * that result. Replies are written in protobuf text format and handed to UpdateMaster, with no
 * network in between. For the versioned tables a blank version means that nothing changed, and a
 * new version replaces the rows. Freshness and periods are judged by the server clock, which the
 * tests set by hand. The tables disagree on whether the first and last instants of a period count,
 * and many cases sit exactly on such an instant.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"
#include "app/master/items/ItemMasterExtention.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/schedules/GachaAnnouncePopupMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/master/schedules/PackageShopMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "engine/core/FrameLoop.h"
#include "loginbonus/loginbonus.pb.h"
#include "master/all_master.pb.h"
#include "sale/message/commonshop.pb.h"

#include <google/protobuf/text_format.h>

using namespace Verant::Pomlet;

namespace {

constexpr std::int64_t Minute = 60'000;
// In milliseconds this is 1777636800000, the number that the reply texts below spell out because
// they cannot use the constant. The other number they use often, 1777640400000, is one hour later.
const std::int64_t Noon = DateTime(2026, 5, 1, 12, 0).UnixMilliseconds();

// Builds a reply from protobuf text. Text that does not parse marks the test as failed and is
// printed, but the message is still returned, so the checks that follow may fail as well.
template<typename T>
Ref<const T> Reply(const std::string& text)
{
    auto message = MakeShared<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

// Sets the server clock to noon before a test body runs, so that a table updated at the start of a
// test has a known age and the periods in the replies have a known position.
class MasterRepositoryTest : public EngineTest {
protected:
    MasterRepositoryTest() { TimeUtility::UpdateServerTime(Noon); }

    /// Moves the server clock on without frames, so that nothing else runs.
    static void At(std::int64_t time) { TimeUtility::UpdateServerTime(time); }
};

// Reduces rows to their ids in the order given, so that one comparison checks both the selection
// and the sorting.
std::vector<std::string> Ids(const MasterRows<::master::ClientVoxHotelRoomTypeMaster>& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row->id());
    return ids;
}

} // namespace

TEST_F(MasterRepositoryTest, AReplyWithoutAVersionKeepsTheRowsAndOnlyRenewsTheirAge)
{
    const auto items = Make<ItemMasterRepository>();
    EXPECT_TRUE(items->Dirty());
    // The blank version decides, not the rows: the row sent along with it is ignored.
    items->UpdateMaster(Reply<::master::ClientItemMstReply>(R"(checksum: "" item_list { id: "a" })"));
    EXPECT_TRUE(items->Dirty()) << "an empty table stays empty, and so dirty";

    // Three rows with two keys leave two entries, a and b.
    items->UpdateMaster(Reply<::master::ClientItemMstReply>(
        R"(checksum: "v1" item_list { id: "a" name: "old" } item_list { id: "a" name: "new" } item_list { id: "b" })"));
    const auto kept = items->GetOrDefault("a");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name(), "new") << "the later of two rows with one key wins";
    EXPECT_EQ(items->Settings().size(), 2);

    // The limit is inclusive: at exactly ten minutes the table is still fresh, and one millisecond
    // later it is stale.
    At(Noon + 10 * Minute);
    EXPECT_FALSE(items->Dirty());
    At(Noon + 10 * Minute + 1);
    EXPECT_TRUE(items->Dirty());

    // Renews the age from the present moment, while the version v1 and the rows stay and z is not
    // taken in.
    items->UpdateMaster(Reply<::master::ClientItemMstReply>(R"(checksum: "" item_list { id: "z" })"));
    EXPECT_FALSE(items->Dirty());
    EXPECT_EQ(items->Checksum(), "v1");
    EXPECT_FALSE(items->GetOrDefault("z"));

    items->Clear();
    EXPECT_EQ(items->Checksum(), "");
    EXPECT_FALSE(items->GetOrDefault("a"));
    EXPECT_EQ(kept->name(), "new") << "a row that a reader holds outlives its table";
}

TEST_F(MasterRepositoryTest, ItemsFindTheirSetAndCategory)
{
    const auto items = Make<ItemMasterRepository>();
    // Sets name their members, and the lookup runs the other way, from a member to its set. The
    // item "back" is claimed by both sets, while "set1" is a member of none.
    items->UpdateMaster(Reply<::master::ClientItemMstReply>(R"(checksum: "1"
        item_list { id: "set1" category: fashion set_item_ids: "front" set_item_ids: "back" }
        item_list { id: "front" category: fashion }
        item_list { id: "set2" category: island set_item_ids: "back" })"));
    EXPECT_EQ(items->GetCategory("nothing"), ::item_enum::item_category_none);
    EXPECT_EQ(items->GetCategory("set2"), ::item_enum::island);
    EXPECT_EQ(items->SetItemGetOrDefault("front")->id(), "set1");
    EXPECT_EQ(items->SetItemGetOrDefault("back")->id(), "set2") << "the later set wins";
    EXPECT_FALSE(items->SetItemGetOrDefault("set1"));
    // These are set1 and front. The category of a set's member does not follow the set, and set2
    // is an island item.
    EXPECT_EQ(items->GetCategories(::item_enum::fashion).size(), 2);

    ::master::ClientItemMst row;
    row.set_name("ケージ");
    row.set_category(::item_enum::function);
    // The category picks the form: a function item shows its name and a plus sign, currency puts
    // the count before the name, and fashion shows the count without a name.
    EXPECT_EQ(ItemMasterExtention::ToSimpleCountString(row, 3), "ケージ +3");
    row.set_name("dd");
    row.set_category(::item_enum::currency);
    EXPECT_EQ(ItemMasterExtention::ToDetailCountString(row, 3), "3dd");
    row.set_category(::item_enum::fashion);
    EXPECT_EQ(ItemMasterExtention::ToSimpleCountString(row, 3), "×3");
    EXPECT_EQ(ItemMasterExtention::ToDetailCountString(row, 3), "3");
}

TEST_F(MasterRepositoryTest, TreesAreInCatalogueOrderAndFoundByFruit)
{
    const auto trees = Make<TreeMasterRepository>();
    // The row for t1 comes twice, and the later one replaces fruit, number and badge together.
    // That leaves t2 as the one tree that bears f.
    trees->UpdateMaster(Reply<::master::TreeMasterList>(R"(checksum: "1"
        list { tree_id: "t2" fruit_id: "f" number: 2 }
        list { tree_id: "t1" fruit_id: "f" number: 1 badge_id: "first" }
        list { tree_id: "t1" fruit_id: "g" number: 3 badge_id: "second" })"));
    EXPECT_EQ(trees->GetByFruitId("f")->tree_id(), "t2") << "t1 now bears g";
    EXPECT_EQ(trees->GetOrDefault("t1")->badge_id(), "second");
    // The tree t1 still leads the list, although the row now in force for it has number 3 and t2
    // has number 2.
    EXPECT_EQ(trees->Settings().front()->tree_id(), "t1");
    EXPECT_FALSE(trees->GetByFruitId("none"));

    // A new version without rows is a real change, unlike a blank version: the table is emptied
    // and takes version 2. Being empty, it is dirty at once.
    trees->UpdateMaster(Reply<::master::TreeMasterList>(R"(checksum: "2")"));
    EXPECT_TRUE(trees->Dirty());
    EXPECT_EQ(trees->Checksum(), "2");
}

TEST_F(MasterRepositoryTest, TrickTablesHaveTheirOwnEmptyAnswers)
{
    const auto levels = Make<ZodOvodiLevelMasterRepository>();
    // This table reads its version from server_hash_string. Several rows may share one level, as b
    // and d do here.
    levels->UpdateMaster(Reply<::master::GetMstZodovodiLevelListReply>(R"(server_hash_string: "h"
        mst_zodovodi_level_list { mst_zodovodi_level_id: "a" hom_level: 10 }
        mst_zodovodi_level_list { mst_zodovodi_level_id: "b" hom_level: 1 }
        mst_zodovodi_level_list { mst_zodovodi_level_id: "c" hom_level: 5 }
        mst_zodovodi_level_list { mst_zodovodi_level_id: "d" hom_level: 1 })"));
    // Each level is named once and in ascending order: 10, 1, 5, 1 become 1, 5, 10.
    EXPECT_EQ(levels->GetLevels(), (std::vector{1, 5, 10}));
    EXPECT_EQ(levels->GetOrDefault(1).size(), 2);
    EXPECT_TRUE(levels->GetOrDefault(2).empty());
    // A blank hash follows the same rule as a blank checksum, so all four rows remain.
    levels->UpdateMaster(Reply<::master::GetMstZodovodiLevelListReply>(R"(server_hash_string: "")"));
    EXPECT_EQ(levels->ZodOvodiLevels().size(), 4);

    const auto items = Make<ZodOvodiItemMasterRepository>();
    items->UpdateMaster(Reply<::master::GetMstZodovodiItemListReply>(
        R"(server_hash_string: "h" mst_zodovodi_item_list { mst_zodovodi_item_id: "i" spell_id: "s" })"));
    EXPECT_EQ(items->GetOrDefault("i"), "s");
    // The lookup returns the spell's id itself, so an unknown item gives an empty string and not a
    // null row.
    EXPECT_EQ(items->GetOrDefault("unknown"), "");
}

TEST_F(MasterRepositoryTest, SettingsThatTheServerLeftOutHaveDefaults)
{
    const auto settings = Make<SettingMasterRepository>();
    EXPECT_EQ(settings->HpSetting().recovery_sec(), 0) << "readable before the first load";
    EXPECT_TRUE(settings->Dirty());
    // The reply has no gacha or HP section, and the getters for those answer with zeros instead of
    // failing.
    settings->UpdateMaster(Reply<::master::ClientSettingMstReply>(R"(checksum: "s"
        quest_setting { start_lv: 5 mission_start_time: 1777636800000 }
        event_skin_setting { start_time: 1777636800000 end_time: 1777640400000 island_bgm: "bgm_event" }
        recycle_setting { item_price_list { item_id: "a" price: 7 } rarity_price_list { rarity: RARE price: 3 } }
        feature_settings { pomlet_level_cover_until: 1777640400000 })"));
    EXPECT_FALSE(settings->Dirty());
    EXPECT_EQ(settings->Gacha().VereraPrice, 0);
    EXPECT_EQ(settings->HpSetting().gauge_lv1_border(), 0);
    EXPECT_EQ(settings->Quest().OpenLevel, 5);
    // The clock stands at noon, which is exactly mission_start_time, so this start is inclusive.
    EXPECT_TRUE(settings->Quest().EnableMission()) << "from its very millisecond";

    // The skin's start is the same instant as the mission's, yet it does not count until a
    // millisecond has passed.
    EXPECT_FALSE(settings->Skin().InPeriod()) << "the start is excluded";
    EXPECT_EQ(settings->Skin().CurrentPotBgmPath(), "bgm_main");
    At(Noon + 1);
    EXPECT_EQ(settings->Skin().CurrentPotBgmPath(), "bgm_event");
    // The event names no water effect, so the usual path is returned even while the event runs.
    EXPECT_EQ(settings->Skin().CurrentWaterEffectPath(), "Effect/wataringEFF");
    // The cover lasts until one hour after noon. The feature is off at one millisecond past noon
    // and on at one millisecond past the hour.
    EXPECT_FALSE(settings->EnablePomletLevel());
    At(Noon + 60 * Minute + 1);
    EXPECT_TRUE(settings->EnablePomletLevel());

    ::master::ClientItemMst item;
    item.set_id("a");
    item.set_rarity(::item_enum::RARE);
    // A price for the item itself goes before the price of its rarity: item a is rare, which would
    // give 3, but its own entry gives 7. Item b has no entry and falls back to 3, and a normal
    // item matches neither list and gives 0.
    EXPECT_EQ(settings->GetRecyclePrice(item), 7);
    item.set_id("b");
    EXPECT_EQ(settings->GetRecyclePrice(item), 3);
    item.set_rarity(::item_enum::NORMAL);
    EXPECT_EQ(settings->GetRecyclePrice(item), 0);

    settings->UpdateMaster(Reply<::master::ClientSettingMstReply>(R"(checksum: "")"));
    EXPECT_EQ(settings->Quest().OpenLevel, 5);
    settings->Clear();
    EXPECT_TRUE(settings->Dirty());
    EXPECT_EQ(settings->Quest().OpenLevel, 0);
}

TEST_F(MasterRepositoryTest, ScheduledTablesKeepTheirOwnPeriodRules)
{
    const auto seasonal = Make<SeasonalMasterRepository>();
    EXPECT_FALSE(seasonal->GetSeasonalSetting("Setting"));
    // Both schedules are in force, but the first has no feature of the wanted name. The search
    // must therefore go on past a running schedule that does not match.
    seasonal->UpdateMaster(Reply<::master::ClientSeasonalMstReply>(R"(checksum: "1"
        schedule_list { term { start_time: 0 end_time: 1777636800000 } feat_list { feat_type_str: "Other" } }
        schedule_list { term { start_time: 0 end_time: 1777636800000 }
                        feat_list { feat_type_str: "Setting" replace_list { tag: "found" } } })"));
    const auto found = seasonal->GetSeasonalSetting("Setting");
    ASSERT_TRUE(found) << "a schedule that ends now is still in force";
    EXPECT_EQ(found->replace_list(0).tag(), "found");
    // Feature names are compared with regard to case.
    EXPECT_FALSE(seasonal->GetSeasonalSetting("setting"));

    const auto telop = Make<TelopMasterRepository>();
    // Start and end are optional here, and zero means no limit. At noon the line that ends at noon
    // is gone and the one that starts at noon is shown, which leaves two.
    telop->UpdateMaster(Reply<::master::ClientTelopMasterData>(R"(checksum: "1"
        personal_category_data_list { category: HUMOR telop_list { text: "personal" } }
        personal_category_data_list { category: VOX_ITEM_SHOP_FREEBIE_NOT_RECEIVED }
        category_data_list { category: HUMOR telop_list { text: "always" }
                             telop_list { text: "ended" end_at: 1777636800000 }
                             telop_list { text: "started" start_at: 1777636800000 } })"));
    // The category alone raises this flag; it needs no lines of its own.
    EXPECT_TRUE(telop->NotReceivedVoxFreeItem());
    const auto shown = telop->GetTelopList(::telop_enum::HUMOR);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->text(), "always");
    EXPECT_EQ(shown[1]->text(), "started");
    EXPECT_TRUE(telop->GetTelopList(::telop_enum::GP_INFO).empty());
    // The blank version keeps the general lines, but the personal part is taken from each reply.
    // This one has none, so the flag falls.
    telop->UpdateMaster(Reply<::master::ClientTelopMasterData>(R"(checksum: "")"));
    EXPECT_FALSE(telop->NotReceivedVoxFreeItem());
    EXPECT_EQ(telop->GetTelopList(::telop_enum::HUMOR).size(), 2);

    const auto popups = Make<GachaAnnouncePopupMasterRepository>();
    // The end is inclusive here, so "open" still shows at its last instant. A missing end means
    // that the popup is not shown, the opposite of the rule for telop lines.
    popups->UpdateMaster(Reply<::master::ClientGachaPopupMaster>(
        R"(checksum: "1" list { id: "open" start_at: 1 end_at: 1777636800000 } list { id: "never" start_at: 1 })"));
    ASSERT_EQ(popups->GetPopupMasters().size(), 1);
    EXPECT_EQ(popups->GetPopupMasters()[0]->id(), "open");

    const auto shops = Make<PackageShopMasterRepository>();
    EXPECT_TRUE(shops->GetPackageShopMaster().empty());
    // A shop opens after open_at, not at it, so "now" is left out at noon. A shop without an end
    // counts as open.
    shops->UpdateMaster(Reply<::message::OpenCommonShopInfoReply>(
        R"(open_shops { shop_id: "now" open_at: 1777636800000 } open_shops { shop_id: "open" open_at: 1 })"));
    ASSERT_EQ(shops->GetPackageShopMaster().size(), 1);
    EXPECT_EQ(shops->GetPackageShopMaster()[0]->shop_id(), "open");
    EXPECT_FALSE(shops->Dirty());
    // Makes the table stale at the very instant at which it was fresh, without waiting for its
    // age.
    shops->SetDirty();
    EXPECT_TRUE(shops->Dirty());
}

TEST_F(MasterRepositoryTest, LoginBonusesGoStaleAtTheDevicesMidnight)
{
    // One minute after this is 00:00 on 2 May. So short a step is well within ten minutes, so it
    // is the change of day that makes the table stale.
    const std::int64_t lateEvening = DateTime(2026, 5, 1, 23, 59).UnixMilliseconds();
    At(lateEvening);
    const auto bonuses = Make<LoginBonusMasterRepository>();
    bonuses->UpdateMaster(Reply<::loginbonus::MasterLogboInfoReply>(""));
    EXPECT_FALSE(bonuses->Dirty()) << "an empty list counts as loaded";
    At(lateEvening + Minute);
    EXPECT_TRUE(bonuses->Dirty());
}

TEST_F(MasterRepositoryTest, HotelRoomsAreNumberedByThePermanentOnesOnOffer)
{
    const auto rooms = Make<VoxHotelRoomTypeMasterRepository>();
    // At noon "ended" has just expired, since its end is exclusive, and "later" starts one
    // millisecond from now. Four rooms remain on offer, sorted by order.
    rooms->UpdateMaster(Reply<::master::ClientVoxHotelRoomTypeMasterData>(R"(checksum: "1"
        list { id: "first-limited" order: 0 end_at: 1777640400000 }
        list { id: "B" order: 3 }
        list { id: "A" order: 1 }
        list { id: "L" order: 2 end_at: 1777640400000 }
        list { id: "ended" order: 4 end_at: 1777636800000 }
        list { id: "later" order: 5 start_at: 1777636800001 })"));
    EXPECT_EQ(Ids(rooms->GetValidRoomTypeMasters()), (std::vector<std::string>{"first-limited", "A", "L", "B"}));
    // A number counts the rooms on offer without an end date, up to the room's own order. No such
    // room comes before "first-limited", so it gets 0. A gets 1, L shares that 1 because it is
    // limited itself, and B gets 2.
    EXPECT_EQ(rooms->GetRoomNo("first-limited"), 0);
    EXPECT_EQ(rooms->GetRoomNo("A"), 1);
    EXPECT_EQ(rooms->GetRoomNo("L"), 1);
    EXPECT_EQ(rooms->GetRoomNo("B"), 2);
    // A room no longer on offer still gets a number, here from A and B, which come before it.
    EXPECT_EQ(rooms->GetRoomNo("ended"), 2);
    EXPECT_EQ(rooms->RoomTypeMasters().size(), 6);

    const auto music = Make<VoxHotelBgmMasterRepository>();
    // Rows are keyed by item_id, not by id. Row 3 therefore replaces row 2 and makes song-b a
    // limited piece, which leaves song-a as the one permanent piece to count.
    music->UpdateMaster(Reply<::master::ClientVoxHotelBgmMasterData>(R"(checksum: "1"
        list { id: "1" item_id: "song-a" order: 1 }
        list { id: "2" item_id: "song-b" order: 2 }
        list { id: "3" item_id: "song-b" order: 3 end_at: 1777640400000 })"));
    EXPECT_EQ(music->GetBgmNo("song-a"), 1);
    EXPECT_EQ(music->GetBgmNo("2"), 1) << "an id is no music's item, so it counts all";
    ASSERT_TRUE(music->GetOrDefault("song-b")) << "a stay names its music by the item";
    EXPECT_EQ(music->GetOrDefault("song-b")->id(), "3") << "the later of two rows of one item wins";
    EXPECT_FALSE(music->GetOrDefault("1"));
    EXPECT_EQ(music->BgmMasters().size(), 2);
}
