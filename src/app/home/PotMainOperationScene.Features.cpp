/*
 * Runs the scene's larger features by putting calls to other handlers in order: entering the park,
 * notices, the profile card and photo mode. GotoPark makes its checks first and loads the park
 * only from the island's callback. OpenProfileCard closes the menus and then opens the card while
 * HideMainUIForQR is still at work. OpenPhotoMode gives the photo handler callbacks that lead back
 * into this scene, among them the three Photo methods that switch parts of the view. The island
 * and the interface parts may be absent, so they are tested before use.
 */
#include "app/home/PotMainOperationScene.h"

#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/photo/PhotoHandler.h"
#include "enum/item_type.pb.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ParkEntry.h"
#include "app/creatures/CreatureOperator.h"
#include "app/home/PotHeader.h"
#include "app/island/PotHideUIMenu.h"
#include "app/island/PotOperator.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/qr/QRPotProxy.h"
#include "app/qr/QRSceneHandler.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

using TimeUtility::GetCurrentUnixTimestampMillis;

namespace {

/// The park's entrance is open only at this status of the chat setting.
constexpr int ParkOpenStatus = 100;
/// How long the profile card's interface takes to go before it is switched off.
constexpr std::int64_t HideForQrMilliseconds = 150;

/// Whether the chat setting closes the park at this server time.
bool IsParkClosed(const ::master::ChatSetting& chat, std::int64_t now)
{
    // A time of 0 means no limit on that side, and both limits themselves count as closed. With a
    // start of 1000 and an end of 2000, the park is closed at 1000, open at 1500 if the status
    // allows it, and closed again at 2000. The times are compared with a clock in milliseconds.
    return (chat.start_time() != 0 && chat.start_time() >= now) || (chat.end_time() != 0 && chat.end_time() <= now) ||
           chat.btn_status() != ParkOpenStatus;
}

} // namespace

void PotMainOperationScene::GotoPark(std::string gateId, std::string areaId, bool isVox)
{
    // Membership is tested before the opening times, so a player who is not a member gets the shop
    // popup even while the park is closed.
    if (isVox && !UserModel().Account().IsVoxMember().Value()) {
        zevozuzShopHandler->OpenVoxShopConfirmPopup();
        return;
    }
    if (IsParkClosed(Master().Setting().Chat(), GetCurrentUnixTimestampMillis())) {
        OpenParkMaintenancePopup({}).Forget();
        return;
    }
    // Without a main Pomlet an empty uid is passed on, and the jump is still requested.
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (!potOperator)
        return;
    // Loading belongs in the callback, so that the scene does not change before the operator calls
    // back. The ids are moved into the lambda because this method's parameters are gone by then.
    potOperator->JumpOutMyCreature(
        main ? main->PomletUid() : std::string(),
        {this, [this, gateId = std::move(gateId), areaId = std::move(areaId), isVox] {
             // The park loads its islands anew.
             ChatMaster().ParkIsland().Clear();
             if (gateId.empty()) {
                 // Without a gate the park loads with no arguments at all; an area or the vox
                 // choice would be dropped here.
                 SceneHandler().LoadScene(SceneType::Park);
                 return;
             }
             SceneArguments args{{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                 {"NextGateId", gateId}};
             // The area is added only when one is named, so the park never receives an empty
             // NextAreaId.
             if (!areaId.empty())
                 args.Add({"NextAreaId", areaId});
             SceneHandler().LoadScene(SceneType::Park,
                                      isVox ? SceneLoadParam::DefaultVoxLoadParam : SceneLoadParam::DefaultLoadParam,
                                      std::move(args));
         }});
}

// The task ends once the popup is set up, not when the player closes it; work that must follow the
// closing belongs in onClose.
Task<> PotMainOperationScene::OpenParkMaintenancePopup(Callback<> onClose)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("園内安全点検中です"), std::move(onClose));
}

Task<> PotMainOperationScene::OpenPairWorkEndNotifyPopup(Callback<> onClose)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(
        Localize("お疲れ様でした！\nペアワークは期間中何度でも行えます。\nぜひ新しい飼い主様をご招待して\n"
                 "もう一度参加してみてください！"),
        std::move(onClose));
}

void PotMainOperationScene::AddGiftboxToast()
{
    // The two deadlines are tested independently, so one call can add both toasts. They share a
    // toast type and differ only in their text.
    if (UserModel().Notice().Exists(NoticeType::GiftUseDeadline))
        LayerHandler().AddNewsToast(ToastType::GiftDeadLine, Localize("使用期限が近づいています"));
    if (UserModel().Notice().Exists(NoticeType::GiftReceiptDeadline))
        LayerHandler().AddNewsToast(ToastType::GiftDeadLine, Localize("受け取り期限が近づいています"));
}

void PotMainOperationScene::OpenProfileCard()
{
    // Testing for a card that is still opening as well as for one on show keeps a second tap from
    // starting another card in between.
    if (!potOperator || qrSceneHandler->IsShow() || qrSceneHandler->IsOpening())
        return;
    potOperator->ClearFeed();
    const auto proxy = Make<QRPotProxy>(potOperator, UserModel());
    proxy->HoldBackNews(LayerHandler().HoldBackNews());
    // The menu that led here goes at once, its shade with it: the card takes its picture of the island through its
    // window as it opens, and a menu still on its way out would dim the island in that picture.
    CloseSideMenu(CloseMode::Force);
    CloseSubFooter(true).Forget();
    // Started without waiting, as is the footer's closing above: the delays inside must not hold
    // up the card.
    HideMainUIForQR().Forget();
    if (const Ref<CreatureOperator> creatures = potOperator->GetCreatureOperator())
        creatures->InitViewOnOffData();
    qrSceneHandler->OpenQRMainLayer(proxy).Forget();
}

