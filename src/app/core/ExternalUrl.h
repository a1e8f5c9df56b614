#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// The web pages that the game links to.
enum class ExternalUrlPage {
    Unknown,
    Terms,
    Privacy,
    License,
    Faq,
    Howto,
    Settlement,
    Transaction,
    Contact,
    Twitter,
    Facebook,
    iOSStore,
    AndroidStore,
    TutorialMovie,
    Survey,
    Maintenance,
    ZevozuzShopHelp,
    HelpCompound,
    HelpPomletList,
    HelpNewpomletLimited,
    HelpNewPomlet,
    HelpColorlingα,
    HelpFriend,
    HelpFootprint,
    Guideline,
    HelpOfficial,
    HelpPhotoVisitableList,
    HelpYamiShop,
    HelpWandering,
    HelpFriendFavorite,
    HelpPark,
    NewYearCardPopup,
    SecedeLink,
    HelpPairWork,
    ZevozuzPointHelp,
    GiftCatalogHelp,
    GiftCatalogApply,
    TranslateDisclaimer,
    PlumpPygmyRoom,
    HelpLuckyBag,
    ZevozuzStepUpHelp,
    ForceUpdateHelp,
    BlockHelp,
    HelpZodOvodi,
    Picturebook,
    SnsHelp,
    MyShopHelp,
    VoxMapHelp,
    VoxCastleHelp,
    SubscriptionNotes,
    SubscriptionGuideline,
    SubscriptionFaq,
    SubscriptionBonus,
    HelpPomletSize,
    VoxGardenHelp,
    VoxColorHelp,
    VoxShopHelp,
    LuckyJumboHelp,
    BeginnerQuestHelp,
    DeroverShopHelp,
    VoxWisdomHelp,
    AirLotteryHelp,
    MyProfileCardHelp,
    HelpNewPomletList,
    MysteryFeedHelp,
    HotelFrontHelp,
    HotelRoomHelp,
};

/// The pages' addresses in the language that was chosen.
namespace ExternalUrl {

using Addresses = std::map<ExternalUrlPage, std::string>;

void Set(Addresses addresses);
/// Empty for a page that has no address.
std::string GetURL(ExternalUrlPage page);
std::string GetURLWithMycode(ExternalUrlPage page, const std::string& mycode);
std::string GetStoreURL();
/// The page's title, already translated; empty for a page that has none.
std::string GetTitle(ExternalUrlPage page);
/// The title of the configured page at this address, whatever its query or fragment; empty for any other address.
std::string TitleOf(std::string_view url);

} // namespace ExternalUrl

} // namespace Verant::Pomlet
