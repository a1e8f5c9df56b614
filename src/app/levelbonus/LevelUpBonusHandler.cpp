/*
 * Runs the level-up bonus screen from the server call before it opens to the recovery that ends
 * it. OpenAsync fetches the rewards, OpenLevelUpBonusLayer loads the stock and gives the screen
 * its figures and callbacks, and the screen calls back for the question, the recovery and the
 * items' header. Recover checks what the player has, then StaminaRecovery asks the server and
 * refreshes the model. Tasks and callbacks can outlast the layers they serve, so the layers they
 * come back to are held by Weak and locked first.
 */
#include "app/levelbonus/LevelUpBonusHandler.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/levelbonus/HomPowerItemLayers.h"
#include "app/levelbonus/LevelUpBonusLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/PopupLayer.h"
#include "common/common.pb.h"
#include "engine/async/Wait.h"
#include "item/user_item.pb.h"
#include "master/setting_master.pb.h"
#include "user/user.client.h"

#include <algorithm>

namespace Verant::Pomlet {

void LevelUpBonusHandler::Open(bool showLevelupContent)
{
    // The task runs on its own, so Open returns before the screen is there.
    OpenAsync(showLevelupContent).Forget();
}

Task<> LevelUpBonusHandler::OpenAsync(bool showLevelupContent)
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::user::UserClient(invoker).GetNextLevelUpRewardInfo({}); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return;
    std::vector<Ref<const ::user::LevelUpRewardItemInfo>> rewards;
    // Each entry points into the reply and carries the reply's holder, which keeps the message
    // alive for as long as the screen uses its rewards.
    for (const auto& reward : result.Result->reward_item_list())
        rewards.emplace_back(&reward, result.Result.Holder());
    co_await OpenLevelUpBonusLayer(std::move(rewards), showLevelupContent);
}

std::string LevelUpBonusHandler::ConfirmationText(bool withItem, int price)
{
    // The price is the one the master sets, and the one the server charges.
    return withItem ? Localize("回復薬を消費して\nHPwrを回復してもよろしいですか。")
                    : Localize("{0}GPを消費して\nHPwrを回復してもよろしいですか。", price);
}

