/*
 * Opens the settings menu and turns a tapped entry into an action: the menu reports a type,
 * `OnSelectType` finds its row, and the row calls back into this handler. Which actions work
 * depends on the constructor used, since the callbacks and handlers it doesn't receive stay empty
 * and are tested before use. Screens are added through the layer handler, and `Unload` removes
 * them by sublayer name when the scene ends.
 */
#include "app/settings/SettingHandler.h"

#include "app/sns/SnsHandler.h"

#include "app/core/IApplicationProvider.h"
#include "app/core/MainMenuType.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/settings/FoodAnimationSettingLayer.h"
#include "app/settings/SecedeLayer.h"
#include "app/settings/SettingRows.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/yamishop/YamiShopHandler.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

// The other constructors delegate here, so the base and the application are set before they move
// their own actions in.
SettingHandler::SettingHandler(IApplicationProvider& provider) : AbstractHandler(provider), application(&provider) {}

SettingHandler::SettingHandler(IApplicationProvider& provider, TitleActions actions) : SettingHandler(provider)
{
    downloadAsset = std::move(actions.downloadAsset);
    clearCache = std::move(actions.clearCache);
}

SettingHandler::SettingHandler(IApplicationProvider& provider, HomeActions actions) : SettingHandler(provider)
{
    onSelect = std::move(actions.onSelect);
    onSecede = std::move(actions.onSecede);
    // The food actions and the social handler are held weakly and may vanish before the menu does.
    // The shop handler below is a strong reference.
    potFoodActions = actions.potFoodActions;
    snsHandler = actions.snsHandler;
    yamiShopHandler = std::move(actions.yamiShopHandler);
}

SettingHandler::SettingHandler(IApplicationProvider& provider, Callback<void(Pot::MainMenuType)> select)
    : SettingHandler(provider)
{
    onSelect = std::move(select);
}

ISoundHandler& SettingHandler::SoundHandler() const
{
    // Goes through the weak `application` without a test, so the provider has to be alive whenever
    // a sound is asked for.
    return Application().Sound();
}

Task<> SettingHandler::OpenSetting(SettingLayer::Kind kind)
{
    // A stored, non-empty `Uid` counts as an account. The result decides whether rows marked
    // `WithAccount` show, such as the notifications in the settings.
    const bool hasAccount = !LocalData().GetValue<std::string>(LocalSaveKey::Uid, "").empty();
    const auto menu =
        co_await LayerHandler().AddLayerAsync<SettingLayer>(LayerType::Middle, SubLayerType::SettingLayer);
    // Has to come before `Setup`, which reads the season's look through these handlers.
    menu->SetHandlers(*this);
    // The settings and the other menu each may carry the hidden shop's stain for the day.
    const auto stain = kind == SettingLayer::Kind::Setting ? ::store_enum::SETTING
                       : kind == SettingLayer::Kind::Other ? ::store_enum::ETC
                                                           : ::store_enum::STAIN_LOCATION_NONE;
    menu->Setup(kind, hasAccount, {this, [this](SettingLayer::Type type) { OnSelectType(type); }},
                {this, [this, stain] {
                     // The title has no stain location, so a tap there does nothing even if the
                     // button were visible.
                     if (yamiShopHandler && stain != ::store_enum::STAIN_LOCATION_NONE)
                         yamiShopHandler->OpenYamiShopScene(stain);
                 }});
    // The tests run from left to right, so `IsStainActive` is never called on a missing shop
    // handler or without a location. For `Kind::Title` the button is hidden.
    menu->SetYamiShopButtunActive(yamiShopHandler && stain != ::store_enum::STAIN_LOCATION_NONE &&
                                  yamiShopHandler->IsStainActive(stain));
}

void SettingHandler::OnSelectType(SettingLayer::Type type)
{
    // Throws `std::out_of_range` for a type without a row, such as `Count`.
    SettingRowOf(type).run(*this);
}

void SettingHandler::DownloadAssets()
{
    // Only the title's constructor fills this and `clearCache`; with the others the call does
    // nothing.
    if (downloadAsset)
        downloadAsset();
}

void SettingHandler::ClearCache()
{
    if (clearCache)
        clearCache();
}

void SettingHandler::OpenBlockList()
{
    // The handler has no block list of its own: it passes the island the menu command to run.
    if (onSelect)
        onSelect(Pot::MainMenuType::BlockList);
}

Task<> SettingHandler::OpenFoodAnimationSetting()
{
    co_await FoodAnimationSettingLayer::Open(Ref<IGetSettingHandlers>(this), potFoodActions);
}

Task<> SettingHandler::Unload()
{
    // The confirm popup is told to close first, and the social pages are unloaded before the
    // layers below are removed.
    if (secedeConfirmPopup)
        secedeConfirmPopup->Close(CloseMode::Force);
    if (const Ref<SnsHandler> sns = snsHandler.Lock())
        co_await sns->Unload();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::SettingLayer, SubLayerType::SnsLinkSettingLayer});
    // Only the sublayers named here leave the front layer, so a new screen opened there needs its
    // entry in this list to go away with the scene.
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Front,
        {SubLayerType::WebViewPopup, SubLayerType::WebViewStretch, SubLayerType::MyCodeLayer,
         SubLayerType::SoundSettingLayer, SubLayerType::GraphicSetting, SubLayerType::NotificationSetting,
         SubLayerType::LoginBonusHistoryList, SubLayerType::SkinSettingLayer, SubLayerType::SecedeLayer,
         SubLayerType::SecedeConfirmPopup, SubLayerType::ParkSettingLayer, SubLayerType::EmojiSettingLayer,
         SubLayerType::NewBadgeSettingLayer, SubLayerType::Popup});
}

Task<> SettingHandler::OpenWebViewPopup(ExternalUrlPage page)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await popup->Setup(page, true, {}, {});
}

Task<> SettingHandler::OpenWebViewLayer(ExternalUrlPage page, bool sendEnvironment)
{
    const auto layer =
        co_await LayerHandler().AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch);
    // Given before the page loads: a page that answers during the opening slide is handed them at once.
    if (sendEnvironment) {
        layer->SetClientEnvironment(LocalData().GetValue<std::string>(LocalSaveKey::MyCode, ""),
                                    UserModel().Account().HomName().Value());
    }
    co_await layer->Setup(page, true, {}, {}, sendEnvironment);
}

std::string SettingHandler::KeepLinesWhole(const std::string& text)
{
    // The tag goes round the text after `Localize`, so the string that is looked up stays free of
    // it. An inner tag, such as the 24 of the note in the last confirmation, still sets its own
    // smaller size within the 26.
    return "<size=26>" + text + "</size>";
}

void SettingHandler::OpenBrowser(ExternalUrlPage page)
{
    OpenInBrowser(ExternalUrl::GetURL(page));
}

Task<> SettingHandler::ShowErrorNotice()
{
    // Adds a popup and does not look for an open one. The task ends once the notice is set up,
    // without waiting for the player to dismiss it.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("エラー"), Localize("通信エラーが発生しました"), {}, true);
}

} // namespace Verant::Pomlet
