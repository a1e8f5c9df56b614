#pragma once

#include "app/core/AbstractHandler.h"
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/shopmodel/LotteryRatioRequester.h"
#include "app/sound/VolumeDip.h"

#include <memory>
#include <string>

namespace gacha {
class DetailInfo;
}
namespace gacha_enum {
enum GachaType : int;
}

namespace Verant::Pomlet {

class GuaranteeGachaLayer;
class ISoundHandler;
class ShopModel;

/// The guaranteed-item pick, staged as a chat call from the shop's character: the call rings, the character talks,
/// the player picks one candidate, confirms it, may answer the closing lines with a reaction or a comment of their
/// own, hangs up and is led to the present box, where the item waits. The handler owns the flow, its server calls and
/// the music's dip while the call lasts; the call screen, the picker and the confirmation own the presentation. The
/// gacha shop and the lucky-bag shop each keep one.
class GuaranteeHandler final : public AbstractHandler {
public:
    GuaranteeHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, Ref<ShopModel> model);
    ~GuaranteeHandler() override;

    /// A gacha's pick. `eventUsedCount`: the player's earlier picks; `lastItemName`: the item picked last, or empty.
    /// `onFinish` gets the gacha id when the player closes the completion screen.
    void OpenGuaranteeGachaLayer(int gachaId, std::string gachaName, ::gacha_enum::GachaType gachaType,
                                 std::string homName, int eventUsedCount, std::string lastItemName,
                                 Callback<void(int)> onFinish);
    /// A lucky-bag shop's pick among the items of its odds.
    void OpenGuaranteeGachaLayer(std::string themeName, std::string shopId, std::string homName,
                                 Callback<void(int)> onFinish, Ratio ratio);
    /// Takes the flow's screens away and gives the music back, as the scene goes.
    Task<> Unload();

    /// The candidates of a gacha: one group for each reward of its entry in the theme, none without one.
    static DisplayParamList GachaCandidates(const ::gacha::DetailInfo* detail, const ItemMasterRepository& items,
                                            const IUserModel& user);
    /// The candidates of a lucky bag: the first odds list's super-rare, rare, then normal rows, each shown by its
    /// first item.
    static DisplayParamList LuckyBagCandidates(const Ratio& ratio, const ItemMasterRepository& items,
                                               const IUserModel& user);

private:
    void Dip();
    void RestoreVolume();
    Task<> OpenCall(std::string name, std::string homName, ::gacha_enum::GachaType gachaType, int eventUsedCount,
                    std::string lastItemName, Ratio ratio);
    Task<> OpenGuaranteedSelectLayer(int gachaId);
    Task<> OpenGuaranteedSelectLayer(Ratio ratio);
    void OnSelectGuaranteedItem(const std::string& itemId);
    Task<> OpenGuaranteeConfirmLayer();
    void ReturnSelectGuaranteedItem();
    Task<> OnSelectFinish();
    Task<> OnSelectFinishLuckyBag();
    void OnPicked();
    Task<> OpenExpiredLuckyBagPopup(std::string message);
    Task<> OpenGuaranteedCommentLayer();
    Task<> OnGuaranteeReactionComment(std::string comment);
    Task<> OnHangup();
    void OpenPresentBox();
    void OnFinish();

    ISoundHandler* soundHandler;
    Ref<ShopModel> model;
    Weak<GuaranteeGachaLayer> guaranteeGachaLayer;
    Weak<GuaranteeSelectLayer> guaranteeSelectLayer;
    GuaranteeDefine::GachaType shopType = GuaranteeDefine::GachaType::Gacha;
    int gachaId = 0;
    std::string shopId;
    Callback<void(int)> onFinish;
    std::string selectedItemId;
    /// A pick or a comment is on its way to the server; a second tap meanwhile does nothing.
    bool sending = false;
    std::unique_ptr<VolumeDip> dip;
};

} // namespace Verant::Pomlet
