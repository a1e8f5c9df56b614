#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class AudioClip;
class Graphic;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

class UserPrefs;

/// How the game looks and sounds during one season. A sprite holder is the template that has one on its root.
struct PomletSkinSetting {
    void Describe(Fields& fields);

    /// Compared with the skin that the player has switched off.
    std::string key;
    /// "yyyy/MM/dd HH:mm:ss" on the device's clock.
    std::string startTime;
    std::string endTime;

    Ref<Template> loadingSkin;
    Ref<Template> titleSkin;
    Ref<AudioClip> titleBgm;
    Ref<Template> partyPopper;
    Ref<Template> pomletPartyPopper;
    Color bgColor;
    Color baseColor;
    Color selectedColor;
    Color captionColor;
    Color textColor;
    Color idColor;
    Color dotLineColor;
    Color bioGaugeColor;
    Color bioGaugeFrameColor;
    Color bioButtonBaseColor;
    Color bioButtonIconColor;
    Color bioOtherButtonBaseColor;
    Color bioOtherButtonIconColor;
    Color bioOtherTabBaseColor;
    Color bioOtherTabColor;
    Color bioOtherTabTextColor;
    Color feedShopBgColor;
    Color feedShopTitleTextColor;
    Color feedShopTitleSubTextColor;
    Color feedShopTitleImageColor;
    Color feedShopTextColor;
    Color feedShopButtonColor;
    Color feedShopButtonTextColor;
    Color feedShopDotLineColor;
    Ref<AudioClip> shopBgm;
    Ref<Template> shopTitleLogo;
    Color shopBgColor;
    Color shopReleaseBgColor;
    Color shopStoryBgColor;
    Color shopBaseColor;
    Color shopCaptionColor;
    Color shopTextColor;
    Color shopPagiNationBaseColor;
    Color shopPagiNationSelectedColor;
    Ref<AudioClip> gachaBgm;
    Color gachaBgColor;
    Color gachaItemBgColor;
    Color gachaTextColor;
    Color gachaBaseColor;
    Color gachaRetryButtonColor;
    Color gachaRetryTextColor;
    Ref<Template> gachaHeaderEventImage;
    Ref<Template> gachaHeaderBarImage;
    Ref<Template> gachaRaritySmallBaseImage;
    Ref<Template> gachaEndMessageImage;
    Ref<Template> gachaEndBarcodeImage;
    Ref<Template> gachaReceiptSymbolSpriteHolder;
    Ref<Template> gachaReceiptRaritySmallSpriteHolder;
    Ref<Template> gachaReceiptRarityLargeSpriteHolder;
    Ref<AudioClip> luckyBagBgm;
    Ref<AudioClip> luckyBagPlayBgm;
    Ref<Template> luckyBagLogo;
    Color luckyBagBgColor;
    Color luckyBagTextColor;
    Color luckyBagButtonColor;
    Color luckyBagButtonTextColor;
    Color luckyBagResultBgColor;
    Color luckyBagResultItemBgColor;
    Color luckyBagResultFrameColor;
    Ref<Template> luckyBagResultHeaderImage;
    Ref<Template> luckyBagResultFooterImage;
    Ref<Template> luckyBagResultBarcodeImage;
    Ref<Template> luckyBagResultSrStampImage;
    Ref<Template> luckyBagResultNormalStampImage;
    Ref<Template> luckyBagResultRaritySmallBaseImage;
    Ref<Template> luckyBagResultRaritySmallSpriteHolder;
    Ref<AudioClip> luckyJumboBgm;
    Ref<Template> luckyJumboLogo;
};

/// Gives the skin's colour to each of the graphics that is there.
void Recolour(const std::vector<Ref<Graphic>>& graphics, Color colour);
/// Puts a skin's decoration in place of what the parent shows; without one the parent keeps its own.
void Redecorate(const Ref<Template>& decoration, const Ref<Node>& parent);

/// The seasonal skins, as data.
class PomletSkinDefine final : public Component {
public:
    /// The built-in table, "Config/PomletSkinDefine".
    static Ref<PomletSkinDefine> Load();

    /// The skin in force now; null when there is none or the player has switched it off.
    const PomletSkinSetting* GetSkin(std::string_view disabledKey) const;
    /// For a UTC time written "yyyy-MM-dd HH:mm:ss".
    const PomletSkinSetting* GetTitleSkin(std::string_view time) const;
    const PomletSkinSetting* GetSkinAtTime(DateTime utc) const;

    void Describe(Fields& fields) override;

private:
    std::vector<PomletSkinSetting> skinSettings;
};

/// The skin in force now as the player sees it: none without a table, or while the player has switched it off.
const PomletSkinSetting* ShownSkin(const PomletSkinDefine* skins, const UserPrefs& prefs);

/// The New Year period, as data.
class NewYearDefine final : public Component {
public:
    /// The built-in one, "Config/NewYearDefine".
    static Ref<NewYearDefine> Load();

    bool IsNewYear() const;

    void Describe(Fields& fields) override;

private:
    std::string startTime;
    std::string endTime;
};

/// The background colours that an outfit can be shown on, as data.
class PomletColorDefine final : public Component {
public:
    /// The built-in list, "Config/PomletColorDefine".
    static Ref<PomletColorDefine> Load();

    void Describe(Fields& fields) override;

    std::vector<Color> coordBgColors;
};

} // namespace Verant::Pomlet
