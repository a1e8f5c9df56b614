#include "app/settings/SettingHandler.h"

#include "app/sns/SnsHandler.h"

#include "app/core/IApplicationProvider.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/home/MainMenuType.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/settings/SecedeLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/yamishop/YamiShopHandler.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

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
    return Application().Sound();
}

Task<> SettingHandler::OpenSetting(SettingLayer::Kind kind)
{
    const bool hasAccount = !LocalData().GetValue<std::string>(LocalSaveKey::Uid, "").empty();
    const auto menu =
        co_await LayerHandler().AddLayerAsync<SettingLayer>(LayerType::Middle, SubLayerType::SettingLayer);
    menu->SetHandlers(*this, potFoodActions);
    // The settings and the other menu each may carry the hidden shop's stain for the day.
    const auto stain = kind == SettingLayer::Kind::Setting ? ::store_enum::SETTING
                       : kind == SettingLayer::Kind::Other ? ::store_enum::ETC
                                                           : ::store_enum::STAIN_LOCATION_NONE;
    menu->Setup(kind, hasAccount, {this, [this](SettingLayer::Type type) { OnSelectType(type); }},
                {this, [this, stain] {
                     if (yamiShopHandler && stain != ::store_enum::STAIN_LOCATION_NONE)
                         yamiShopHandler->OpenYamiShopScene(stain);
                 }});
    menu->SetYamiShopButtunActive(yamiShopHandler && stain != ::store_enum::STAIN_LOCATION_NONE &&
                                  yamiShopHandler->IsStainActive(stain));
}

void SettingHandler::OnSelectType(SettingLayer::Type type)
{
    using enum SettingLayer::Type;
    switch (type) {
    case Account:
        OpenAccount().Forget();
        return;
    case MyCode:
        OpenMyCode().Forget();
        return;
    case Sound:
        OpenSound().Forget();
        return;
    case AssetDownload:
        if (downloadAsset)
            downloadAsset();
        return;
    case CacheClear:
        if (clearCache)
            clearCache();
        return;
    case Terms:
        OpenWebViewPopup(ExternalUrlPage::Terms).Forget();
        return;
    case Privacy:
        OpenWebViewPopup(ExternalUrlPage::Privacy).Forget();
        return;
    case License:
        OpenWebViewPopup(ExternalUrlPage::License).Forget();
        return;
    case FAQ:
        OpenWebViewLayer(ExternalUrlPage::Faq, false).Forget();
        return;
    case Contact:
        OpenWebViewLayer(ExternalUrlPage::Contact, true).Forget();
        return;
    case BlockList:
        if (onSelect)
            onSelect(Pot::MainMenuType::BlockList);
        return;
    case Review:
        OpenBrowser(ExternalUrlPage::AndroidStore);
        return;
    case Guideline:
        OpenWebViewPopup(ExternalUrlPage::Guideline).Forget();
        return;
    case Language:
        OpenLanguageSetting().Forget();
        return;
    case Secede:
        OpenSecede().Forget();
        return;
    case Hint:
        OpenHintSetting().Forget();
        return;
    case Graphics:
        OpenGraphicSetting().Forget();
        return;
    case Notification:
        OpenNotificationSetting().Forget();
        return;
    case Emoji:
        OpenEmojiSetting().Forget();
        return;
    case NewBadge:
        OpenNewBadgeSetting().Forget();
        return;
    case TranslateDisclaimer:
        OpenWebViewPopup(ExternalUrlPage::TranslateDisclaimer).Forget();
        return;
    case Picturebook:
        OpenBrowser(ExternalUrlPage::Picturebook);
        return;
    case DuroBalance:
        OpenDuroBalance().Forget();
        return;
    case LoginBonusHistoryList:
        OpenLoginBonusHistoryList().Forget();
        return;
    case Skin:
        OpenSkinSetting().Forget();
        return;
    case Park:
        OpenParkSetting().Forget();
        return;
    case SnsOfficialList:
        OpenSnsOfficialList();
        return;
    case SnsLink:
        OpenSnsLinkSetting().Forget();
        return;
    case AnimateFood:
        // The menu's own button opens the food-animation settings.
        return;
    }
}

Task<> SettingHandler::Unload()
{
    if (secedeConfirmPopup)
        secedeConfirmPopup->Close(CloseMode::Force);
    if (const Ref<SnsHandler> sns = snsHandler.Lock())
        co_await sns->Unload();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::SettingLayer, SubLayerType::SnsLinkSettingLayer});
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
    return "<size=26>" + text + "</size>";
}

void SettingHandler::OpenBrowser(ExternalUrlPage page)
{
    OpenInBrowser(ExternalUrl::GetURL(page));
}

Task<> SettingHandler::ShowErrorNotice()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("エラー"), Localize("通信エラーが発生しました"), {}, true);
}

} // namespace Verant::Pomlet
