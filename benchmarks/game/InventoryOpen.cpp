/*
 * Times opening and closing a player's belongings with 20,000 clothes owned, against the same with
 * 200. Each player is built in memory without a network handler: a master table and a list of
 * owned items share the same ids, and a user model and a layer handler stand over them. An opening
 * is a coroutine, which the timed call drives by stepping the frame loop until it is done. Both
 * players are reused from call to call, so each opening has to close what it opened.
 */
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/inventory/InventoryHeaders.h"
#include "app/inventory/InventoryLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/model/UserModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/layer/LayerHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Shared.h"
#include "engine/render/Sprite.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/all_master.pb.h"
#include "support/Figure.h"

#include <array>

using namespace Verant::Pomlet;
using namespace Verant::Pomlet::Inventory;

namespace {

constexpr int ManyItems = 20'000;
constexpr int FewItems = 200;
constexpr double FrameSeconds = 1.0 / 60;

/// The kinds of clothes the items are spread over, as a player's are.
constexpr std::array ClothesTypes{
    ::item_type_enum::ONEPIECE, ::item_type_enum::TOPS,  ::item_type_enum::BOTTOMS,
    ::item_type_enum::SHOES,    ::item_type_enum::OUTER, ::item_type_enum::INNER,
};

// Gives each item number an id of its own: the thousands go into the first part and the rest,
// padded to three digits, into the third, so 12345 becomes 1012-1-345-F.
std::string ItemId(int number)
{
    return Format("{0}-1-{1:03}-F", 1000 + number / 1000, number % 1000);
}

// Runs a task to its end on the calling thread, one sixtieth of a second a frame. Nothing limits
// the number of frames, so the task must be one that they can finish.
void Await(const Task<>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    task.GetResult();
}

/// A player who owns `count` clothes of several kinds, with an item master that knows them all, and the screens'
/// canvases on which the belongings open.
class Belongings final : public Object {
public:
    explicit Belongings(int count) : root(Node::Create("ApplicationRoot"))
    {
        const auto reply = MakeShared<::master::AllMasterData>();
        auto& items = *reply->mutable_item_master();
        items.set_checksum("wardrobe");
        std::vector<::item::UserItem> owned;
        for (int number = 0; number < count; ++number) {
            auto& row = *items.add_item_list();
            row.set_id(ItemId(number));
            row.set_category(::item_enum::fashion);
            // Neighbouring items differ in type, as the six types repeat in turn: item 7 gets 7 %
            // 6 = 1, which is TOPS.
            row.set_type(ClothesTypes[number % ClothesTypes.size()]);
            row.set_order(number);
            auto& item = owned.emplace_back();
            item.set_id(row.id());
            item.set_stock(1 + number % 3);
            item.set_create_time(number);
        }
        // The master rows go in before the owned items, so that every owned id already has its row
        // when the model receives it.
        masters->UpdateMaster(reply);
        model->Reset();
        model->OwnItemInternal().UpdateOwnItems(::item_enum::fashion, owned);
        layers = Make<LayerHandler>(LayerHandler::Param{
            .parent = root,
            .getToastIcon = [](ToastType) { return Resources::Load<Sprite>("emoji:🎁"); },
            .getToastColor = [](ToastType) { return Color::White(); },
        });
    }

    ~Belongings() override { root->Destroy(); }

    /// What an opening of the belongings does, but for the server's outfit book: the screen, its tabs and the list
    /// of the first tab, laid out and shown; then they close again. The items' master rows are those paired at the
    /// last opening, as when the player opens the belongings again.
    void OpenAndClose() { Await(OpenAndCloseAsync()); }

private:
    Task<> OpenAndCloseAsync()
    {
        const auto filter = Make<Filter::ItemFilterHandler>(
            *layers, masters->Item(), Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, 0, {}),
            Filter::Mode::NORMAL);
        const auto opening = Make<InventoryModel>(Mode::NORMAL, *model, masters->Item(), masters->Setting(), filter,
                                                  nullptr, nullptr, false);
        const auto screen =
            co_await layers->AddLayerAsync<InventoryLayer>(LayerType::Middle, SubLayerType::InventoryLayer);
        screen->Setup(Mode::NORMAL, false, {}, {}, {}, {}, opening);
        screen->SetSortName(filter->Setting().SortTypeSetting);
        const auto list = Make<InventoryListHandler>(opening, Ref<InventoryListLayout>(screen->GetListLayout()));
        list->Setup({});
        const auto headers =
            Make<InventoryHeaderHandler>(opening, *layers, Ref<InventoryMainHeader>(screen->GetMainHeader()),
                                         InventoryHeaderHandler::OnSelectCategory{}, Callback<void(bool)>{}, nullptr);
        co_await headers->SetupAsync(LayerType::Middle);
        list->ShowCategoryList(opening->SubCategory());
        // One frame passes with the list in place, so that showing it is part of the measured cost
        // before the closing starts.
        FrameLoop::Step(FrameSeconds);
        co_await headers->Unload(LayerType::Middle);
        co_await layers->ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::InventoryLayer});
    }

    // The order of declaration matters: the model's initialiser takes masters, which must exist by
    // then.
    Ref<Node> root;
    Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<UserModel> model = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("bench"));
    Ref<LayerHandler> layers;
};

} // namespace

// One player owns 100 times what the other does, so a cost that grew in step with the items would
// bring the ratio near 100, and one that ignored them would leave it near 1. Building the players
// stays outside the timed calls.
FIGURE("inventory-open", 2)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
    LocalizeManager::Instance().Initialize();
    const auto many = Make<Belongings>(ManyItems);
    const auto few = Make<Belongings>(FewItems);
    return Bench::Ratio([&] { many->OpenAndClose(); }, [&] { few->OpenAndClose(); }, {.threadTime = true});
}
