#pragma once

#include "engine/core/EnumNames.h"

namespace Verant::Pomlet {

/// The settings and small memories kept on the device, each with the type it is stored as.
/// The names are part of the stored format: never rename one.
enum class LocalSaveKey {
    MyCode,                                 // text
    Uid,                                    // text
    Mid,                                    // ulong
    RefreshToken,                           // text
    RefreshTokenExpireAt,                   // long
    AccessToken,                            // text
    AccessTokenExpireAt,                    // long
    PushToken,                              // text
    VolumeSe,                               // float
    VolumeBgm,                              // float
    RequestNotificationShowAt,              // long
    TutorialDressupTap,                     // bool
    AnnounceAlready,                        // text
    PaidRequestCache,                       // reserved
    FriendOrderType,                        // enum name
    FriendFilterTypeWaterable,              // bool
    FriendFilterTypeHarvestable,            // bool
    FriendFilterTypeTag0,                   // bool
    FriendFilterTypeTag1,                   // bool
    FriendFilterTypeTag2,                   // bool
    FriendFilterTypeTag3,                   // bool
    FriendFilterTypeTag4,                   // bool
    FriendFilterTypeResetOffFlag,           // bool
    FriendFilterTypeTree,                   // bool
    FriendFilterTreeIds,                    // list
    FriendFavoriteFilterTreeIds,            // list
    LastToiletIndex,                        // reserved
    DuroTimesaleShow,                       // reserved
    ShowedShopStory,                        // record
    NoticeUpdateTime,                       // reserved
    OpenVisitTime,                          // long
    AppTrackingStatus,                      // reserved
    RecipeSortType,                         // enum name
    StorageSortType,                        // enum name
    ShowedFriendTelop,                      // bool
    HideLoginBonusIds,                      // text
    LastViewCreateTime,                     // long
    TutorialStep,                           // enum name
    TutorialDataV2,                         // record
    AnnounceBadgeAlready,                   // text
    AnnounceLastOpenTime,                   // long
    ShowedFruitHint,                        // bool
    ShowInformationBadge,                   // bool
    LowRefreshRate,                         // bool
    BbsTempThreadTitle,                     // text
    BbsTempComment,                         // text
    BbsTempThreadIsOfficial,                // bool
    BbsFontSize,                            // int
    NotificationSettings,                   // JSON
    YamiShopVisited,                        // bool
    SkinDisabled,                           // text
    SkinDisabledTime,                       // text
    RunawayPomletColorChanged,              // bool
    Language,                               // text
    EnableLocalize,                         // bool
    NewYear2024CardPopup,                   // bool
    NewYearDropRewardToast,                 // int
    PairWorkMissionTabProgress,             // text
    PairWorkMissionMyToastProgress,         // text
    PairWorkMissionPairToastProgress,       // text
    PairWorkMissionPopupProgress,           // text
    PairWorkMissionBalloonGuide,            // bool
    InitialAssetBundle,                     // bool
    SpecialStorageSortType,                 // enum name
    FruitSelectSortType,                    // enum name
    CatalogGiftVisited,                     // bool
    SelectRotPopupShown,                    // bool
    RetryGachaGuide,                        // bool
    ConfirmRevivalGachaIds,                 // text
    PlumpPygmyRoomVisited,                  // bool
    AnniversaryPomletPopup,                 // text
    LimitedTimeQuestData,                   // record
    LastUpdateLoginBonusDate,               // text
    JoinFriendOrderType,                    // enum name
    JoinFriendFilterTypeTag0,               // bool
    JoinFriendFilterTypeTag1,               // bool
    JoinFriendFilterTypeTag2,               // bool
    JoinFriendFilterTypeTag3,               // bool
    JoinFriendFilterTypeTag4,               // bool
    GachaSortType,                          // text
    IslandFilter,                           // bool
    HomFilter,                              // bool
    PomletFilter,                           // bool
    SearchTitle,                            // text
    ZodOvodiListLastOpenLevel,              // int
    ShownPickupGpPackIds,                   // list
    TmpAttachItem,                          // text
    AttachItemOpen,                         // bool
    PhotoAnnounceAlready,                   // text
    isOpenedLevelUpBonusBalloon,            // bool
    DisableEmoji,                           // bool
    ShowNewItemBadge,                       // bool
    SnsTutorialEndTime,                     // long
    VolumeEnvironment,                      // float
    RecipeFilterType,                       // text
    RecipeOrderType,                        // reserved
    StrainNotification,                     // bool
    MyShopItemConfirmPopupTime,             // long
    MyShopFavoriteOrderType,                // enum name
    ParkVisitedIds,                         // text
    IsFirstTimeShowTutorilHomCoord,         // bool
    IsFirstTimeShowTUtorilIslandCoord,      // bool
    ParkVoxVisitedIds,                      // text
    IsFirstTimeShowSpecialStorageList,      // bool
    IsFirstTimeShowSpecialStorageListLight, // bool
    DynamicLinksParameter,                  // text
    RecentOpenPairCode,                     // text
    IsNeedOpenNotDistributionPopup,         // bool
    PairWorkMissionProgressDict,            // map
    LuckyJumboStockText,                    // text
    LuckyJumboVisitedExchange,              // bool
    BeginnerQuestStep,                      // int
    BeginnerBalloonNeeded,                  // bool
    BeginnerQuestRewardNotReceive,          // reserved
    MyIslandVisited,                        // bool
    MyProfileCardVisited,                   // bool
    MyProfileCardDecoLayoutData,            // text
    CareCreaturesVisitTime,                 // long
    CareCreaturesNotAppearTime,             // long
    Engine2021VersionupCacheClearFlag,      // bool
    LuckyJumboCurrentId,                    // text
    ShowIslandHotelCheckedOut,              // bool
    ShowParkHotelCheckedOut,                // bool
    ShowedVoxHotelDescription,              // bool
    ShowedVoxHotelRoom,                     // bool
    ReadShopAnnouncePopupIdList,            // text
    AnimateFood,                            // bool
    LoginCaptureAccountCreateTime,          // long
    LoginCaptureTotalLoginCount,            // int
    LoginCaptureLastSendLoginDate,          // long
    SeenLoginBonusIds,                      // list: a day, then the login bonuses whose gifts of that day were shown
};

} // namespace Verant::Pomlet

template<>
inline constexpr int Engine::EnumLimit<Verant::Pomlet::LocalSaveKey> = 160;
