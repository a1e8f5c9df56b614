/*
 * Gives each screen and popup a number that stands for it wherever a screen is opened, looked up
 * or closed. ToResourcePath leads from the number to a template path, which
 * SubLayerSourceRepository loads and keeps. The values come from position alone, starting at 0,
 * and AddDebugRepository walks them as plain integers, so the list has to stay free of gaps. An
 * entry here is not enough to get a template: the type also needs a path and a place in a
 * registered group.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <string_view>

namespace Verant::Pomlet {

/// Every screen and popup of the game, grouped by the folder of its template.
enum class SubLayerType {
    // Being 0, this is also what a value-initialized SubLayerType holds. Its empty path is too
    // short to match the debug prefix, so AddDebugRepository passes over it, and Load gives null
    // with a warning without asking the resources.
    None,

    // System
    Splash,
    // Counting on from None, Splash is 1 and Blackout 2. An entry slipped in above this line would
    // make Blackout 3 and push up every value after it.
    Blackout,
    Connecting,
    Progress,
    Gesture,
    Popup,
    ColoringPopup,
    IgnoreBackPopup,
    WebViewPopup,
    WebViewStretch,
    UpdateConfirm,
    LoginPopup,
    AccountRegister,
    AccountUpdate,
    ReviewPopup,

    // GlobalHeader
    GlobalHeader,

    // GlobalTelopBar
    GlobalTelopBar,

    // System
    SnsPopup,
    // This second System group holds 18 and 19. Joining it to the first, which ends at 15, would
    // move GlobalHeader from 16 to 18 and GlobalTelopBar from 17 to 19. That is why a heading can
    // come up more than once.
    WebIdSetting,

    // Common
    Toast,
    // Toast is 20, and the group runs on to FoodAnimationSettingLayer at 40. Other Common groups
    // start at 108 and 117 and further down, so look through all of them before adding a shared
    // screen.
    ToastImage,
    ItemPopupLayer,
    SettingLayer,
    SoundSettingLayer,
    MyCodeLayer,
    NotificationRequestPopup,
    AppTrackingGuideLayer,
    DuroBalanceMenuLayer,
    HintSettingLayer,
    GraphicSetting,
    NotificationSetting,
    SkinSettingLayer,
    LanguageSetting,
    SecedeLayer,
    SecedeConfirmPopup,
    AccountReportPopupLayer,
    ParkSettingLayer,
    EmojiSettingLayer,
    NewBadgeSettingLayer,
    FoodAnimationSettingLayer,

    // Announce
    AnnounceLayer,
    AnnouncePager,
    AnnounceBlocker,

    // Title
    Title,
    AgreePopup,
    AssetDownload,
    CacheClear,
    InvitePopup,

    // Pot
    PotHeader,
    // The Pot group is 49 to 51 here and goes on with HomPowerItemHeader at 354 and
    // HomPowerItemListPopupLayer at 355.
    VisitHeader,
    LevelUpBonusLayer,

    // Dressup
    CoordDeletePopup,

    // Inventory
    InventoryLayer,
    InventoryFashionSubHeader,
    InventoryMakeupSubHeader,
    InventoryPotSubHeader,
    InventoryPriorityHeader,
    InventoryPresentNotifyPopupLayer,

    // Giftbox
    GiftboxList,
    GiftboxItemDetail,
    GiftboxBulkPopup,
    RevivalGachaTicketPopup,

    // YamiShop
    YamiShopLayer,
    YamiShopPopupLayer,
    YamiShopPurchaseConfirmPopupLayer,
    YamiShopWelcomePopupLayer,
    YamiShopPurchaseLayer,
    YamiShopReviewLayer,
    YamiShopNotEnoughDdPopupLayer,
    YamiShopTelopBar,
    YamiShopWebViewPopup,

    // Quest
    QuestList,
    QuestToastLayer,
    QuestMypageLayer,
    QuestQuestionnaireLayer,
    QuestRewardGetLayer,
    QuestItemDetailLayer,
    QuestQuestionnaireCompleteLayer,
    QuestCorrectPopupLayer,

    // Friend
    FriendListHeader,
    // These are 80 to 95, but FriendListLayer is 155, after the Island group. A test for a range
    // of values would miss it, so code that means all the friend screens has to name each type.
    FriendSortLayer,
    UserSearchLayer,
    FriendReceiveLayer,
    FriendReceiveHeader,
    FriendSortSelectPopupLayer,
    FriendCountLayer,
    FriendListFooter,
    FriendReceiveFooter,
    FriendFavoriteLayer,
    FriendFavoriteCategoryLayer,
    FriendRequestPopupLayer,
    FriendAcceptingPopupLayer,
    FriendReturnHeader,
    FriendReturnFooter,
    FriendRequestImagePopupLayer,

    // Present
    PresentLayer,
    PresentCommissionPopupLayer,

    // LoginBonus
    LoginBonus,
    LoginBonusGroupListLayer,
    LoginBonusV2Layer,
    LoginBonusHistoryList,

    // Debug/UI
    DummyLayer,
    // The heading and the names do not make a debug screen: IsDebugScreen goes by the template
    // path. A type from this group whose path does not begin with UI/Debug stays out of the debug
    // group, and a type from anywhere else in the list whose path does begin so goes into it.
    // AddRepository drops such a type without a message, so it can be served only once
    // AddDebugRepository has run.
    DebugTop,
    DebugDialog,
    DebugLog,
    DebugTamboriumStatus,
    DebugDressupFilter,

    // Common
    PomletConfirmLayer,
    PomletSubMenu,
    PomletMainFooter,
    PomletMainBbsMenu,
    PomletMainCoordMenu,
    PomletMainVisitMenu,
    PomletMainRecipeMenu,
    PomletMainShopMenu,

    // Shop
    ImagePopup,

    // Common
    ItemDetail,
    FilterLayer,

    // Recipe
    RecipeListLayer,
    RecipeDetailLayer,
    RecipeHintLayer,
    RecipeBalloonLayer,
    RecipeSortLayer,
    RecipeMakeAnimLayer,
    RecipeUseAnimLayer,
    RecipeResultLayer,
    RecipeResultAnimLayer,
    RecipeTransformationTargetSelectLayer,
    RecipeTransformationConfirmLayer,
    RecipeTransformationResultLayer,

    // Care
    FoodListMenu,
    BioRecordLayer,
    OthersPomletBioRecordLayer,
    BioRecordPopupLayer,
    OthersPomletFoodListMenu,
    ShowerListMenu,
    LotoBioRecordLayer,
    DeroverShopBioRecordLayer,
    SimpleNpcBioRecordLayer,
    FeedingLayer,

    // Island/Visit
    PotVisitHeader,
    PotVisitFooter,

    // Island
    SmellColor,
    ConnectHeartLayer,
    PotReloadButtonLayer,
    PhotoHeaderLayer,
    PhotoFooterLayer,
    PhotoSubMenuLayer,
    PhotoScreenShotLayer,
    HomActionLayer,
    PhotoUIHideButtonLayer,
    PhotoActionCommandLayer,
    PhotoAnnouncePopupLayer,
    VisitableListHeader,

    // Friend
    FriendListLayer,

    // Shop
    ShopNewsLayer,
    ShopGachaLayer,
    ShopRatioLayer,
    ShopConfirmLayer,
    ShopImageViewingLayer,
    ShopPickupDetailLayer,
    ShopGachaSelectLayer,
    ShopRevivalConfirmPopupLayer,
    ShopFreebieLayer,
    ShopFreebieResultLayer,
    ShopGachaListLayer,
    ShopGachaListSortSelectPopupLayer,
    ShopGachaListSortLayer,

    // Dressup/Footer
    DressupMainCategoryFooter,
    // The dressup screens are split by template folder: footers at 169 to 173, layers at 174 and
    // 175, the header at 179. The DressupPomlet types at 176 to 178 lie between them.
    DressupFashionFooter,
    DressupHairFooter,
    DressupAccessaryFooter,
    DressupMakeupFooter,

    // Dressup/Layer
    DressupMain,
    DressupCloset,

    // DressupPomlet/Layer
    DressupPomletMain,
    DressupPomletStorageLayer,

    // DressupPomlet/Footer
    DressupPomletMainFooter,

    // Dressup/Header
    DressupMainHeader,

    // Common
    VereraConvertLayer,

    // Profile
    ProfileLayer,
    MiniProfileLayer,
    ProfileHomEditLayer,
    ProfilePomletEditLayer,
    ProfileOptionLayer,
    ProfileFriendPointLayer,
    ProfileEquipmentItemListLayer,
    VoxInfoLayer,
    LotoMiniProfileLayer,
    DeroverShopMiniProfileLayer,
    SimpleNpcMiniProfileLayer,

    // Wishlist
    WishlistLayer,

    // Island/Redecorate
    RedecorateMainLayer,
    RedecorateIslandLayer,
    PotLayoutItemTable,

    // Gacha
    GachaAnimLayer,
    GachaAgainLayer,
    GachaRetryPopupLayer,
    GachaRetryOrGuaranteeLayer,

    // Gacha/Ticket
    LootboxTicketHeader,
    LootboxTicketChoicePopup,
    LootboxTicketListPopup,

    // Gacha/Guarantee
    GuaranteeGachaLayer,
    GuaranteeSelectLayer,
    GuaranteeConfirmLayer,
    GuaranteeCompleteLayer,
    GuaranteeCommentLayer,

    // Gacha/ChatBot
    ChatBotLayer,

    // ConnectCard
    ConnectCardSelectThemeLayer,
    ConnectCardSelectCategoryLayer,

    // Anniversary
    AnniversaryPopupLayer,

    // Gpshop
    ZevozuzShopLayer,
    // The group is 212 to 221, and its late addition, CreatorShopCompletePurchasePackPopupLayer,
    // is 425.
    ZevozuzShopPopupLayer,
    AgeVerifyPopupLayer,
    PackageShopLayer,
    PackageShopPickupLayer,
    PackageShopDetailPopup,
    PackageShopCompletePopup,
    ZevozuzBonusPopupLayer,
    VoxShopLayer,
    VoxJoinedLayer,

    // Bbs
    BbsPageLayer,
    BbsCategoryLayer,
    BbsDialogLayer,
    BbsDropDownLayer,
    BbsCreateCommentLayer,
    BbsGoodReactionListLayer,
    BbsTempCommentLayer,
    BbsChildLayer,
    BbsBookmarkLayer,
    BbsBalloonPopupLayer,
    ItemAttachLayer,
    BbsFontSizeChangeLayer,

    // FeedShop
    FeedShopLayer,
    FeedShopLayerPurchaseDialogLayer,

    // Storage
    StorageLayer,
    StoragePomletLayer,
    StorageFilterLayer,
    ReceivableListLayer,
    IndividualListLayer,
    IndividualPopupLayer,
    ReceivePomletPopupLayer,
    StoragePopupLayer,

    // Tutorial
    TutorialToast,
    TutorialProgress,
    TutorialGreeting,
    TutorialEntrance,
    TutorialSelectPomlet,
    TutorialPreview,
    TutorialCoord,
    TutorialCoordConfirm,
    TutorialRegist,
    TutorialRegistConfirm,
    TutorialComplete,
    TutorialDelivery,
    TutorialPointer,
    TutorialArrow,
    TutorialCenterImage,
    TutorialTipsImage,
    TutorialConnectHeartLayer,
    // A key of its own, 261, apart from FoodListMenu at 131 and PlumpPygmyFoodListMenu at 300.
    // Exists, GetLayer and RemoveLayerAsync take exact types, so asking for one of these menus
    // does not cover the others.
    TutorialFoodListMenu,
    TutorialShowerListMenu,
    TutorialShopMenu,
    TutorialVisitMenu,
    TutorialRecipeMenu,
    TutorialEat,
    TutorialWhite,
    TutorialBlocker,
    TutorialDeliveryEffect,
    TutorialCoordFashionListLayer,
    TutorialCoordIslandListLayer,

    // Test
    PomletTestColorLayer,
    PomletTestSwitchLayer,

    // Runaway
    RunawayPickupPopup,
    RunawayHowToPopup,
    RunawayFoundPopup,
    WanderingPopup,

    // PomletColor
    PomletColorLayer,

    // PomletSize
    PomletSizeLayer,

    // Common
    StaminaRecoveryLayer,

    // Park
    ParkFooter,
    ParkFooterVox,
    ParkFooterMassField,
    ParkHeader,
    ParkHeaderVox,
    ParkSelectStreetLayer,
    ParkSelectStreetConfirmPopupLayer,
    ParkInformationPopupLayer,
    ParkJoinUpFriendLayer,
    ParkImageViewingLayer,
    ParkZodOvodiToastLayer,
    ParkHideUIToggleLayer,
    ParkPictureViewingLayer,

    // Park/Log
    ParkChatLogLayer,

    // Park/Vox
    ParkVoxMapPopupLayer,
    // The group is 295 to 299. ParkVoxColorDescriptionPopupLayer has the same heading but is 367.
    ParkVoxWisdomDescriptionPopupLayer,
    ParkVoxDescriptionPopupLayer,
    ParkVoxAnimationLayer,
    ParkVoxGardenPopupLayer,

    // Park/PlumpPygmy
    PlumpPygmyFoodListMenu,
    PlumpPygmyColorLayer,
    PlumpPygmyDescriptionLayer,

    // Park/DropItem
    ParkDropItemGetPopup,

    // Park
    ParkVirtualMiniProfileLayer,
    ParkVirtualBioRecordLayer,

    // NewYear
    NewYearWebViewPopup,

    // EventPortal
    EventPortalLayer,

    // PairWork
    PairWorkLayer,
    PairWorkInviteLayer,
    PairWorkInviteRequestPopupLayer,
    PairWorkReceivedInviteListPopupLayer,
    PairWorkCommonPopupLayer,
    PairWorkFinishPopupLayer,
    PairWorkPicMoveConfirmPopupLayer,
    PairWorkRookieJoinLayer,
    PairWorkClearPopupLayer,
    PairWorkInviteSharePopupLayer,
    PairWorkInProgressListPopupLayer,
    PairWorkMissionLayer,
    PairWorkWarningActivePairLimitLayer,

    // TreasureHunt
    TreasureHuntPopupLayer,
    TreasureHuntClearPopupLayer,

    // Trade
    TradeRequestLayer,
    TradeConfirmLayer,
    TradeThankYouMsgPopupLayer,
    TradeCompConfirmPopupLayer,
    TradeGpPopupLayer,

    // SpecialStorage
    SpecialStorageListLayer,
    SpecialStorageHelpPopupLayer,
    SpecialStorageFilterPopupLayer,
    SpecialStorageSelectPopupLayer,
    SpecialStorageSelectConfirmPopupLayer,
    SpecialStorageSelectResultPopupLayer,

    // GiftCatalog
    GiftCatalogLayer,
    // GiftCatalog holds 334 to 336, then RevivalGachaRemindPopupLayer takes 337 and the heading
    // resumes at 338. Closing that gap would change the values on both sides of it.
    GiftCatalogConfirmPopupLayer,
    GiftCatalogResultPopupLayer,

    // Common
    RevivalGachaRemindPopupLayer,

    // GiftCatalog
    FruitSelectionLayer,
    FruitSelectionFilterPopupLayer,
    FruitMultiSelectionLayer,
    FruitMultiSelectionConfirmPopupLayer,

    // LuckyBag
    LuckyBagLayer,
    LuckyBagAnimLayer,

    // Block
    AutoBlockPopupLayer,

    // GenerateAroma
    GenerateAromaLayer,
    GenerateAromaResultPopupLayer,

    // ZodOvodi
    ZodOvodiListLayer,
    ZodOvodiDetailLayer,
    ZodOvodiGetPopupLayer,
    ZodOvodiGetGpPopupLayer,
    ZodOvodiReceiveAnimLayer,

    // Sns
    SnsMainLayer,
    SnsLinkSettingLayer,

    // Pot
    HomPowerItemHeader,
    HomPowerItemListPopupLayer,

    // MyShop
    MyShopLayer,
    MyShopItemConfirmLayer,
    MyShopEditLayer,
    MyShopEditMessageLayer,
    MyShopEditSoldItemLayer,
    MyShopReceiptLayer,
    MyShopVisitMenuLayer,
    MyShopCancelPopupLayer,
    MyShopHistoryLayer,
    MyShopFavoriteSortLayer,
    MyShopFavoriteEditLayer,

    // Park/Vox
    ParkVoxColorDescriptionPopupLayer,

    // VoxShop
    VoxItemShopLayer,
    VoxSupportersShopLayer,
    VoxShopPurchasePopupLayer,
    VoxShopPurchaseConfirmPopupLayer,
    VoxSupportersShopPurchaseConfirmPopupLayer,
    VoxSupportersShopPurchasePopupLayer,
    ParkVoxShopDescriptionPopupLayer,
    VoxShopGetFreeItemPopupLayer,
    VoxShopCompletePopupLayer,
    VoxShopImageViewingLayer,

    // LuckyJumbo
    LuckyJumboMainLayer,
    LuckyJumboPrizeSampleLayer,
    LuckyJumboBuyTicketsLayer,
    LuckyJumboViewMyTicketsLayer,
    LuckyJumboPrizeListLayer,
    LuckyJumboResultLayer,
    LuckyJumboCurtain,
    LuckyJumboReceiveConfirmPopupLayer,
    LuckyJumboPurchaseCompleteLayer,
    LuckyJumboCreatureGestureLayer,

    // QR
    QRReadLayer,
    // The QR types are 388 to 404, with QRDecoSelectLayer following at 428.
    QRReadMessagePopupLayer,
    QRReadCompletedPopupLayer,
    QRMainLayer,
    QRHeaderLayer,
    QRFooterLayer,
    QRCaptureLayer,
    QRCaptureInnerButtonLayer,
    QRScreenCaptureLayer,
    QRCaptureHideButtonLayer,
    QRCaptureConfirmLayer,
    QRSelectSavePopupLayer,
    QRDescriptionPopupLayer,
    QRActionCommandLayer,
    AfterTutorialVisitIslandPopupLayer,
    QRDecoLayoutLayer,
    QRDecoFrameLayer,

    // DeroverShop
    DeroverShopLayer,
    DeroverShopTryLayer,
    DeroverShopCartLayer,
    DeroverShopItemListLayer,
    DeroverShopItemDetailLayer,
    DeroverShopPresentLayer,
    DeroverShopPlayThanksCardLayer,
    DeroverShopNoStockPopup,
    DeroverShopPurchaseConfirmPopupLayer,

    // DeroverShop/CreatorShop
    CreatorShopProfileLayer,

    // DeroverShop
    SwipeImageViewerLayer,

    // DeroverShop/CreatorShop
    CreatorShopLayer,
    // The two shops alternate: DeroverShop has 405 to 413 and 415, CreatorShop has 414 and 416 to
    // 424. Sorting them by folder would renumber SwipeImageViewerLayer, which sits between the two
    // CreatorShop groups.
    CreatorShopItemDetailLayer,
    CreatorShopCartLayer,
    CreatorShopPresentLayer,
    CreatorShopThanksCardLayer,
    CreatorShopTalkViewLayer,
    CreatorShopPackRecommendViewLayer,
    CreatorShopNoveltyItemPopupLayer,
    CreatorShopTalkEndLayer,

    // Gpshop
    CreatorShopCompletePurchasePackPopupLayer,

    // AirLottery
    AirLotteryLayer,
    AirLotteryRatioLayer,

    // QR
    QRDecoSelectLayer,

    // YamiShop/YamiPomlet
    YamiPomletShopLayer,
    YamiPomletShopDetailLayer,
    YamiPomletSelectPopupLayer,
    YamiPomletConfirmPopupLayer,
    YamiPomletPurchasedPopupLayer,
    YamiPomletThankYouPopupLayer,
    YamiPomletReviewLayer,

    // MysteryFeed
    MysteryFeedCaughtLayer,

    // Alert
    AlertLayer,

    // Photo
    ParkCaptureMainLayer,
    ParkCaptureLayer,
    ParkScreenCaptureLayer,
    ParkCaptureConfirmLayer,

    // Park/Hotel
    ParkVoxHotelCheckInPopupLayer,
    ParkVoxHotelCheckOutExpiredPopupLayer,
    ParkVoxHotelCheckOutPopupLayer,
    ParkVoxHotelConfirmContractDetailsPopupLayer,
    ParkVoxHotelFoodSelectPopupLayer,
    ParkVoxHotelPomletSelectPopupLayer,
    ParkVoxHotelNotAvailablePopupLayer,
    ParkVoxHotelRoomSelectPopupLayer,
    ParkVoxHotelRoomServicePopupLayer,
    ParkVoxHotelTermsOfServicePopupLayer,
    ParkVoxHotelMapPopupLayer,
    ParkVoxHotelBgmSelectPopupLayer,
    ParkVoxHotelItemDetailLayer,
    ParkVoxHotelDescriptionPopupLayer,

    // The developer's screens that came after the numbering above was fixed; new types go after them, so
    // that no value above ever moves.
    TestLoginLayer,
    // TestLoginLayer is 456 and these two are 457 and 458. EditNameLayer and PotHideUIMenu follow
    // the same rule: they took 459 and 460 at the end instead of a place in the earlier Common and
    // Island groups.
    ItemThumbnailLayer,
    MotionCheckLayer,

    // Common, for the flows that let the player rename
    EditNameLayer,

    // Island, over its interface
    PotHideUIMenu,
};

// PotHideUIMenu is 460, so the count is 461 and the valid values are 0 to 460. The last entry is
// tied in by name: whoever appends a type has to name it here instead. Otherwise the loop in
// AddDebugRepository stops short of the new type, and the limit given to EnumLimit below is too
// low by one as well.
inline constexpr int SubLayerTypeCount = static_cast<int>(SubLayerType::PotHideUIMenu) + 1;

/// The resource path of the screen's template; empty for `None`.
std::string_view ToResourcePath(SubLayerType type);

} // namespace Verant::Pomlet

// Hands the count to the enum name support of EnumNames.h; the warnings of
// SubLayerSourceRepository and the error of ScreenClass print types through EnumName. It stands
// outside Verant::Pomlet because a template of Engine cannot be specialized from inside an
// unrelated namespace. It also has to be declared before anything uses EnumLimit for this type, so
// it belongs in the same header as the enum.
template<>
inline constexpr int Engine::EnumLimit<Verant::Pomlet::SubLayerType> = Verant::Pomlet::SubLayerTypeCount;
