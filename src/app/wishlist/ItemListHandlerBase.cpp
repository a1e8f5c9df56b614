#include "app/wishlist/ItemListHandlerBase.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/profile/ProfileData.h"
#include "app/ui/ticker/GlobalTelopBar.h"

#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

ItemListHandlerBase::ItemListHandlerBase(IAppHandlers& handlers) : AbstractHandler(handlers) {}

ItemListHandlerBase::~ItemListHandlerBase() = default;

void ItemListHandlerBase::BeginOpening(Ref<ProfileData> data)
{
    profileData = std::move(data);
    isMyList = UserModel().Account().Mycode() == profileData->Mycode();
    isWishPriority = false;
    isDoublePriority = false;
}

Task<> ItemListHandlerBase::ShowTicker()
{
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::WishList);
    ticker->MoveFront();
    LayerHandler().OpenTutorial(::tutorial_enum::OpenWishlist, {});
}

void ItemListHandlerBase::CloseTicker()
{
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock(); ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

} // namespace Verant::Pomlet
