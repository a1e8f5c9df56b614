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

int DeroverShopWishButtonModel::GetWishListCount() const
{
    if (IsWish == baseWithStatus)
        return wishCount;
    return baseWithStatus ? wishCount - 1 : wishCount + 1;
}

std::string DeroverShopWishButtonModel::GetWishListUpdateText() const
{
    return IsWish ? Localize("ウィッシュリストに追加されました") : Localize("ウィッシュリストから削除しました");
}

void DeroverShopWishButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, wishedMark);
    fields.Add("countText", countText, Fields::Need::Optional);
}

void DeroverShopWishButton::Init(IUserModel& user, ILayerHandler& layerHandler, std::string id, int wishCount)
{
    userModel = &user;
    layers = &layerHandler;
    itemId = std::move(id);
    model = DeroverShopWishButtonModel(user.Wishlist().GetWishedProperty(itemId)->Value(), wishCount);
    button->SetOnClick(this, [this] { OnClick().Forget(); });
    UpdateView();
}

void DeroverShopWishButton::UpdateView()
{
    wishedMark->SetActive(model.IsWish);
    if (countText)
        countText->SetText(std::to_string(model.GetWishListCount()));
}

void DeroverShopWishButton::OnUpdateWish(bool isWish)
{
    model.SetWish(isWish);
    UpdateView();
}

Task<> DeroverShopWishButton::OnClick()
{
    if (!userModel)
        co_return;
    const Weak<DeroverShopWishButton> self = this;
    const bool target = !model.IsWish;
    bool failed = false;
    co_await userModel->Operator().CheckWishListAsync(itemId, target,
                                                      {this, [&failed](const GrpcClientException&) { failed = true; }});
    // A call that was refused, or never went, leaves the list as it was.
    if (!self.Lock() || failed || userModel->Wishlist().GetWishedProperty(itemId)->Value() != target)
        co_return;
    model.SetWish(target);
    UpdateView();
    layers->AddExclusiveToast(model.GetWishListUpdateText(), ToastTag::WishList);
    if (const Ref<IDeroverShopWishUpdateHandler> linked = wishUpdateHandler)
        linked->OnUpdateWish(target);
}

} // namespace Verant::Pomlet
