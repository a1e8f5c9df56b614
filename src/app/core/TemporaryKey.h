#pragma once

namespace Verant::Pomlet {

/// The values that scenes hand to one another, each with its type.
enum class TemporaryKey {
    Review,                       // bool
    CameraZoom,                   // float
    SchemeParameter,              // text
    TreeHasFruit,                 // bool
    Visited,                      // bool
    VisitType,                    // enumeration VisitType
    AppTrackingChecked,           // bool
    LuckyBagStreetInfo,           // record
    DropExtraRewardToastQuantity, // int
    DropExtraRewardToastInfo,     // list of records
    TutorialFashionCoordTmpData,  // int
    TutorialIslandCoordTmpData,   // int
    isNeedUseTutorialCoordData,   // bool
    justBeforeRoomData,           // text
    LuckyJumboStreetInfo,         // record
    BbsLastReadCommentData,       // map text → record
    DeroverShopStreetInfoList,    // list of records
    DeroverShopTappedShopId,      // text
    DeroverShopTappedShopTermId,  // text
    SecretRoomEntranceAreaId,     // text
    SkipTutorial,                 // bool
    OpenStorageNeeded,            // bool
};

} // namespace Verant::Pomlet
