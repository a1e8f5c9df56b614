#pragma once

#include "app/Prelude.h"
#include "app/core/layer/ToastType.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// The pictures that the whole game shares: the loading mark and the icon and tint of each kind of toast. It is the
/// root of the template at `Path`, which the start-up hands to the screens.
class IncludeSpriteAssets final : public Component {
public:
    static constexpr std::string_view Path = "UI/Pomlet/Common/IncludeSpriteAssets";

    const Ref<Sprite>& LoadIcon() const { return loadIcon; }
    /// None for a toast of text only or of progress. It is drawn when first asked for.
    Ref<Sprite> GetToastIcon(ToastType type) const;
    /// White for the kinds that have no tint of their own.
    Color GetToastColor(ToastType type) const;

    void Describe(Fields& fields) override;

private:
    /// The toast icons' names: drawing them all at once would hold up the start, for toasts that come later if ever.
    const std::string& ToastIconName(ToastType type) const;

    Ref<Sprite> loadIcon;
    std::string checkIcon, toiletIcon, bathIcon, bedIcon, energyIcon;
    std::string friendRequestIcon, friendAcceptIcon, friendRejectIcon, friendCancelIcon, giftIcon, tradeIcon, bbsIcon,
        newZodOvodiIcon, bombIcon, strainMaxIcon, parkDropRewardIcon, myShopIcon, giftUseDeadlineIcon;
    Color friendRequestColor = Color::White(), friendAcceptColor = Color::White(), friendRejectColor = Color::White(),
          friendCancelColor = Color::White(), giftColor = Color::White(), tradeColor = Color::White(),
          bbsColor = Color::White(), newZodOvodiColor = Color::White(), bombColor = Color::White(),
          strainMaxColor = Color::White(), parkDropRewardColor = Color::White(), myShopColor = Color::White(),
          giftUseDeadlineColor = Color::White();
};

} // namespace Verant::Pomlet
