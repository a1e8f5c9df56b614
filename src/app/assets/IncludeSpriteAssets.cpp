/*
 * Maps each kind of toast to its icon and tint, taken from the fields that Describe registers.
 * Icons are held as names and go through Resources when a toast asks for one, while tints are held
 * ready as colours. The icon and tint switches are separate, so a new kind of toast needs an entry
 * in both to get its own of each.
 */
#include "app/assets/IncludeSpriteAssets.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IncludeSpriteAssets);

void IncludeSpriteAssets::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(loadIcon, checkIcon, toiletIcon, bathIcon, bedIcon, energyIcon, friendRequestIcon, friendAcceptIcon,
                    friendRejectIcon, friendCancelIcon, giftIcon, tradeIcon, bbsIcon, newZodOvodiIcon, bombIcon,
                    strainMaxIcon, parkDropRewardIcon, myShopIcon, giftUseDeadlineIcon);
    OPTIONAL_FIELDS(friendRequestColor, friendAcceptColor, friendRejectColor, friendCancelColor, giftColor, tradeColor,
                    bbsColor, newZodOvodiColor, bombColor, strainMaxColor, parkDropRewardColor, myShopColor,
                    giftUseDeadlineColor);
}

// Returns a reference to the member itself, so it is valid as long as this component is. A kind
// without a case falls out of the switch and gets the empty name.
const std::string& IncludeSpriteAssets::ToastIconName(ToastType type) const
{
    switch (type) {
    case ToastType::Check:
        return checkIcon;
    case ToastType::Toilet:
        return toiletIcon;
    case ToastType::Bath:
        return bathIcon;
    case ToastType::Bed:
        return bedIcon;
    case ToastType::EnergyOut:
        return energyIcon;
    case ToastType::FriendRequest:
        return friendRequestIcon;
    case ToastType::FriendAccept:
        return friendAcceptIcon;
    case ToastType::FriendReject:
        return friendRejectIcon;
    case ToastType::FriendCancel:
        return friendCancelIcon;
    case ToastType::Gift:
        return giftIcon;
    case ToastType::Trade:
        return tradeIcon;
    case ToastType::BbsMention:
        return bbsIcon;
    case ToastType::NewZodOvodi:
        return newZodOvodiIcon;
    case ToastType::Bomb:
        return bombIcon;
    case ToastType::StrainMax:
        return strainMaxIcon;
    case ToastType::ParkDropReward:
        return parkDropRewardIcon;
    case ToastType::MyShop:
        return myShopIcon;
    case ToastType::GiftDeadLine:
        return giftUseDeadlineIcon;
    case ToastType::None:
    case ToastType::Progress:
        break;
    }
    // Static because the function returns a reference: a local string would be gone before the
    // caller could read it.
    static const std::string none;
    return none;
}

Ref<Sprite> IncludeSpriteAssets::GetToastIcon(ToastType type) const
{
    const std::string& name = ToastIconName(type);
    // The empty name stands for "no icon" and ends here as null, without a lookup in Resources.
    return name.empty() ? nullptr : Resources::TryLoad<Sprite>(name);
}

// Kinds such as Check, Toilet, Bath, Bed and EnergyOut have an icon but no tint field, so they
// reach the default. The tint fields start out white too.
Color IncludeSpriteAssets::GetToastColor(ToastType type) const
{
    switch (type) {
    case ToastType::FriendRequest:
        return friendRequestColor;
    case ToastType::FriendAccept:
        return friendAcceptColor;
    case ToastType::FriendReject:
        return friendRejectColor;
    case ToastType::FriendCancel:
        return friendCancelColor;
    case ToastType::Gift:
        return giftColor;
    case ToastType::Trade:
        return tradeColor;
    case ToastType::BbsMention:
        return bbsColor;
    case ToastType::NewZodOvodi:
        return newZodOvodiColor;
    case ToastType::Bomb:
        return bombColor;
    case ToastType::StrainMax:
        return strainMaxColor;
    case ToastType::ParkDropReward:
        return parkDropRewardColor;
    case ToastType::MyShop:
        return myShopColor;
    case ToastType::GiftDeadLine:
        return giftUseDeadlineColor;
    default:
        return Color::White();
    }
}

} // namespace Verant::Pomlet
