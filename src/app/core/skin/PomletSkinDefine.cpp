/*
 * Finds the seasonal skin whose period contains a given moment, tells whether the New Year period
 * is on, and loads these tables and the outfit background colours from built-in templates. GetSkin
 * and GetTitleSkin differ in where the moment comes from; both go through GetSkinAtTime, which
 * tests the entries with PeriodHolds. ShownSkin adds the key of the skin that the player has
 * switched off. A skin is handed out as a plain pointer into the table's own vector, so the table
 * must stay alive and unchanged while it is used.
 */
#include "app/core/skin/PomletSkinDefine.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletSkinDefine);
REGISTER_COMPONENT(NewYearDefine);
REGISTER_COMPONENT(PomletColorDefine);

namespace {

/// Both ends lie outside the period.
bool PeriodHolds(std::string_view startTime, std::string_view endTime, DateTime utc)
{
    constexpr std::string_view Pattern = "yyyy/MM/dd HH:mm:ss";
    const auto start = DateTime::Parse(startTime, Pattern);
    const auto end = DateTime::Parse(endTime, Pattern);
    // The period's strings are local time and `utc` is not, hence ToUtc on both ends. Text that
    // does not parse makes the period never hold, rather than leaving it open on that side. With
    // 10:00:00 to 12:00:00, 10:00:01 is inside and 12:00:00 is not.
    return start && end && start->ToUtc() < utc && utc < end->ToUtc();
}

} // namespace

void Recolour(const std::vector<Ref<Graphic>>& graphics, Color colour)
{
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic)
            graphic->SetColor(colour);
}

void Redecorate(const Ref<Template>& decoration, const Ref<Node>& parent)
{
    // Checked before anything is hidden: otherwise a skin without this decoration would blank the
    // parent.
    if (!decoration || !parent)
        return;
    // The old children are hidden, not destroyed, and this must come before Instantiate, or the
    // new decoration would be hidden with them. A later call hides this decoration too and adds
    // the next beside it.
    for (const Ref<Node>& child : parent->Children())
        child->SetActive(false);
    decoration->Instantiate(parent)->SetActive(true);
}

void PomletSkinSetting::Describe(Fields& fields)
{
    FIELDS(key, startTime, endTime);
    FIELDS(bgColor, baseColor, selectedColor, captionColor, textColor, idColor, dotLineColor, bioGaugeColor,
           bioGaugeFrameColor, bioButtonBaseColor, bioButtonIconColor, bioOtherButtonBaseColor, bioOtherButtonIconColor,
           bioOtherTabBaseColor, bioOtherTabColor, bioOtherTabTextColor, feedShopBgColor, feedShopTitleTextColor,
           feedShopTitleSubTextColor, feedShopTitleImageColor, feedShopTextColor, feedShopButtonColor,
           feedShopButtonTextColor, feedShopDotLineColor, shopBgColor, shopReleaseBgColor, shopStoryBgColor,
           shopBaseColor, shopCaptionColor, shopTextColor, shopPagiNationBaseColor, shopPagiNationSelectedColor,
           gachaBgColor, gachaItemBgColor, gachaTextColor, gachaBaseColor, gachaRetryButtonColor, gachaRetryTextColor,
           luckyBagBgColor, luckyBagTextColor, luckyBagButtonColor, luckyBagButtonTextColor, luckyBagResultBgColor,
           luckyBagResultItemBgColor, luckyBagResultFrameColor);
    // The templates and clips are the optional group, so code that uses one must cope with null,
    // as Redecorate does.
    OPTIONAL_FIELDS(loadingSkin, titleSkin, titleBgm, partyPopper, pomletPartyPopper, shopBgm, shopTitleLogo, gachaBgm,
                    gachaHeaderEventImage, gachaHeaderBarImage, gachaRaritySmallBaseImage, gachaEndMessageImage,
                    gachaEndBarcodeImage, gachaReceiptSymbolSpriteHolder, gachaReceiptRaritySmallSpriteHolder,
                    gachaReceiptRarityLargeSpriteHolder, luckyBagBgm, luckyBagPlayBgm, luckyBagLogo,
                    luckyBagResultHeaderImage, luckyBagResultFooterImage, luckyBagResultBarcodeImage,
                    luckyBagResultSrStampImage, luckyBagResultNormalStampImage, luckyBagResultRaritySmallBaseImage,
                    luckyBagResultRaritySmallSpriteHolder, luckyJumboBgm, luckyJumboLogo);
}

Ref<PomletSkinDefine> PomletSkinDefine::Load()
{
    return Resources::Load<Template>("Config/PomletSkinDefine")->Root<PomletSkinDefine>();
}

const PomletSkinSetting* PomletSkinDefine::GetSkin(std::string_view disabledKey) const
{
    // Until the time is synchronised the device's clock stands in, so an early screen gets a skin
    // too; the answer may change after that.
    const auto* skin = GetSkinAtTime(TimeUtility::IsSynchronised() ? TimeUtility::CurrentUtc() : DateTime::UtcNow());
    // The key is compared only after the search. Switching off the skin in force therefore gives
    // null, not another skin whose period overlaps, and a later season with a different key shows
    // again.
    return skin && skin->key != disabledKey ? skin : nullptr;
}

const PomletSkinSetting* ShownSkin(const PomletSkinDefine* skins, const UserPrefs& prefs)
{
    // The preference is read on each call, so a changed switch counts from the next call on.
    return skins ? skins->GetSkin(prefs.GetValue<std::string>(LocalSaveKey::SkinDisabled, "")) : nullptr;
}

const PomletSkinSetting* PomletSkinDefine::GetTitleSkin(std::string_view time) const
{
    // Written with dashes, unlike the table's slashes, and already UTC, so it is not converted.
    // The switched-off key plays no part here.
    const auto utc = DateTime::Parse(time, "yyyy-MM-dd HH:mm:ss");
    return utc ? GetSkinAtTime(*utc) : nullptr;
}

const PomletSkinSetting* PomletSkinDefine::GetSkinAtTime(DateTime utc) const
{
    // The first match wins, so the order of the data decides between overlapping periods. The loop
    // variable must stay a reference: the address of a copy would dangle after the return.
    for (const PomletSkinSetting& skin : skinSettings) {
        if (PeriodHolds(skin.startTime, skin.endTime, utc))
            return &skin;
    }
    return nullptr;
}

void PomletSkinDefine::Describe(Fields& fields)
{
    FIELDS(skinSettings);
}

Ref<NewYearDefine> NewYearDefine::Load()
{
    return Resources::Load<Template>("Config/NewYearDefine")->Root<NewYearDefine>();
}

bool NewYearDefine::IsNewYear() const
{
    return PeriodHolds(startTime, endTime, TimeUtility::CurrentUtc());
}

void NewYearDefine::Describe(Fields& fields)
{
    FIELDS(startTime, endTime);
}

Ref<PomletColorDefine> PomletColorDefine::Load()
{
    return Resources::Load<Template>("Config/PomletColorDefine")->Root<PomletColorDefine>();
}

void PomletColorDefine::Describe(Fields& fields)
{
    FIELDS(coordBgColors);
}

} // namespace Verant::Pomlet