Task<> PotMainOperationScene::HideMainUIForQR()
{
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Front, {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer});
    LayerHandler().RemoveAllToasts();
    CloseSideMenu();
    if (const Ref<CreatureOperator> creatures = potOperator ? potOperator->GetCreatureOperator() : nullptr)
        creatures->SetActiveOverhead(false);
    // The three parts are looked up once, before the waits, so that the nodes switched off at the
    // end belong to the same parts that were told to hide.
    const Ref<PotHeader> menus = header.Lock();
    const Ref<GlobalHeader> status = globalHeader.Lock();
    const Ref<PomletMainFooter> footer = pomletMainFooter.Lock();
    if (menus)
        menus->Show(false);
    if (status)
        status->ShowHeader(false, true);
    if (footer)
        footer->Show(false);
    // The reload button and the menu below are switched off at once; the header, status and footer
    // are told to hide first and lose their nodes only after the delay.
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        reload->GetNode().SetActive(false);
    if (const Ref<PotHideUIMenu> menu = hideUIMenu.Lock())
        menu->GetNode().SetActive(false);
    if (potOperator)
        potOperator->HideUi(true);
    // One frame and then 150 milliseconds pass before the nodes go inactive. Switching them off
    // straight away would cut short the hiding that Show and ShowHeader have just begun.
    co_await DelayFrames(1);
    co_await DelayMilliseconds(HideForQrMilliseconds, Lifetime());
    // A missing part contributes a null pointer, which the loop skips; GetNode is called only on
    // parts that exist.
    for (Node* node : {menus ? &menus->GetNode() : nullptr, status ? &status->GetNode() : nullptr,
                       footer ? &footer->GetNode() : nullptr})
        if (node)
            node->SetActive(false);
}

bool PotMainOperationScene::IsPhotoPlaying() const
{
    // Gives false when there is no island or no photo handler, so callers need not test for those
    // first.
    return potOperator && potOperator->photoHandler && potOperator->photoHandler->IsPlay();
}

Task<> PotMainOperationScene::OpenPhotoMode()
{
    // Photo mode needs the island, its handler and its camera; if one is missing, or photos are
    // already being taken, the call does nothing.
    if (!potOperator || !potOperator->photoHandler || !potOperator->photoDeviceCamera || IsPhotoPlaying())
        co_return;
    // Handler, creatures and camera are all taken from this one reference, so they belong to the
    // same island.
    const Ref<Pot::PotOperator> island = potOperator;
    co_await island->photoHandler->Open({
        .creatureOperator = island->GetCreatureOperator(),
        .deviceCamera = island->photoDeviceCamera,
        .onReload = {this, [this] { SceneHandler().LoadScene(SceneType::Pot); }},
        .setTapBlock = {this,
                        [this](bool block) {
                            // The callbacks look at potOperator afresh on each call instead of
                            // keeping the local reference, because the island may have changed or
                            // gone since photo mode opened.
                            if (potOperator)
                                potOperator->tapBlock = block;
                        }},
        .getTapBlock = {this, [this] { return potOperator && potOperator->tapBlock; }},
        .onOtherUIOnOff = {this, [this](bool isOn) { PhotoOtherUIActive(isOn); }},
        .onIslandOnOff = {this, [this](bool isOn) { PhotoIslandActive(isOn); }},
        .onIslandBGOnOff = {this, [this](bool isOn) { PhotoIslandBgActive(isOn); }},
        .openIslandEdit = {this, [this] { OnSelectCoordMenu(PomletDefine::FooterCoordType::Island); }},
        .openFashionEdit = {this, [this] { OnSelectCoordMenu(PomletDefine::FooterCoordType::Fashion); }},
        .openPomletFashionEdit = {this, [this] { OnSelectCoordMenu(PomletDefine::FooterCoordType::PomletFashion); }},
        .openPomletCage = {this, [this] { OnSelectRecipeMenu(PomletDefine::FooterRecipeType::Storage); }},
        .onScheme = {this, [this](const std::string& link) { OnScheme(link); }},
        .onBackHome = {},
    });
}

// In the three Photo methods true means visible, while HideUi and SetHidden take the opposite
// sense. Passing isOn to them without the negation would turn the switch round.
void PotMainOperationScene::PhotoOtherUIActive(bool isOn)
{
    UpdateUIVisibility(isOn);
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        reload->GetNode().SetActive(isOn);
    // The island's own way hides and shows the header, with the ticker.
    if (potOperator)
        potOperator->HideUi(!isOn);
}

void PotMainOperationScene::PhotoIslandActive(bool isOn)
{
    // The layouter is tested as well as the island, since an island may have none yet.
    if (potOperator && potOperator->Layouter())
        potOperator->Layouter()->SetHidden(!isOn);
}

void PotMainOperationScene::PhotoIslandBgActive(bool isOn)
{
    if (!potOperator || !potOperator->Layouter())
        return;
    // Only the sky objects are switched, each through its own node, so the background can vanish
    // while the rest of the layout stays in view. There may be several, or none.
    for (const Ref<PotObject>& sky : potOperator->Layouter()->FindAll(::item_type_enum::SKY))
        if (sky)
            sky->GetNode().SetActive(isOn);
}

} // namespace Verant::Pomlet
