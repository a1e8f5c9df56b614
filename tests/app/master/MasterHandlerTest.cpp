/*
 * Drives the loader of all master tables against a sandbox server and checks what it asks for,
 * what it keeps and when it asks again. A reload makes three calls: one bulk call for most tables,
 * one for login bonuses and one for package shops. The bulk request carries the version held of
 * each table, and the server answers a known version with a blank one, which leaves the rows
 * alone. Tests move the clock to age the tables, then compare call counts and recorded requests.
 * Faults injected into the sandbox refuse, hold or replace the bulk reply.
 */
#include "support/game/SignedInTest.h"

#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/master/schedules/PackageShopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "loginbonus/loginbonus.client.h"
#include "master/all_master.client.h"
#include "master/setting_master.pb.h"
#include "sale/shop/packageshop.client.h"

#include <map>

using namespace Verant::Pomlet;

namespace {

using namespace std::chrono_literals;

class MasterHandlerTest : public SignedInTest {
protected:
    // Waits until the whole load has ended, and a failure inside it is thrown on to the caller. A
    // test that needs a load still under way has to call ReloadAllAsync itself.
    void Reload(bool force) { Await(masters->ReloadAllAsync(force)); }

    // The fixture is built anew for each test, so every test starts with empty tables and blank
    // versions.
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
};

/// The version that each table of a bulk message names, by the table's field.
std::map<std::string, std::string> VersionsOf(const google::protobuf::Message& message)
{
    std::map<std::string, std::string> versions;
    const auto* reflection = message.GetReflection();
    for (int index = 0; index < message.GetDescriptor()->field_count(); ++index) {
        const auto* field = message.GetDescriptor()->field(index);
        // A string field directly in the message is itself the version, as item_master_checksum is
        // in a request. Any other field is taken to be a single nested message, because GetMessage
        // accepts no scalar or repeated field.
        if (field->type() == google::protobuf::FieldDescriptor::TYPE_STRING) {
            versions[field->name()] = reflection->GetString(message, field);
            continue;
        }
        // For a part that is not set, reflection returns the default instance, so its version
        // reads as blank instead of failing.
        const auto& table = reflection->GetMessage(message, field);
        // Parts differ in the name of their version field: a request part has client_hash_string,
        // a reply part checksum or server_hash_string. A part with none of the three gets no entry
        // in the map.
        for (const char* name : {"checksum", "server_hash_string", "client_hash_string"}) {
            if (const auto* version = table.GetDescriptor()->FindFieldByName(name))
                versions[field->name()] = table.GetReflection()->GetString(table, version);
        }
    }
    return versions;
}

} // namespace

TEST_F(MasterHandlerTest, EveryTableNamesItsOwnVersion)
{
    // The settings carry the hidden shop's schedule, which moves at the device's midnight.
    SetTime(DateTime(2026, 6, 15, 12));
    Reload(true);
    // Tables stay fresh for ten minutes, so after eleven the unforced reload below does send a
    // bulk request, this time with the versions from the first load.
    Later(11min);
    Reload(false);
    const auto request = sandbox.Requests(::master::AllMaster::GetAllMasterData).back();
    for (const auto& [table, version] : VersionsOf(request))
        EXPECT_NE(version, "") << table;

    // Asked again with those versions, the server has nothing new for any table.
    const auto reply = Await(::master::AllMasterClient(invoker).GetAllMasterData(request).Response());
    for (const auto& [table, version] : VersionsOf(*reply))
        EXPECT_EQ(version, "") << table;

    // Clearing drops the versions along with the rows. If a version survived, the server would
    // report nothing new and the table would stay empty.
    masters->Clear();
    Reload(false);
    for (const auto& [table, version] : VersionsOf(sandbox.Requests(::master::AllMaster::GetAllMasterData).back()))
        EXPECT_EQ(version, "") << table;
}

