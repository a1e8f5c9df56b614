#include "app/settings/SettingHandler.h"

#include "account/account.client.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/LanguageSettingLayer.h"
#include "app/settings/SoundSettingLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/Volume.h"
#include "app/ui/popup/PopupLayer.h"

namespace Verant::Pomlet {

Task<> SettingHandler::OpenSound()
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<SoundSettingLayer>(LayerType::Front, SubLayerType::SoundSettingLayer);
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
    Volume& levels = SoundHandler().GetVolume();
    for (const Volume::Type type :
         {Volume::Type::SystemSe, Volume::Type::CharacterSe, Volume::Type::Voice, Volume::Type::Jingle})
        levels.ChangeVolume(type, volume);
}

void SettingHandler::SaveVolume(float bgmVolume, float environmentVolume, float seVolume)
{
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

Task<> SettingHandler::ShowConfirmChangeLanguage(std::string lang)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(
        "",
        Localize("言語設定を更新して、タイトルに戻ります。\nもし、正しく表示されない場合は、\nアプリの再起"
                 "動をお願いします。"),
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
    LocalData().SetValue(LocalSaveKey::Language, lang);
    LocalizeManager::Instance().SetCurrentLang(lang);
    ChatMaster().Clear();
    SceneHandler().LoadScene(SceneType::Title, {{"init_lang", true}});
}

} // namespace Verant::Pomlet
