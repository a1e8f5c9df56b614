/*
 * Puts a purchase's result on screen as a layer of its own. Load checks and copies the argument
 * and loads the skins; Open then starts the layer without waiting for it, and that step reads
 * both, so Load must come first. Unload takes the layers down before the base scene goes.
 */
#include "app/luckybag/LuckyBagAnimScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/luckybag/LuckyBagAnimLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <stdexcept>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyBagAnimScene);

Task<> LuckyBagAnimScene::Load(SceneArguments args)
{
    if (args.All().size() != 1)
        throw std::invalid_argument("a lucky bag's result takes exactly its result");
    // The pointer form of any_cast gives null on a wrong type instead of throwing, hence the test
    // below.
    const auto* result = std::any_cast<LuckyBagDefines::ResultParameter>(&args.All().front().value);
    if (!result)
        throw std::bad_any_cast();
    resultParam = *result;
    skinDefine = PomletSkinDefine::Load();
    co_await DelayFrames(0);
}

void LuckyBagAnimScene::Open()
{
    // Open cannot await, so the base scene opens whether or not the layer is ready.
    OpenResult().Forget();
    AbstractScene::Open();
}

Task<> LuckyBagAnimScene::OpenResult()
{
    const PomletSkinSetting* skin = ShownSkin(skinDefine.Get(), LocalData());
    const auto result =
        co_await LayerHandler().AddLayerAsync<LuckyBagAnimLayer>(LayerType::Middle, SubLayerType::LuckyBagAnimLayer);
    const LotteryResult& lottery = resultParam->lotteryResult;
    // The skin is held back until the tutorial is completed, even when one applies.
    result->Setup(lottery.bagName, lottery.mustItems, lottery.randomItems, resultParam->Finish,
                  {this, [this](const std::string& id) { OnTapItem(id); }}, &SoundHandler(),
                  UserModel().Tutorial().Completed() ? skin : nullptr);
}

void LuckyBagAnimScene::OnTapItem(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, true, ItemLockStatus::Show);
}

Task<> LuckyBagAnimScene::Unload()
{
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::LuckyBagAnimLayer});
    co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::ShopConfirmLayer});
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