TEST_F(MasterHandlerTest, TheSampleWorldLoadsWholeAndStaysFreshUntilItAges)
{
    SetTime(DateTime(2026, 6, 15, 12));
    Reload(false);
    EXPECT_EQ(sandbox.CallCount(::master::AllMaster::GetAllMasterData), 1);
    EXPECT_EQ(sandbox.CallCount(::loginbonus::Loginbonus::GetCommonMasterLogboInfo), 1);
    EXPECT_EQ(sandbox.CallCount(::shop::PackageShop::GetOpenPackageShops), 1);
    const auto first = sandbox.Requests(::master::AllMaster::GetAllMasterData).back();
    EXPECT_EQ(first.item_master_checksum(), "");
    EXPECT_EQ(first.mst_zodovodi_level_req().client_hash_string(), "");
    EXPECT_EQ(first.mst_zodovodi_explan_req().lang_code(), "ja");

    const auto apple = masters->Item().GetOrDefault("8000-1-001-FO");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->name(), "Apple") << "in the language of the account";
    EXPECT_EQ(masters->Pomlet().Pomlets().size(), 7) << "six to raise and the park's shared pet";
    EXPECT_EQ(masters->Tree().GetByFruitId("6000-1-001-FR")->tree_id(), "3000-1-001-P");
    EXPECT_EQ(masters->Setting().HpSetting().recovery_sec(), 60);

    // Every table that decides on a bulk call has rows, so a reload soon after sends nothing.
    Later(5min);
    Reload(false);
    // Still the three calls of the first load, one to each service, since five minutes is within
    // the age limit.
    EXPECT_EQ(network->sent, 3);

    // Five and six minutes make eleven since the load, which is past the limit.
    Later(6min);
    Reload(false);
    EXPECT_EQ(sandbox.CallCount(::master::AllMaster::GetAllMasterData), 2);
    const auto second = sandbox.Requests(::master::AllMaster::GetAllMasterData).back();
    EXPECT_EQ(second.item_master_checksum(), masters->Item().Checksum());
    EXPECT_NE(second.item_master_checksum(), "");
    EXPECT_EQ(second.mst_zodovodi_level_req().client_hash_string(), masters->ZodOvodiLevel().Checksum());
    EXPECT_EQ(second.mst_zodovodi_item_req().client_hash_string(), masters->ZodOvodiItem().Checksum());
    // Compares addresses, not contents. The test still holds the first row, so a rebuilt row could
    // not turn up at the same address.
    EXPECT_EQ(masters->Item().GetOrDefault("8000-1-001-FO").Get(), apple.Get())
        << "an unchanged table keeps its very rows";
    EXPECT_FALSE(masters->Item().Dirty());

    masters->Clear();
    EXPECT_FALSE(masters->Item().GetOrDefault("8000-1-001-FO"));
    Reload(false);
    EXPECT_EQ(sandbox.Requests(::master::AllMaster::GetAllMasterData).back().item_master_checksum(), "");
    EXPECT_TRUE(masters->Item().GetOrDefault("8000-1-001-FO"));
}

TEST_F(MasterHandlerTest, AForcedReloadCallsEvenWhenEverythingIsFresh)
{
    Reload(true);
    Reload(true);
    // Two forced reloads of three calls each.
    EXPECT_EQ(network->sent, 6);
}

TEST_F(MasterHandlerTest, AFailedBulkCallChangesNoTableButTheOtherLoadsStillApply)
{
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_THROW(Reload(true), GrpcClientException);
    // The refusal can reach the caller before the other two loads have finished, so the frames run
    // on until both have applied their replies.
    RunUntil([&] { return !masters->PackageShop().Dirty() && !masters->LoginBonus().Dirty(); });
    EXPECT_TRUE(masters->Item().Dirty());
    EXPECT_EQ(masters->Item().Checksum(), "");
}

// A load that a return to the title left under way answers once the tables are empty and the server clock is
// forgotten: the tables stay empty rather than hold a version without its rows, and the next sign-in fills them whole.
TEST_F(MasterHandlerTest, AReplyThatComesAfterTheTablesWereEmptiedIsLeftAlone)
{
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Hold());
    // The task is kept rather than awaited, because it cannot end while the reply is held.
    const Task<> cutShort = masters->ReloadAllAsync(true);
    // The request must have left before the tables are cleared, or the reply would not belong to
    // the time before.
    RunUntil([&] { return sandbox.CallCount(::master::AllMaster::GetAllMasterData) == 1; });
    masters->Clear();
    TimeUtility::Reset();
    sandbox.Release();
    // The late reply must also end without an exception, although the server clock is unset at
    // this point.
    Await(cutShort);
    EXPECT_EQ(masters->Item().Checksum(), "");

    // Stands in for the next sign-in, which gives the clock its time back before anything is
    // loaded.
    TimeUtility::UpdateServerTime(sandbox.Now());
    Reload(true);
    EXPECT_TRUE(masters->Item().GetOrDefault("8000-1-001-FO")) << "the apple is known again";
    EXPECT_FALSE(masters->PackageShop().Dirty());
}

TEST_F(MasterHandlerTest, AMissingPartLeavesItsTableAsItWas)
{
    SetTime(DateTime(2026, 6, 15, 12));
    Reload(true);
    const std::string treeVersion = masters->Tree().Checksum();
    Later(11min);
    ::master::AllMasterData withoutTrees;
    // Touching the part marks it as present, with a blank checksum. Items therefore count as
    // unchanged and renewed, while the tree part is absent altogether, so trees keep both their
    // version and their old age.
    withoutTrees.mutable_item_master();
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Reply(withoutTrees));
    Reload(false);
    EXPECT_EQ(masters->Tree().Checksum(), treeVersion);
    EXPECT_TRUE(masters->Tree().Dirty()) << "it was not renewed";
    EXPECT_FALSE(masters->Item().Dirty());
}
