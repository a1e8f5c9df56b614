/*
 * Opens the preference screens and stores what they report. An opener gathers the current values,
 * awaits its layer and hands it callbacks bound to this handler; those callbacks later run the
 * matching save method, detached with Forget where it is a coroutine. Volume, language, frame
 * rate, emoji, badge and skin choices live in LocalData, whereas hints, server pushes and the park
 * setting are fetched from the server before their screen opens and sent back afterwards. Some
 * saves also take effect at once, by changing the frame rate, updating the notices or loading a
 * scene.
 */
#include "app/settings/SettingHandler.h"

#include "account/account.client.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/loginbonus/LoginBonusHistoryListLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/IUserNotificationSettingModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/progress/IUserLoginBonusModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/ChoiceSettingLayers.h"
#include "app/settings/DuroBalanceMenuLayer.h"
#include "app/settings/LanguageSettingLayer.h"
#include "app/settings/NewBadgeSettingLayer.h"
#include "app/settings/NotificationSettingLayer.h"
#include "app/settings/SoundSettingLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/Volume.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/core/Time.h"
#include "enum/item_enum.pb.h"
#include "enum/loginbonus_enum.pb.h"
#include "loginbonus/loginbonus.pb.h"
#include "user/user_setting.client.h"

namespace Verant::Pomlet {

namespace {

// Target frames per second for SaveGraphicSetting.
constexpr int LowRefreshRate = 30;
constexpr int NormalRefreshRate = 60;

::user::SetUserSettingBoolRequest SettingOf(::user_setting_enum::UserSettingKey key, bool value)
{
    ::user::SetUserSettingBoolRequest setting;
    setting.set_key(key);
    setting.set_value(value);
    return setting;
}

} // namespace

Task<> SettingHandler::OpenSound()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<SoundSettingLayer>(LayerType::Front, SubLayerType::SoundSettingLayer);
    // A volume that was never saved starts at 1. The first three callbacks change the sound as the
    // player adjusts it, and the last one writes all three levels to local storage.
    screen->Setup(LocalData().GetValue<float>(LocalSaveKey::VolumeBgm, 1),
                  LocalData().GetValue<float>(LocalSaveKey::VolumeEnvironment, 1),
                  LocalData().GetValue<float>(LocalSaveKey::VolumeSe, 1),
                  {this, [this](float volume) { ChangeBgmVolume(volume); }},
                  {this, [this](float volume) { ChangeEnvironmentVolume(volume); }},
                  {this, [this](float volume) { ChangeSeVolume(volume); }},
                  {this, [this](float bgm, float environment, float se) { SaveVolume(bgm, environment, se); }});
}

void SettingHandler::ChangeBgmVolume(float volume)
{
    SoundHandler().GetVolume().ChangeVolume(Volume::Type::Bgm, volume);
}

void SettingHandler::ChangeEnvironmentVolume(float volume)
{
    SoundHandler().GetVolume().ChangeVolume(Volume::Type::Environment, volume);
}

void SettingHandler::ChangeSeVolume(float volume)
{
    // One slider drives four volume types: a value of 0.4 sets system, character, voice and jingle
    // sounds to 0.4 each. Background music and environment have sliders of their own.
    Volume& levels = SoundHandler().GetVolume();
    for (const Volume::Type type :
         {Volume::Type::SystemSe, Volume::Type::CharacterSe, Volume::Type::Voice, Volume::Type::Jingle})
        levels.ChangeVolume(type, volume);
}

void SettingHandler::SaveVolume(float bgmVolume, float environmentVolume, float seVolume)
{
    // Stores the three slider values and not the six volume types, since the four that share the
    // effects slider always get the same value from it.
    LocalData().SetValue(LocalSaveKey::VolumeBgm, bgmVolume);
    LocalData().SetValue(LocalSaveKey::VolumeEnvironment, environmentVolume);
    LocalData().SetValue(LocalSaveKey::VolumeSe, seVolume);
}

Task<> SettingHandler::OpenLanguageSetting()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<LanguageSettingLayer>(LayerType::Front, SubLayerType::LanguageSetting);
    screen->Setup(LocalData().GetValue<std::string>(LocalSaveKey::Language, ""),
                  {this, [this](std::string lang) { ShowConfirmChangeLanguage(std::move(lang)).Forget(); }});
}

// Nothing changes until the player agrees, because the switch ends in a return to the title. The
// popup's callback captures its own copy of the language, as this coroutine has finished by the
// time the answer comes.
Task<> SettingHandler::ShowConfirmChangeLanguage(std::string lang)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(
        "",
        KeepLinesWhole(Localize("言語設定を更新して、タイトルに戻ります。\nもし、正しく表示されない場合は、\nアプリの再"
                                "起動をお願いします。")),
        Localize("OK"), Localize("キャンセル"), {this, [this, lang](bool yes) {
                                                     if (yes)
                                                         SaveLanguageSetting(lang).Forget();
                                                 }});
}

