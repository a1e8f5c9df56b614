#pragma once

#include <string>

namespace Verant::Pomlet {

/// The fixed pieces of music.
enum class BgmType {
    Title,
    MyPot,
    Dressup,
    Shop,
    Gacha,
    YamiShop,
    PairWork,
    LuckyBag,
    LuckyBagPlaying,
    Vox,
    LuckyJumbo,
    DeroverShop,
    CreatorShop,
    YamiPomletShop,
    LuckyJumboWinter,
};

/// The tap sounds of buttons and toggles.
enum class UISeType {
    None,
    Tap,
    OK,
    NG,
    Decision,
    CoodeSelect,
    YamiShopOK,
    YamiShopNG,
    YamiShopPurchase,
    YamiPomletShopPurchase,
};

/// The fixed effects, played as system, character or loop sounds.
enum class SeType {
    None,
    Tap,
    OK,
    NG,
    Login,
    Logout,
    Decision,
    CoodeSelect,
    StaminaRecovery,
    DDGet,
    EXPGet,
    GPGet,
    LoginBonus,
    GachaAnnounceR,
    GachaAnnounceSR,
    Elixil,
    Shower,
    Transform,
    GeneratePotion,
    LevelUp,
    Cracker,
    Cracker2,
    Cracker3,
    Cracker4,
    PomletCracker,
    PomletCracker2,
    PomletCracker3,
    PomletCracker4,
    ItemGetNormal,
    ItemGetRare,
    ItemGetSuperRare,
    PygmyTicketGetF,
    BannerSlide,
    YamiShopOK2,
    WarpXL,
    WarpL,
    WarpM,
    WarpS,
    WarpXS,
    VereraL,
    VereraS,
    VereraEmpty,
    Registration,
    Delivery,
    Shutter,
    Big,
    Small,
    ParkBalloon,
    ShopEnter,
    CeilingChat,
    CeilingLogin,
    CeilingLogout,
    CeilingStart,
    ConnectStart,
    PairWorkCheck,
    GpGetSpecial,
    TapRiddleCorrect,
    ChatBotStart,
    ChatBotChat,
    ZodOvodiGasDo,
    ZodOvodiGasRe,
    ZodOvodiGasMi,
    ZodOvodiGasFa,
    ZodOvodiGasSo,
    ZodOvodiGasRa,
    ZodOvodiGasSi,
    ZodOvodiGasDo2,
    ZodOvodiWordsBomb,
    ZodOvodiFlower,
    ZodOvodiTimeSecondHand,
    ZodOvodiTimeBell,
    PotWisdom,
    MyShopThumbnail,
    MyShopResult,
    MyShopGetGp,
    LuckyJumboPlus,
    LuckyJumboMinus,
    LuckyJumboBundle,
    LuckyJumboResult1,
    LuckyJumboResult2,
    LuckyJumboResult3,
    LuckyJumboResultOthers,
    LuckyJumboDrumIntroLoop,
    LuckyJumboDrumEnd,
    LuckyJumboLost,
    LuckyJumboLastBell,
    LuckyJumboSwayLoop,
    LuckyJumboSwaySignal,
    DeroverThanksCardSE,
    FindMysteryFeed,
    ParkDollJumpIn,
    ParkDollJumpOut,
    HotelBell,
    HotelDoor,
    HotelSignStamp,
    Feeding,
    GasSoundC,
    GasSoundD,
    GasSoundE,
    GasSoundF,
    GasSoundG,
    GasSoundA,
    GasSoundB,
    GasSoundC2,
};

/// Jingles and voices are played by keys that their callers build.
enum class JingleType { None };
enum class VoiceType { None };

/// The key of each sound, which is the name of its clip. That of `None` is empty, and plays nothing.
namespace SoundTypeExtention {

std::string ToName(BgmType type);
std::string ToName(UISeType type);
std::string ToName(SeType type);
std::string ToName(JingleType type);
std::string ToName(VoiceType type);

} // namespace SoundTypeExtention

using SoundTypeExtention::ToName;

} // namespace Verant::Pomlet