Task<> LevelUpBonusHandler::OpenLevelUpBonusLayer(std::vector<Ref<const ::user::LevelUpRewardItemInfo>> rewards,
                                                  bool showLevelupContent)
{
    const auto expiring = co_await UserModel().Operator().LoadExpirationItemAsync(::item_enum::HP_RECOVERY);
    int stock = 0;
    // The list belongs to the screen now being opened. When the load brings nothing, it stays
    // empty and the stock stays 0, and the screen then offers GP instead of an item.
    expiringItems.clear();
    if (expiring) {
        for (const auto& [itemId, count] : expiring->stock_map())
            stock += count;
        for (const auto& item : expiring->expire_info())
            expiringItems.emplace_back(&item, expiring.Holder());
    }
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    const auto screen =
        co_await LayerHandler().AddLayerAsync<LevelUpBonusLayer>(LayerType::Middle, SubLayerType::LevelUpBonusLayer);
    if (!screen)
        co_return;
    levelUpBonusLayer = screen;
    // The header was fetched before the screen was added, so it has to be brought in front again.
    if (header)
        header->MoveFront();
    const Ref<const HpInfoData> hpInfo = UserModel().Account().HpInfo().Value();
    const int price = Master().Setting().HpSetting().paid_full_recovery_price();
    // The callbacks below run after this task has ended; through a Weak they neither keep the
    // header alive nor touch one that is gone.
    const Weak<GlobalHeader> weakHeader = header;
    // However the screen goes, its header and the items' header go with it.
    screen->OnCloseAction({this, [this, weakHeader] {
                               if (const Ref<GlobalHeader> shown = weakHeader.Lock()) {
                                   shown->ShowHeader(false, false);
                                   shown->Close(CloseMode::Force);
                               }
                               CloseItemHeader();
                           }});
    // The values are a snapshot, with zeros when the model has no Diz Power info. isHpMax compares
    // the running CurrentHp with the player's own maximum, while hp is the figure in the info. A
    // balance equal to the price is enough: at a price of 100, a player with 100 GP has notHaveGp
    // false, one with 99 has it true. SetValue has to come before the tab is chosen below, because
    // choosing it already calls onTab.
    screen->SetValue(
        {.hp = hpInfo ? hpInfo->Hp : 0,
         .hpMax = hpInfo ? hpInfo->MaxHp : 0,
         .cost = price,
         .recoveryTime = hpInfo ? hpInfo->MaxRecoveryTime : DateTime(),
         .isHpMax = hpInfo && UserModel().Account().CurrentHp().Value() >= hpInfo->MaxHp,
         .levelInfo = UserModel().Account().LevelInfo().Value(),
         .rewards = std::move(rewards),
         .notHaveGp = UserModel().Wallet().TotalZevozuz().Value() < price,
         .itemStock = stock,
         .expiringItems = expiringItems,
         .localData = &LocalData(),
         .onRecoverHp = {this,
                         [this, weakHeader](bool withItem, int held) { Recover(withItem, held, weakHeader).Forget(); }},
         .popupGp = {this,
                     [this](bool withItem, Callback<> onYes) { AskRecovery(withItem, std::move(onYes)).Forget(); }},
         .onTab = {this,
                   [weakHeader](bool levelTab) {
                       if (const Ref<GlobalHeader> shown = weakHeader.Lock())
                           shown->ShowTab(levelTab ? GlobalHeader::SHOWTYPE::Stamina
                                                   : GlobalHeader::SHOWTYPE::StaminaAndZevozuz);
                   }},
         .itemHeaderOpen = {this, [this](int count) { OpenItemHeader(count).Forget(); }},
         .itemHeaderClose = {this, [this] { CloseItemHeader(); }}},
        Master().Item());
    // The figures follow the Diz Power as it comes back while the screen is open.
    const int maxHp = hpInfo ? hpInfo->MaxHp : 0;
    const Weak<LevelUpBonusLayer> weakScreen = screen;
    // The current value alone is followed; the maximum stays the one read at opening.
    UserModel().Account().CurrentHp().Subscribe(screen.Get(), [weakScreen, maxHp](int hp) {
        if (const Ref<LevelUpBonusLayer> shown = weakScreen.Lock())
            shown->UpdateHp(hp, maxHp);
    });
    if (showLevelupContent)
        screen->ShowLevelContent();
    else
        screen->ShowHpRecoverContent();
}

Task<> LevelUpBonusHandler::AskRecovery(bool withItem, Callback<> onYes)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    // Without a popup onYes is never run, and the screen that asked stays open.
    if (!popup)
        co_return;
    const int price = Master().Setting().HpSetting().paid_full_recovery_price();
    popup->SetupSelect({}, ConfirmationText(withItem, price), Localize("はい"), Localize("いいえ"),
                       {this, [onYes](bool yes) {
                            if (yes && onYes)
                                onYes();
                        }});
}

// The screen closes right after starting this task, so nothing here may depend on it: the stock
// comes in as a number and the header as a Weak.
Task<> LevelUpBonusHandler::Recover(bool withItem, int stock, Weak<GlobalHeader> header)
{
    // What is short is told in place of a request.
    const int price = Master().Setting().HpSetting().paid_full_recovery_price();
    // An item recovery looks at the stock alone and a GP recovery at the wallet alone, so a player
    // with 0 GP can still use a potion.
    if (withItem ? stock < 1 : UserModel().Wallet().TotalZevozuz().Value() < price) {
        StaminaRecoveryLackGPPopup();
        co_return;
    }
    co_await StaminaRecovery(withItem ? ::user_enum::ITEM : ::user_enum::GP);
    if (const Ref<GlobalHeader> shown = header.Lock())
        shown->MoveHeaderToOutSide();
}

