#pragma once

// The messages that the headers of the user model name, declared here so that they include no generated header.

namespace billing {
class UserAllCoinInfo;
enum CoinSelectType : int;
} // namespace billing

namespace common {
class HpInfo;
class ItemIdAndQuantity;
class ItemWithQty;
class LevelInfo;
class PomletWearingItem;
class VoxMemberInfo;
} // namespace common

namespace fashion {
class Coordinate;
class CoordinateBundle;
class CoordinateParameter;
} // namespace fashion

namespace island {
class CoordinateListReply;
class IslandEquipItemInfo;
} // namespace island

namespace item {
class FeedEffectData;
class UserItem;
} // namespace item

namespace item_enum {
enum ExpirationItemType : int;
enum ItemCategory : int;
enum ItemRarity : int;
} // namespace item_enum

namespace item_type_enum {
enum ItemType : int;
} // namespace item_type_enum

namespace loginbonus {
class UserLogboInfo;
} // namespace loginbonus

namespace master {
class ClientItemMst;
} // namespace master

namespace notice {
class NoticeInfo;
} // namespace notice

namespace pomlet {
class MyIslandPomletData;
class PomletCoordinateParameter;
class PomletExpChangeDesc;
class PomletInfo;
class PomletRemoveItemParameter;
class RunawayMyPomletInfo;
class RunawayOtherPomletInfo;
class WanderingPomletInfo;
} // namespace pomlet

namespace profile {
class ProfileEditPomletReply;
class ProfileEditPomletRequest;
class ProfileEditRequest;
class ProfileInfo;
} // namespace profile

namespace profile_enum {
enum VerificationIconType : int;
} // namespace profile_enum

namespace street {
class GetInfoResponse;
class StreetAirLotteryInfo;
} // namespace street

namespace tutorial_enum {
enum TutorialFlag : int;
enum TutorialStep : int;
} // namespace tutorial_enum

namespace useritem {
class GetFreeFeedItemListReply;
class UserExpirationItemInfoReply;
} // namespace useritem

namespace wishlist {
class WishItemInfo;
class WishListReply;
enum WishItemCategory : int;
} // namespace wishlist

namespace zodovodi {
class UserZodovodiEntry;
} // namespace zodovodi