Task<> SettingHandler::SaveLanguageSetting(std::string lang)
{
    ::account::SwitchLangRequest request;
    request.set_lang(lang);
    // The device changes its language whatever the server answers; the network handler reports a failure.
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::account::AccountClient(invoker).SwitchLang(request); });
    // The stored value and the running language change together, after the server call has ended
    // and before the title loads, so the title scene starts in the new language.
    LocalData().SetValue(LocalSaveKey::Language, lang);
    LocalizeManager::Instance().SetCurrentLang(lang);
    // Chat master data loaded under the previous language is dropped before the scene changes.
    ChatMaster().Clear();
    SceneHandler().LoadScene(SceneType::Title, {{"init_lang", true}});
}

Task<> SettingHandler::OpenGraphicSetting()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<GraphicSettingLayer>(LayerType::Front, SubLayerType::GraphicSetting);
    screen->Setup(LocalData().GetValue<bool>(LocalSaveKey::LowRefreshRate, false),
                  {this, [this](bool isLowRefreshRate) { SaveGraphicSetting(isLowRefreshRate); }});
}

void SettingHandler::SaveGraphicSetting(bool isLowRefreshRate)
{
    LocalData().SetValue(LocalSaveKey::LowRefreshRate, isLowRefreshRate);
    // Applied at once, without a restart: true gives 30 frames per second, false gives 60.
    Time::SetTargetFrameRate(isLowRefreshRate ? LowRefreshRate : NormalRefreshRate);
}

// Fetches the settings anew on each call and gives null on failure, after showing the notice.
// Callers must test for null and open no screen, so that a switch never shows a value the server
// did not send.
Task<Ref<const ::user::GetUserSettingReply>> SettingHandler::FetchUserSettingsAsync()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).GetUserSetting({}); });
    if (result.Error) {
        co_await ShowErrorNotice();
        co_return nullptr;
    }
    co_return result.Result;
}

Task<> SettingHandler::OpenHintSetting()
{
    // Fetched before the layer is added, so a failure leaves no empty screen behind.
    const Ref<const ::user::GetUserSettingReply> settings = co_await FetchUserSettingsAsync();
    if (!settings)
        co_return;
    const auto screen =
        co_await LayerHandler().AddLayerAsync<HintSettingLayer>(LayerType::Front, SubLayerType::HintSettingLayer);
    screen->Setup(settings->receipt_hint_hidden(),
                  {this, [this](bool isHintHidden) { SaveHintSetting(isHintHidden).Forget(); }});
}

Task<> SettingHandler::SaveHintSetting(bool isHintHidden)
{
    // The flag keeps the sense of its key: true means that the hint is hidden.
    const auto request = SettingOf(::user_setting_enum::RECEIPT_HINT_HIDDEN, isHintHidden);
    // The server keeps it; the next opening asks again.
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).SetUserSettingBool(request); });
}

Task<> SettingHandler::OpenEmojiSetting()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<EmojiSettingLayer>(LayerType::Front, SubLayerType::EmojiSettingLayer);
    screen->Setup(LocalData().GetValue<bool>(LocalSaveKey::DisableEmoji, false),
                  {this, [this](bool disable) { SaveEmojiSetting(disable).Forget(); }});
}

// Allowing emoji takes effect without a question; disabling them asks first. In that case the
// setting screen stays open beneath the popup and the stored flag is untouched, so answering no
// changes nothing.
Task<> SettingHandler::SaveEmojiSetting(bool disable)
{
    if (!disable) {
        // This path closes the screen itself, as DisableEmoji does for the other choice.
        co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::EmojiSettingLayer});
        LocalData().SetValue(LocalSaveKey::DisableEmoji, false);
        co_return;
    }
    // A popup already on the front layer is reused and set up again; one is added only when there
    // is none.
    Ref<PopupLayer> popup = LayerHandler().GetLayer<PopupLayer>(LayerType::Front, SubLayerType::Popup);
    if (!popup)
        popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(
        "",
        Localize("「利用しない」に設定すると\n掲示板で投稿された絵文字部分は\n\"□\"で表示されます\n\n「利"
                 "用しない」に設定しますか？"),
        Localize("OK"), Localize("キャンセル"), {this, [this](bool yes) {
                                                     if (yes)
                                                         DisableEmoji().Forget();
                                                 }});
}

Task<> SettingHandler::DisableEmoji()
{
    // Reached once the player has agreed; the setting screen goes first, then the flag is stored.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::EmojiSettingLayer});
    LocalData().SetValue(LocalSaveKey::DisableEmoji, true);
}

