#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/items/UserItemModel.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "item/item.pb.h"
#include "master/all_master.pb.h"
#include "support/Figure.h"

using namespace Verant::Pomlet;

namespace {

constexpr int ManyItems = 20'000;
constexpr int FewItems = 200;

std::string ItemId(int number)
{
    return Format("{0}-1-{1:03}-F", 1000 + number / 1000, number % 1000);
}

/// A player who owns `count` avatar items, with an item master that knows them all.
struct Player {
    explicit Player(int count)
    {
        const auto reply = MakeShared<::master::AllMasterData>();
        auto& items = *reply->mutable_item_master();
        items.set_checksum("catalogue");
        std::vector<::item::UserItem> owned;
        for (int number = 0; number < count; ++number) {
            auto& row = *items.add_item_list();
            row.set_id(ItemId(number));
            row.set_category(::item_enum::fashion);
            row.set_type(::item_type_enum::TOPS);
            auto& item = owned.emplace_back();
            item.set_id(row.id());
            item.set_stock(1);
        }
        masters->UpdateMaster(reply);
        model->Reset();
        model->OwnItemInternal().UpdateOwnItems(::item_enum::fashion, owned);
        bought = ItemId(count / 2);
    }

    /// One more of an item in the middle of the list, as after a purchase. It is the same gain each time, so that the
    /// figure shows what owning many items costs a gain, rather than how well the caches hold them all.
    void Gain() { benchmark::DoNotOptimize(model->Operator().UpsertItem(bought, 1, IslandNotice::Yes)); }

    Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<UserModel> model = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("bench"));
    std::string bought;
};

} // namespace

FIGURE("item-gain", 2)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
    Player many(ManyItems);
    Player few(FewItems);
    return Bench::Ratio([&] { many.Gain(); }, [&] { few.Gain(); }, {.threadTime = true});
}
