#include "support/EngineTest.h"

#include "account/account.client.h"
#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/master/schedules/PackageShopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/network/Q7Interceptor.h"
#include "engine/net/RpcError.h"
#include "loginbonus/loginbonus.client.h"
#include "master/all_master.client.h"
#include "master/setting_master.pb.h"
#include "sale/shop/packageshop.client.h"
#include "sandbox/Server.h"

using namespace Verant::Pomlet;

namespace {

using namespace std::chrono_literals;

/// Sends every call at once, straight to the sandbox, as the pipeline does while its duplicate test is off.
class DirectNetwork final : public Object, public INetworkHandler {
public:
    explicit DirectNetwork(Q7Interceptor& invoker) : invoker(invoker) {}

    Ref<NetworkSession> Session() const override { return nullptr; }
    const std::string& CurrentServerName() const override { return name; }
    Task<MaintenanceStatus> CheckMaintenanceAsync() override { return CompletedTask(MaintenanceStatus::None); }
    void UpdateTimeAsync(Callback<> callback, NetworkErrorCallback, IsAuth) override { callback(); }

    int sent = 0;

private:
    void Start(const UnaryRequest& request, TokenCheck) override
    {
        ++sent;
        Send(request).Forget();
    }

    Task<> Send(UnaryRequest request)
    {
        try {
            const Ref<RpcMessage> reply = co_await request.serverRpc.Start(invoker)->Read();
            request.callback(reply);
        } catch (const RpcError& error) {
            request.errorCallback(GrpcClientException(error));
        }
    }

    Q7Interceptor& invoker;
    std::string name = "sandbox";
};

class MasterHandlerTest : public EngineTest {
protected:
    MasterHandlerTest()
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        ::account::AccountClient accounts(invoker);
        ::account::SignInRequest request;
        request.set_uid(Await(accounts.NoAuthSignUp({}).Response())->uid());
        invoker.SetAccessToken(Await(accounts.NoAuthSignIn(request).Response())->access_token());
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    void Reload(bool force) { Await(masters->ReloadAllAsync(force)); }

    void Later(std::chrono::milliseconds span)
    {
        sandbox.AdvanceClock(span);
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    Sandbox::Server sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    Ref<DirectNetwork> network = Make<DirectNetwork>(invoker);
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
};

} // namespace

TEST_F(MasterHandlerTest, TheSampleWorldLoadsWholeAndStaysFreshUntilItAges)
{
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
    EXPECT_EQ(masters->Pomlet().Pomlets().size(), 5);
    EXPECT_EQ(masters->Tree().GetByFruitId("6000-1-001-FR")->tree_id(), "3000-1-001-P");
    EXPECT_EQ(masters->Setting().HpSetting().recovery_sec(), 60);

    // Every table that decides on a bulk call has rows, so a reload soon after sends nothing.
    Later(5min);
    Reload(false);
    EXPECT_EQ(network->sent, 3);

    Later(6min);
    Reload(false);
    EXPECT_EQ(sandbox.CallCount(::master::AllMaster::GetAllMasterData), 2);
    const auto second = sandbox.Requests(::master::AllMaster::GetAllMasterData).back();
    EXPECT_EQ(second.item_master_checksum(), masters->Item().Checksum());
    EXPECT_NE(second.item_master_checksum(), "");
    EXPECT_EQ(second.mst_zodovodi_level_req().client_hash_string(), masters->ZodOvodiLevel().Checksum());
    EXPECT_EQ(second.mst_zodovodi_item_req().client_hash_string(), masters->ZodOvodiItem().Checksum());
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
    EXPECT_EQ(network->sent, 6);
}

TEST_F(MasterHandlerTest, AFailedBulkCallChangesNoTableButTheOtherLoadsStillApply)
{
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_THROW(Reload(true), GrpcClientException);
    RunUntil([&] { return !masters->PackageShop().Dirty() && !masters->LoginBonus().Dirty(); });
    EXPECT_TRUE(masters->Item().Dirty());
    EXPECT_EQ(masters->Item().Checksum(), "");
}

TEST_F(MasterHandlerTest, AMissingPartLeavesItsTableAsItWas)
{
    Reload(true);
    const std::string treeVersion = masters->Tree().Checksum();
    Later(11min);
    ::master::AllMasterData withoutTrees;
    withoutTrees.mutable_item_master();
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Reply(withoutTrees));
    Reload(false);
    EXPECT_EQ(masters->Tree().Checksum(), treeVersion);
    EXPECT_TRUE(masters->Tree().Dirty()) << "it was not renewed";
    EXPECT_FALSE(masters->Item().Dirty());
}
