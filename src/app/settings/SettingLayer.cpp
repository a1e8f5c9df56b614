#include "app/settings/SettingLayer.h"

#include "app/localization/components/TranslateText.h"

#include "app/core/Q7Define.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/settings/FoodAnimationSettingLayer.h"
#include "app/settings/IGetSettingHandlers.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SettingLayer);

namespace {

using Kind = SettingLayer::Kind;
using Type = SettingLayer::Type;

/// Which kinds show an entry: always, only when the device holds an account, or never.
enum class Shown { No, Yes, WithAccount };

struct Visibility {
    Type type;
    Shown title;
    Shown setting;
    Shown other;
};

constexpr Shown N = Shown::No;
constexpr Shown Y = Shown::Yes;
constexpr Shown A = Shown::WithAccount;

constexpr Visibility VisibilityTable[] = {
    {Type::Account, N, Y, N},         {Type::MyCode, A, A, N},      {Type::Sound, Y, Y, N},
    {Type::Graphics, Y, Y, N},        {Type::Emoji, Y, Y, N},       {Type::AssetDownload, Y, N, N},
    {Type::CacheClear, Y, N, N},      {Type::Hint, N, Y, N},        {Type::BlockList, N, Y, N},
    {Type::Notification, N, A, N},    {Type::Skin, N, Y, N},        {Type::Language, N, Y, N},
    {Type::Secede, N, Y, N},          {Type::Park, N, Y, N},        {Type::NewBadge, N, Y, N},
    {Type::AnimateFood, N, Y, N},     {Type::DuroBalance, N, N, Y}, {Type::LoginBonusHistoryList, N, N, Y},
    {Type::Terms, N, N, Y},           {Type::Guideline, N, N, Y},   {Type::Privacy, N, N, Y},
    {Type::License, N, N, Y},         {Type::Review, N, N, Y},      {Type::TranslateDisclaimer, N, N, Y},
    {Type::Picturebook, N, N, Y},     {Type::FAQ, Y, N, Y},         {Type::Contact, Y, N, Y},
    {Type::SnsOfficialList, N, N, N}, {Type::SnsLink, N, N, N},
};

} // namespace

void SettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, closeButton, accountButton, soundButton, mycodeButton, snsLinkButton, assetButton,
           cacheclearButton, termsButton, guidelineButton, privacyButton, licenseButton, faqButton, contactButton,
           balanceButton, blocklistButton, reviewButton, loginbonushistoryButton, hintButton, graphicButton,
           notificationButton, skinButton, accountSpacer, soundSpacer, assetSpacer, hintSpacer, balanceSpacer,
           yamiShopButton, languageButton, newBadgeButton, secedeButton, translateDisclaimerButton,
           snsOfficialListButton, parkButton, emojiButton, picturebookButton, animateFoodButton);
    OPTIONAL_FIELDS(seasonalManager);
}

const std::vector<SettingLayer::Entry>& SettingLayer::Entries()
{
    static const std::vector<Entry> entries = {
        {&SettingLayer::accountButton, Type::Account},
        {&SettingLayer::mycodeButton, Type::MyCode},
        {&SettingLayer::soundButton, Type::Sound},
        {&SettingLayer::assetButton, Type::AssetDownload},
        {&SettingLayer::cacheclearButton, Type::CacheClear},
        {&SettingLayer::termsButton, Type::Terms},
        {&SettingLayer::privacyButton, Type::Privacy},
        {&SettingLayer::licenseButton, Type::License},
        {&SettingLayer::faqButton, Type::FAQ},
        {&SettingLayer::contactButton, Type::Contact},
        {&SettingLayer::balanceButton, Type::DuroBalance},
        {&SettingLayer::blocklistButton, Type::BlockList},
        {&SettingLayer::reviewButton, Type::Review},
        {&SettingLayer::loginbonushistoryButton, Type::LoginBonusHistoryList},
        {&SettingLayer::hintButton, Type::Hint},
        {&SettingLayer::guidelineButton, Type::Guideline},
        {&SettingLayer::graphicButton, Type::Graphics},
        {&SettingLayer::notificationButton, Type::Notification},
        {&SettingLayer::skinButton, Type::Skin},
        {&SettingLayer::languageButton, Type::Language},
        {&SettingLayer::secedeButton, Type::Secede},
        {&SettingLayer::translateDisclaimerButton, Type::TranslateDisclaimer},
        {&SettingLayer::parkButton, Type::Park},
        {&SettingLayer::emojiButton, Type::Emoji},
        {&SettingLayer::newBadgeButton, Type::NewBadge},
        {&SettingLayer::picturebookButton, Type::Picturebook},
        {&SettingLayer::snsOfficialListButton, Type::SnsOfficialList},
        {&SettingLayer::snsLinkButton, Type::SnsLink},
        {&SettingLayer::animateFoodButton, Type::AnimateFood},
    };
    return entries;
}

