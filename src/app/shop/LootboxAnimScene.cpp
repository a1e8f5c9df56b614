/*
 * Plays the receipt of one draw as a scene of its own. `Load` checks and keeps the result, `Open`
 * starts the receipt layer from it, and `Unload` takes the layers down before the base scene goes.
 * `Load` must therefore have succeeded before `Open`, which reads the kept result without testing
 * it.
 */
#include "app/shop/LootboxAnimScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/GachaAnimLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <stdexcept>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LootboxAnimScene);

Task<> LootboxAnimScene::Load(SceneArguments args)
{
    if (args.All().size() != 1)
        throw std::invalid_argument("the draw's animation takes exactly its result");
    const std::any& value = args.All().front().value;
    // The pointer form of the cast gives null for another type instead of throwing. The argument
    // is recognised by its type alone; its name is not compared.
    const auto* result = std::any_cast<ResultParameter>(&value);
    if (!result)
        throw std::bad_any_cast();
    // A copy, because the arguments end with this call while the receipt is built later, in
    // `Open`.
    resultParam = *result;
    skinDefine = PomletSkinDefine::Load();
    co_await DelayFrames(0);
}

void LootboxAnimScene::Open()
{
    // `Open` cannot wait, so the receipt layer may still be loading when the base scene opens.
    OpenReceipt().Forget();
    AbstractScene::Open();
}

Task<> LootboxAnimScene::OpenReceipt()
{
    const PomletSkinSetting* skin = ShownSkin(skinDefine.Get(), LocalData());
    const auto receipt =
        co_await LayerHandler().AddLayerAsync<GachaAnimLayer>(LayerType::Back, SubLayerType::GachaAnimLayer);
    // Before the tutorial is over the receipt keeps its own look.
    receipt->Setup(UserModel().Account().HomName().Value(), resultParam->Items(), resultParam->TicketData(),
                   resultParam->Finish(), {this, [this](const std::string& id) { OnTapItem(id); }}, &SoundHandler(),
                   UserModel().Tutorial().Completed() ? skin : nullptr);
}

void LootboxAnimScene::OnTapItem(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, true, ItemLockStatus::Show);
}

Task<> LootboxAnimScene::Unload()
{
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Back, {SubLayerType::GachaAnimLayer});
    // A confirmation for another draw can lie over the receipt, so it is removed along with it.
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::ShopConfirmLayer});
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
