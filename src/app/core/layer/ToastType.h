#pragma once

namespace Verant::Pomlet {

/// The icon of a toast; `None` is a plain text.
enum class ToastType {
    None,
    Check,
    Toilet,
    Bath,
    Bed,
    Progress,
    EnergyOut,
    FriendRequest,
    FriendAccept,
    FriendReject,
    FriendCancel,
    Gift,
    Trade,
    BbsMention,
    NewZodOvodi,
    Bomb,
    StrainMax,
    ParkDropReward,
    MyShop,
    GiftDeadLine,
};

/// A kind of toast of which only the newest stays.
enum class ToastTag { None, WishList };

/// Whether the global header peeps out with a toast, which then leaves room for it.
enum class WithHeader { No, Yes };

/// How long a toast stays, in seconds, unless it is told otherwise.
inline constexpr float DefaultToastSeconds = 3;

} // namespace Verant::Pomlet