// Combines two sources: the switches by push type come from the user model, the other four from
// the server's reply. They are saved apart as well, the first through the model operator and the
// rest by SavePushSetting.
Task<> SettingHandler::OpenNotificationSetting()
{
    const Ref<const ::user::GetUserSettingReply> reply = co_await FetchUserSettingsAsync();
    if (!reply)
        co_return;
    const auto screen = co_await LayerHandler().AddLayerAsync<NotificationSettingLayer>(
        LayerType::Front, SubLayerType::NotificationSetting);
    // The reference points into the reply, which the local Ref keeps alive until Setup has read
    // it.
    const ::user::GetUserSettingReply& settings = *reply;
    screen->Setup(UserModel().NotificationSetting().PushTypeSetting(), settings.trade_push_on(),
                  settings.present_push_on(), settings.notify_enable_bear_fruit_on(), settings.my_shop_push_off(),
                  {this, [this](PushType type,
                                bool enabled) { UserModel().Operator().UpdateNotificationSetting(type, enabled); }},
                  {this,
                   [this](bool isTradePush, bool isPresentPush, bool isHarvestPush, bool isMyShopPushOff) {
                       SavePushSetting(isTradePush, isPresentPush, isHarvestPush, isMyShopPushOff).Forget();
                   }},
                  {this, [this] { UserModel().Operator().SaveNotificationSettingAsync().Forget(); }});
}

// Sends all four switches in one request, whether or not they changed. The shop flag arrives
// already inverted by the screen: a shop switch that is on comes as false and is stored as
// MY_SHOP_PUSH_OFF = false.
Task<> SettingHandler::SavePushSetting(bool isTradePush, bool isPresentPush, bool isHarvestPush, bool isMyShopPushOff)
{
    ::user::SetUserSettingBoolsRequest request;
    *request.add_settings() = SettingOf(::user_setting_enum::TRADE_PUSH_ON, isTradePush);
    *request.add_settings() = SettingOf(::user_setting_enum::PRESENT_PUSH_ON, isPresentPush);
    *request.add_settings() = SettingOf(::user_setting_enum::ENABLE_BEAR_FRUIT_PUSH, isHarvestPush);
    *request.add_settings() = SettingOf(::user_setting_enum::MY_SHOP_PUSH_OFF, isMyShopPushOff);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).SetUserSettingsBool(request); });
}

Task<> SettingHandler::OpenNewBadgeSetting()
{
    const auto screen = co_await LayerHandler().AddLayerAsync<NewBadgeSettingLayer>(LayerType::Front,
                                                                                    SubLayerType::NewBadgeSettingLayer);
    // Until the player has chosen, new items show their badge.
    screen->Setup(LocalData().GetValue<bool>(LocalSaveKey::ShowNewItemBadge, true),
                  {this, [this](bool show) { OnCloseNewBadgeSetting(show); }});
}

void SettingHandler::OnCloseNewBadgeSetting(bool show)
{
    LocalData().SetValue(LocalSaveKey::ShowNewItemBadge, show);
    // The preference alone would leave the present notice as it was, so the notice is brought into
    // line at once.
    SetIslandNotice(show);
}

// Hiding removes the notice key whatever items there are. Showing adds it only if a new item
// exists in one of the three categories, so switching badges on with nothing new raises no notice.
void SettingHandler::SetIslandNotice(bool show)
{
    ModelOperator& model = UserModel().Operator();
    if (!show) {
        model.RemoveNoticeKey(NoticeType::NewCoord).Forget();
        return;
    }
    if (model.ExistsNewItem(std::vector{::item_enum::fashion, ::item_enum::island, ::item_enum::pomlet_fashion}))
        model.AddNoticeKey(NoticeType::NewCoord);
}

Task<> SettingHandler::OpenParkSetting()
{
    const Ref<const ::user::GetUserSettingReply> settings = co_await FetchUserSettingsAsync();
    if (!settings)
        co_return;
    const auto screen =
        co_await LayerHandler().AddLayerAsync<ParkSettingLayer>(LayerType::Front, SubLayerType::ParkSettingLayer);
    // The value is passed on in its "hidden" sense both ways, with no inversion between screen and
    // server.
    screen->Setup(settings->friend_join_hidden(), {this, [this](bool hidden) { SaveParkSetting(hidden).Forget(); }});
}

// Uses the request for several settings with a single entry.
Task<> SettingHandler::SaveParkSetting(bool isHidden)
{
    ::user::SetUserSettingBoolsRequest request;
    *request.add_settings() = SettingOf(::user_setting_enum::FRIEND_JOIN_HIDDEN, isHidden);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).SetUserSettingsBool(request); });
}

