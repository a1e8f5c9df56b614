/*
 * Supplies the shared part of opening and closing an item list. BeginOpening has to come first,
 * because it fixes whose list it is and resets the switches that OpeningSetup then copies out.
 * Counts, private marks and use counts come from the user model, while the ticker is brought up
 * and taken down beside the list.
 */
#include "app/wishlist/ItemListHandlerBase.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/profile/ProfileData.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/wishlist/WishlistEntries.h"

#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

ItemListHandlerBase::ItemListHandlerBase(IAppHandlers& handlers) : AbstractHandler(handlers) {}

ItemListHandlerBase::~ItemListHandlerBase() = default;

// `data` must not be null, as its code is read at once. Both switches are reset so that nothing
// carries over from an earlier opening.
void ItemListHandlerBase::BeginOpening(Ref<ProfileData> data)
{
    profileData = std::move(data);
    isMyList = UserModel().Account().Mycode() == profileData->Mycode();
    isWishPriority = false;
    isDoublePriority = false;
}

// Returned by reference because OpeningSetup hands its address to the screen, which can then
// follow the model's own property.
const ReactiveProperty<int>& ItemListHandlerBase::WishCount() const
{
    return UserModel().Wishlist().WishlistCount();
}

const ReactiveProperty<int>& ItemListHandlerBase::TotalCount() const
{
    return UserModel().Wishlist().MaxCount();
}

ItemListCellActions ItemListHandlerBase::CellActions(Callback<void(const ItemListEntry&)> onSelectItem,
                                                     Callback<void(const std::string&, bool)> onCheckWish)
{
    // The label depends on its arguments alone and captures nothing; the private mark and the use
    // count go through this handler.
    return {
        .onSelectItem = std::move(onSelectItem),
        .onCheckWish = std::move(onCheckWish),
        .onCheckPrivate = {this, [this](const std::string& id, bool on) { OnCheckPrivate(id, on).Forget(); }},
        .getCellLabel = {this,
                         [](int used, int stock, bool pomletFashion) {
                             return WishlistEntries::CellLabel(used, stock, pomletFashion);
                         }},
        .getUseCount = {this, [this](const std::string& id) { return GetPomletUseCount(id); }},
    };
}

// Takes the id by value: the cell's callback does not wait for the task, so a reference could end
// before the task does.
Task<> ItemListHandlerBase::OnCheckPrivate(std::string itemId, bool isOn)
{
    co_await UserModel().Operator().CheckPrivateListAsync(std::move(itemId), isOn);
}

int ItemListHandlerBase::GetPomletUseCount(const std::string& itemId) const
{
    // Builds the entries for each call, keeping no count of its own that could grow stale.
    return WishlistEntries(UserModel(), Master()).PomletUseCount(itemId);
}

Task<> ItemListHandlerBase::ShowTicker()
{
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    // Held weakly, so the handler does not keep the ticker alive once its layer lets it go.
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::WishList);
    ticker->MoveFront();
    LayerHandler().OpenTutorial(::tutorial_enum::OpenWishlist, {});
}

void ItemListHandlerBase::CloseTicker()
{
    // When the ticker is gone or was never shown, the lock gives null and nothing is closed.
    // Otherwise ShowBeforeTelop is asked first, and the bar is closed only if it answers false.
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock(); ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

} // namespace Verant::Pomlet