// Returns false on an error, before anything in the model has changed. After a success the new Diz
// Power is taken over first, then the balance and the expiry list are loaded again, and the toast
// comes last, once those loads are through.
Task<bool> LevelUpBonusHandler::StaminaRecovery(::user_enum::RecoverHpWith recoverWith)
{
    ::user::RecoverHpRequest request;
    // The server charges its own price; the client's figure is only what the player was shown.
    request.set_price(recoverWith == ::user_enum::GP ? Master().Setting().HpSetting().paid_full_recovery_price() : 0);
    request.set_recover_with(recoverWith);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserClient(invoker).RecoverHp(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return false;
    UserModel().Operator().UpdateHp(*result.Result, true);
    // What the recovery took: GP or an item, as the server counts it.
    co_await UserModel().Operator().LoadBalanceTask();
    // The island's badge on the recovery menu stays while a potion is about to expire.
    const auto left = co_await UserModel().Operator().LoadExpirationItemAsync(::item_enum::HP_RECOVERY);
    // When the list cannot be loaded the badge is left alone, since nothing then shows that no
    // potion is about to expire.
    if (left) {
        const std::int64_t soon = TimeUtility::GetCurrentUnixTimestampMillis() + 24LL * 60 * 60 * 1000;
        // A potion with 20 hours left, or one past its time, keeps the badge; one with exactly 24
        // hours left does not. An empty list counts as nothing expiring, so the badge goes with
        // the last potion.
        const bool expiresSoon = std::ranges::any_of(
            left->expire_info(), [soon](const ::useritem::UserItemExpireInfo& item) { return soon > item.exp_dt(); });
        if (!expiresSoon)
            co_await UserModel().Operator().RemoveNoticeKey(NoticeType::HomPowerItem);
    }
    ToastHpwr();
    co_return true;
}

// The flag is set before the wait, so that a CloseItemHeader coming in meanwhile can be noticed
// afterwards. The screen may ask twice, from SetValue and again from its tab, so a header that is
// already up just takes the new count.
Task<> LevelUpBonusHandler::OpenItemHeader(int count)
{
    itemHeaderWanted = true;
    if (const Ref<HomPowerItemHeaderLayer> open = itemHeaderLayer.Lock()) {
        open->UpdateContent(count);
        co_return;
    }
    const auto header = co_await LayerHandler().AddLayerAsync<HomPowerItemHeaderLayer>(
        LayerType::Middle, SubLayerType::HomPowerItemHeader);
    if (!header)
        co_return;
    // The level tab came back while the header was on its way.
    if (!itemHeaderWanted) {
        header->Close(CloseMode::Force);
        co_return;
    }
    // Two calls may both have found no header and each added one; the later arrival closes the
    // earlier, so that one remains.
    if (const Ref<HomPowerItemHeaderLayer> other = itemHeaderLayer.Lock())
        other->Close(CloseMode::Force);
    itemHeaderLayer = header;
    header->onOpenItemList = {this, [this] { OpenItemList().Forget(); }};
    header->UpdateContent(count);
}

void LevelUpBonusHandler::CloseItemHeader()
{
    // Clearing the flag also turns away a header that is still loading, which itemHeaderLayer does
    // not know yet and so cannot close.
    itemHeaderWanted = false;
    if (const Ref<HomPowerItemHeaderLayer> header = itemHeaderLayer.Lock())
        header->Close(CloseMode::Force);
    itemHeaderLayer = nullptr;
}

Task<> LevelUpBonusHandler::OpenItemList()
{
    const auto list = co_await LayerHandler().AddLayerAsync<HomPowerItemListPopupLayer>(
        LayerType::Middle, SubLayerType::HomPowerItemListPopupLayer);
    // The rows come from the list loaded when the screen opened, not from a new request.
    if (list)
        list->Setup(expiringItems);
}

void LevelUpBonusHandler::StaminaRecoveryLackGPPopup()
{
    ShowLackNotice().Forget();
}

Task<> LevelUpBonusHandler::ShowLackNotice()
{
    // The screen that asked takes its header with it as it closes, after this call: the notice shows the player's GP
    // in a header of its own, which goes with the notice.
    co_await Yield();
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    // The player may answer the notice long after this task has ended, when the header may already
    // be gone.
    const Weak<GlobalHeader> shown = header;
    if (const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Back))
        popup->SetupNotifyOnly(Localize("GPが不足しているため回復できません"),
                               {this, [shown] {
                                    if (const Ref<GlobalHeader> open = shown.Lock())
                                        open->Close();
                                }});
}

void LevelUpBonusHandler::ToastHpwr()
{
    LayerHandler().AddToast(Localize("HPwrが回復しました"));
}

} // namespace Verant::Pomlet