Task<> SettingHandler::OpenDuroBalance()
{
    const auto screen = co_await LayerHandler().AddLayerAsync<DuroBalanceMenuLayer>(LayerType::Front,
                                                                                    SubLayerType::DuroBalanceMenuLayer);
    // This screen reads from the user model and reports nothing back here.
    screen->Setup(UserModel());
}

Task<> SettingHandler::OpenSkinSetting()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<SkinSettingLayer>(LayerType::Front, SubLayerType::SkinSettingLayer);
    // An absent key is passed as an empty optional, which tells the screen that no skin has been
    // disabled.
    std::optional<std::string> disabledKey;
    if (LocalData().HasKey(LocalSaveKey::SkinDisabled))
        disabledKey = LocalData().GetValue<std::string>(LocalSaveKey::SkinDisabled);
    screen->Setup(disabledKey,
                  {this, [this](const std::optional<std::string>& key, const std::optional<std::string>& endTime) {
                       SaveSkinSetting(key, endTime);
                   }});
}

void SettingHandler::SaveSkinSetting(const std::optional<std::string>& disabledKey,
                                     const std::optional<std::string>& endTime)
{
    // No key, or an empty one, means that the seasonal skin is in use: both stored entries go,
    // because the presence of SkinDisabled is itself what counts as disabled. Otherwise the key is
    // stored with its end time, or with an empty string when no end time was given.
    if (!disabledKey || disabledKey->empty()) {
        LocalData().DeleteKey({LocalSaveKey::SkinDisabled, LocalSaveKey::SkinDisabledTime});
        SeasonalUtils::SetEnable(true);
    } else {
        LocalData().SetValue(LocalSaveKey::SkinDisabled, *disabledKey);
        LocalData().SetValue(LocalSaveKey::SkinDisabledTime, endTime.value_or(""));
        LocalData().Save();
        SeasonalUtils::SetEnable(false);
    }
    // Must follow the storage changes above, since it reads the stored key again. The scene is
    // loaded last, when the flag, the storage and the tap sound agree.
    SetSeasonalTapSoundSetting();
    SceneHandler().LoadScene(SceneType::Pot);
}

void SettingHandler::SetSeasonalTapSoundSetting()
{
    // Tests whether the key exists and not what it holds, so SaveSkinSetting has to delete the
    // entry to bring the seasonal sound back.
    SoundHandler().UpdateIsUseSeasonalTapSound(!LocalData().HasKey(LocalSaveKey::SkinDisabled));
}

// Lists the login bonuses that are running now and that the player holds. It loads the player's
// bonuses if the model has none, picks the schedule types that belong in the list, orders them,
// and then drops rows outside their dates or not held. If nothing is left, the screen still opens,
// with an empty list.
Task<> SettingHandler::OpenLoginBonusHistoryList()
{
    if (UserModel().LoginBonus().LoginBonuses().empty()) {
        try {
            co_await UserModel().Operator().LoadLoginBonusAsync();
        } catch (const GrpcClientException&) {
            // The network handler has told the player; without the player's bonuses there is no list.
            co_return;
        }
    }

    std::vector<Ref<const ::loginbonus::MasterLogboInfo>> listed;
    // Rows of other schedule types never reach the list, even when the player holds them.
    for (const auto& row : Master().LoginBonus().Masters()) {
        const auto type = row->sched_type();
        if (type == ::loginbonus_enum::Period || type == ::loginbonus_enum::Beginner ||
            type == ::loginbonus_enum::ComeBack)
            listed.push_back(row);
    }
    // The sort is stable, so rows with the same rank keep their order from the master data.
    std::ranges::stable_sort(listed, {},
                             [](const auto& row) { return LoginBonusDef::OrderByScheduleType(row->sched_type()); });
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // Taken after the load above, so newly loaded bonuses are included.
    const UserLoginBonuses& held = UserModel().LoginBonus().LoginBonuses();
    // Both ends of the period count as inside, in milliseconds: a row from 1000 to 2000 stays at
    // 1000 and at 2000, and goes at 999 or 2001. The removal keeps the sorted order.
    std::erase_if(listed, [&](const auto& row) {
        return row->start_date() > now || row->end_date() < now || !held.Contains(row->mst_logbo_id());
    });

    const auto screen = co_await LayerHandler().AddLayerAsync<LoginBonusHistoryListLayer>(
        LayerType::Front, SubLayerType::LoginBonusHistoryList);
    screen->Setup(listed, {this, [this](const std::string& logboId) { OpenLoginBonusHistory(logboId); }});
}

void SettingHandler::OpenLoginBonusHistory(const std::string& logboId)
{
    // The chosen bonus travels as a scene parameter whose name also tells the scene that it was
    // opened from the history.
    SceneHandler().LoadScene(SceneType::LoginBonusV2, {{"from_loginbonus_history", logboId}});
}

} // namespace Verant::Pomlet
