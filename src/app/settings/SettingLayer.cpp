/*
 * Builds the settings menu from the table of rows and shows the part that fits the kind, the
 * account and the language. `OnCreate` makes one node for each row, once; `Setup` then only
 * switches those nodes on or off and stores the callbacks, so the same layer can be set up again
 * for another kind. Taps go out through `onSelect`, and the season's look comes in through the
 * handlers given beforehand.
 */
#include "app/settings/SettingLayer.h"

#include "app/localization/components/TranslateText.h"

#include "app/core/Q7Define.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/settings/IGetSettingHandlers.h"
#include "app/settings/SettingRows.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/MenuRows.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SettingLayer);

namespace {

using Kind = SettingLayer::Kind;
using Type = SettingLayer::Type;

// `WithAccount` needs an account: `MyCode` in the title is hidden without one and shown with one.
// A gap has no type, so it never matches `Guideline` and follows the general rule.
bool IsRowShown(const SettingRow& row, Kind kind, bool hasAccount, const std::string& language)
{
    const SettingShown shown = row.ShownIn(kind);
    if (row.type == Type::Guideline && shown == SettingShown::Yes)
        return language == Q7Define::LanguageJapanese;
    return shown == SettingShown::Yes || (shown == SettingShown::WithAccount && hasAccount);
}

} // namespace

void SettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, closeButton, yamiShopButton, entryPrototype, gapPrototype);
    // The season's manager may be absent from the scene, which is why `ApplySeasonal` tests it.
    OPTIONAL_FIELDS(seasonalManager);
}

bool SettingLayer::IsShown(Type type, Kind kind, bool hasAccount, const std::string& language)
{
    return IsRowShown(SettingRowOf(type), kind, hasAccount, language);
}

void SettingLayer::MakeRows()
{
    for (const SettingRow& row : SettingRows()) {
        // A row without a type is a gap: it gets a plain node and no tap action.
        if (!row.type) {
            const Ref<Node> gap = Instantiate(gapPrototype, gapPrototype->Parent());
            gap->SetName(std::string(row.look.id));
            gap->SetActive(true);
            rows.push_back(gap);
            continue;
        }
        // Every row shows until `Setup` picks those of the menu's kind.
        const Ref<Q7Button> button = MakeMenuRow(entryPrototype, row.look);
        // The type is copied because `row` is gone by the time of the tap. `onSelect` is read at
        // that moment, so a later `Setup` also changes what existing buttons call.
        button->OnClick(this, [this, type = *row.type] { onSelect ? onSelect(type) : void(); });
        // Gaps and buttons both go into `rows`, one node per table row; `Setup` relies on the
        // matching indexes.
        rows.push_back(Ref<Node>(&button->GetNode()));
    }
}

void SettingLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    onSelect = {this, [](Type) {}};
    closeButton->OnClick(this, [this] { Close(); });
    MakeRows();
    yamiShopButton->OnClick(this, [this] { onYamiShopButtonTapped ? onYamiShopButtonTapped() : void(); });
}

Task<> SettingLayer::OnOpen()
{
    // Silences the characters before the opening slide starts; `OnClose` lifts it before the
    // closing one.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnOpen();
}

Task<> SettingLayer::OnClose(CloseMode mode)
{
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void SettingLayer::SetHandlers(IGetSettingHandlers& given)
{
    handlers = &given;
}

void SettingLayer::Setup(Kind kind, bool hasAccount, Callback<void(Type)> select, Callback<> yamiShopTapped)
{
    onSelect = std::move(select);
    onYamiShopButtonTapped = std::move(yamiShopTapped);
    titleText->SetText(kind == Kind::Other ? Localize("その他") : Localize("設定"));

    const std::string& language = LocalizeManager::Instance().CurrentLang();
    const auto table = SettingRows();
    // Node and table row share an index, so skipping a row in `MakeRows` would shift the
    // visibility of those after it.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rows[index]->SetActive(IsRowShown(table[index], kind, hasAccount, language));
    ApplySeasonal();
}

void SettingLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->SetActive(active);
}

void SettingLayer::ApplySeasonal()
{
    const Ref<IGetSettingHandlers> accessors = handlers.Lock();
    // Without live handlers or a manager the menu keeps its normal look.
    if (!accessors || !seasonalManager)
        return;
    const auto replacements = accessors->GetMasterHandler().Seasonal().GetSeasonalSetting("Setting");
    seasonalManager->Apply(SeasonalCommandParser::Parse(replacements.Get()));
}

} // namespace Verant::Pomlet