bool SettingLayer::IsShown(Type type, Kind kind, bool hasAccount, const std::string& language)
{
    for (const Visibility& row : VisibilityTable) {
        if (row.type != type)
            continue;
        const Shown shown = kind == Kind::Title ? row.title : kind == Kind::Setting ? row.setting : row.other;
        if (type == Type::Guideline && shown == Shown::Yes)
            return language == Q7Define::LanguageJapanese;
        return shown == Shown::Yes || (shown == Shown::WithAccount && hasAccount);
    }
    return false;
}

void SettingLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    onSelect = {this, [](Type) {}};
    closeButton->OnClick(this, [this] { Close(); });
    for (const Entry& entry : Entries()) {
        // The food-animation entry opens its own screen, past the handler.
        if (entry.type == Type::AnimateFood)
            continue;
        (this->*entry.button)->OnClick(this, [this, type = entry.type] { onSelect ? onSelect(type) : void(); });
    }
    animateFoodButton->OnClick(this, [this] {
        if (const Ref<IGetSettingHandlers> accessors = handlers.Lock())
            FoodAnimationSettingLayer::Open(accessors, potFoodActions).Forget();
    });
    yamiShopButton->OnClick(this, [this] { onYamiShopButtonTapped ? onYamiShopButtonTapped() : void(); });
}

Task<> SettingLayer::OnOpen()
{
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnOpen();
}

Task<> SettingLayer::OnClose(CloseMode mode)
{
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void SettingLayer::SetHandlers(IGetSettingHandlers& given, Weak<IPotFoodActionProvider> foodActions)
{
    handlers = &given;
    potFoodActions = foodActions;
}

void SettingLayer::Setup(Kind kind, bool hasAccount, Callback<void(Type)> select, Callback<> yamiShopTapped)
{
    onSelect = std::move(select);
    onYamiShopButtonTapped = std::move(yamiShopTapped);
    titleText->SetText(kind == Kind::Other ? Localize("その他") : Localize("設定"));

    const std::string& language = LocalizeManager::Instance().CurrentLang();
    for (const Entry& entry : Entries())
        (this->*entry.button)->SetActive(IsShown(entry.type, kind, hasAccount, language));
    accountSpacer->SetActive(kind == Kind::Setting || (kind == Kind::Title && hasAccount));
    soundSpacer->SetActive(kind == Kind::Title || kind == Kind::Setting);
    assetSpacer->SetActive(kind == Kind::Title);
    hintSpacer->SetActive(kind == Kind::Setting);
    balanceSpacer->SetActive(kind == Kind::Other);
    ApplySeasonal();
}

void SettingLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->SetActive(active);
}

void SettingLayer::ApplySeasonal()
{
    const Ref<IGetSettingHandlers> accessors = handlers.Lock();
    if (!accessors || !seasonalManager)
        return;
    const auto replacements = accessors->GetMasterHandler().Seasonal().GetSeasonalSetting("Setting");
    seasonalManager->Apply(SeasonalCommandParser::Parse(replacements.Get()));
}

} // namespace Verant::Pomlet
