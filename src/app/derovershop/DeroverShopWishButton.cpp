/*
 * Shows one item's wish state and count, and changes both only after the wish list has confirmed
 * the change. A tap goes from OnClick through the model to ChangeWish, then back to update the
 * model, the view, the toast and the linked button. Init must run first, since until then there is
 * no model and the other methods return early.
 */
#include "app/derovershop/DeroverShopWishButton.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopWishButton);

DeroverShopWishButtonModel::DeroverShopWishButtonModel(IUserModel& user, std::string id, int count)
    : userModel(&user), itemId(std::move(id)), wishCount(count)
{
    // Reads the member itemId, because `id` has already been moved from. The starting state is
    // kept as the base that the count is measured against.
    IsWish = baseWithStatus = userModel->Wishlist().GetWishedProperty(itemId)->Value();
}

int DeroverShopWishButtonModel::GetWishListCount() const
{
    // The given count already includes the player's starting state, so only a difference from it
    // moves the number. With 10 wishes and the item wished at the start, removing it shows 9 and
    // adding it again shows 10; starting unwished, adding it shows 11.
    if (IsWish == baseWithStatus)
        return wishCount;
    return baseWithStatus ? wishCount - 1 : wishCount + 1;
}

std::string DeroverShopWishButtonModel::GetWishListUpdateText() const
{
    return IsWish ? Localize("ウィッシュリストに追加されました") : Localize("ウィッシュリストから削除しました");
}

Task<bool> DeroverShopWishButtonModel::UpdateWish(bool isWish)
{
    // The call may outlive the model: it holds what it needs itself.
    return ChangeWish(Ref<IUserModel>(userModel), itemId, isWish);
}

Task<bool> DeroverShopWishButtonModel::ChangeWish(Ref<IUserModel> user, std::string itemId, bool isWish)
{
    // Lives in the coroutine's frame, so the error callback can still write to it while the call
    // is awaited.
    bool failed = false;
    co_await user->Operator().CheckWishListAsync(itemId, isWish,
                                                 {user, [&failed](const GrpcClientException&) { failed = true; }});
    // A call that was refused, or never went (a repeat that the call queue dropped), leaves the list as it was.
    co_return !failed && user->Wishlist().GetWishedProperty(itemId)->Value() == isWish;
}

void DeroverShopWishButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, wishedMark);
    fields.Add("countText", countText, Fields::Need::Optional);
}

void DeroverShopWishButton::Init(IUserModel& user, ILayerHandler& layerHandler, std::string id, int wishCount)
{
    layers = &layerHandler;
    model.emplace(user, std::move(id), wishCount);
    button->SetOnClick(this, [this] { OnClick().Forget(); });
    UpdateView();
}

void DeroverShopWishButton::UpdateView()
{
    if (!model)
        return;
    wishedMark->SetActive(model->IsWish);
    if (countText)
        countText->SetText(std::to_string(model->GetWishListCount()));
}

void DeroverShopWishButton::OnUpdateWish(bool isWish)
{
    if (!model)
        return;
    // Only the model and view change here; the linked button is not told, so two buttons linked to
    // each other don't call back and forth.
    model->SetWish(isWish);
    UpdateView();
}

Task<> DeroverShopWishButton::OnClick()
{
    if (!model)
        co_return;
    const Weak<DeroverShopWishButton> self = this;
    const bool target = !model->IsWish;
    const bool succeeded = co_await model->UpdateWish(target);
    // The order matters: `model` is a member, so it may be read only once the button is known to
    // be alive.
    if (!succeeded || !self.Lock() || !model)
        co_return;
    // Must come before the toast, whose text is chosen by the new state.
    model->SetWish(target);
    UpdateView();
    layers->AddExclusiveToast(model->GetWishListUpdateText(), ToastTag::WishList);
    if (const Ref<IDeroverShopWishUpdateHandler> linked = wishUpdateHandler)
        linked->OnUpdateWish(target);
}

} // namespace Verant::Pomlet
