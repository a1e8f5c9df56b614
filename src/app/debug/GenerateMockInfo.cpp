// Not translated: sample values for developers' views.
#include "app/debug/GenerateMockInfo.h"

#include "common/common.pb.h"
#include "common/common_pomlet.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "fashion/fashion.pb.h"

#include <limits>

namespace Verant::Pomlet {

// The array's size is part of its type, so it must change here and in the header together: six
// rows of six make 36. With too few ids the compiler fills the end with empty views; with too many
// it refuses. The order is that of display, not of number: 8000-1-000-FO comes after
// 8000-1-901-FO.
const std::array<std::string_view, 36> DebugFoodIds::FoodIdArray{
    "8000-1-002-FO", "8000-1-003-FO", "8000-1-004-FO", "8000-1-005-FO", "8000-1-006-FO", "8000-1-007-FO",
    "8000-1-008-FO", "8000-1-009-FO", "8000-1-010-FO", "8000-1-011-FO", "8000-1-012-FO", "8000-1-013-FO",
    "8000-1-015-FO", "8000-1-016-FO", "8000-1-021-FO", "8000-1-022-FO", "8000-1-024-FO", "8000-1-025-FO",
    "8000-1-029-FO", "8000-1-901-FO", "8000-1-000-FO", "8000-1-001-FO", "8000-1-014-FO", "8000-1-017-FO",
    "8000-1-018-FO", "8000-1-019-FO", "8000-1-020-FO", "8000-1-023-FO", "8000-1-026-FO", "8000-1-027-FO",
    "8000-1-028-FO", "8000-1-033-FO", "8000-1-034-FO", "8000-1-035-FO", "8000-1-039-FO", "8000-1-040-FO",
};

namespace GenerateMockInfo {

namespace {

constexpr std::string_view SamplePomletThumbUrl = "https://images.pomlet-island.example/staging/pomlet/profile.png";
constexpr std::string_view SampleHomThumbUrl = "https://images.pomlet-island.example/staging/hom/thumbnail.png";

// Empty stands for "not given", so no caller of the builders can ask for an empty name or comment:
// "" gives the sample, "abc" gives "abc". The result is a copy and does not depend on the
// argument's lifetime.
std::string Or(const std::string& given, std::string_view sample)
{
    return given.empty() ? std::string(sample) : given;
}

::fashion::Wearing SampleWearing()
{
    ::fashion::Wearing wearing;
    *wearing.mutable_shape() = WearingItem("1001-2-027-F", 2);
    *wearing.mutable_eye() = WearingItem("1001-2-007-F", 4);
    *wearing.mutable_eyebrow() = WearingItem("1001-2-020-F", 7);
    *wearing.mutable_nose() = WearingItem("1001-2-009-F", 1);
    *wearing.mutable_mouth() = WearingItem("0-0-005-F", 6);
    *wearing.mutable_cheek() = WearingItem("0-0-006-F", 5);
    *wearing.mutable_front_hair() = WearingItem("1077-2-011-F", 8);
    *wearing.mutable_back_hair() = WearingItem("1077-2-012-F", 9);
    *wearing.mutable_tops() = WearingItem("", 13);
    *wearing.mutable_bottoms() = WearingItem("", 12);
    *wearing.mutable_onepiece() = WearingItem("1077-2-026-F", 10);
    *wearing.mutable_shoes() = WearingItem("", 5);
    *wearing.add_accessories() = WearingItem("1056-2-018-F", 3);
    *wearing.add_accessories() = WearingItem("1077-2-019-F", 11);
    // The order numbers do not follow the order of the fields: the nose has 1, the shape 2 and the
    // first accessory 3. Accessories are a repeated field, so they are added one by one, where the
    // other parts are set in place.
    return wearing;
}

::fashion::ColorInfo ColorInfo(int cheek, int body, int eye, int eyeBrow, int mouth)
{
    ::fashion::ColorInfo color;
    // All five parameters are plain ints, so the compiler does not notice two that are swapped.
    // The sample call (8, 14, 29, 70, 7) means cheek 8, body 14, eye 29, eyebrow 70 and mouth 7.
    color.set_cheek_index(cheek);
    color.set_body_index(body);
    color.set_eye_index(eye);
    color.set_eye_brow_index(eyeBrow);
    color.set_mouth_index(mouth);
    return color;
}

} // namespace

::common::SimpleUserInfo GetSimpleUserInfo(const UserInfoValues& values)
{
    ::common::SimpleUserInfo info;
    // The pointers in values are only read during the call. What they point at is copied into the
    // message, so the caller keeps ownership and may free it afterwards.
    info.set_mycode(Or(values.mycode, "testMyCode"));
    info.set_island_name(Or(values.islandName, "testIslandName"));
    *info.mutable_hom() = values.hom ? *values.hom : GetSimpleHomInfo();
    info.set_is_friend(values.isFriend);
    // The values struct carries these enums as ints, which lets its header do with forward
    // declarations. The casts check no range: a number that the enum lacks goes into the message
    // as it is.
    info.set_friend_point_rank(static_cast<::friend_enum::FriendPointRank>(values.friendPointRank));
    info.set_verification_icon_type(static_cast<::profile_enum::VerificationIconType>(values.verificationIconType));
    info.set_friend_tag_id(static_cast<::friend_enum::FriendTagId>(values.friendTagId));
    info.set_user_status_code(static_cast<::profile_enum::UserStatusCode>(values.userStatusCode));
    // Null and empty differ here: null gives one sample creature, while a pointer to an empty list
    // gives a player without creatures. The sample gets its period and times explicitly, because
    // PomletInfoValues leaves them at 0 and GetSimplePomletInfo puts no sample in their place.
    if (values.pomlets) {
        for (const auto& pomlet : *values.pomlets)
            *info.add_pomlet_list() = pomlet;
    } else {
        *info.add_pomlet_list() = GetSimplePomletInfo(
            {.period = SamplePeriod, .birthTime = SampleBirthTime, .receiveTime = SampleReceiveTime});
    }
    info.set_tree_item_id(Or(values.treeItemId, "1011-1-001-P"));
    // Passed on as given, without a sample: an empty time zone stays empty in the message.
    info.set_time_zone(values.timeZone);
    if (values.voxMemberInfo) {
        *info.mutable_vox_member_info() = *values.voxMemberInfo;
    } else {
        // The largest 64-bit value lies beyond the time of any real clock, so the sample
        // membership does not run out.
        info.mutable_vox_member_info()->set_expire_time(std::numeric_limits<std::int64_t>::max());
        info.mutable_vox_member_info()->set_vox_member_id("");
    }
    return info;
}

::common::SimplePomletInfo GetSimplePomletInfo(const PomletInfoValues& values)
{
    ::common::SimplePomletInfo info;
    // As with the creatures of a player, an empty list gives a creature that wears nothing, and
    // only null brings in the sample item.
    if (values.wearingItems) {
        for (const auto& item : *values.wearingItems)
            *info.add_wearing_items() = item;
    } else {
        *info.add_wearing_items() = PomletWearingItem("1046-3-011-LF", 1);
    }
    info.set_name(Or(values.name, "testポムレットちゃん"));
    info.set_pomlet_id(Or(values.pomletId, "032-m-000"));
    info.set_thumb_url(Or(values.thumbUrl, SamplePomletThumbUrl));
    // A given colour replaces all three parts at once. It is not mixed with the samples, so a part
    // that the caller left unset stays unset.
    if (values.color) {
        *info.mutable_color() = *values.color;
    } else {
        *info.mutable_color()->mutable_base_color() = ProtoColor(255, 140, 0, 255);
        *info.mutable_color()->mutable_sub_color_1() = ProtoColor(238, 87, 20, 255);
        *info.mutable_color()->mutable_sub_color_2() = ProtoColor(141, 35, 10, 255);
    }
    info.set_comment(Or(values.comment, "testコメントです"));
    // Numbers and flags have no "not given" state, so they are copied as they are: a caller that
    // sets no birth time gets 0, not a sample time.
    info.set_period(values.period);
    info.set_birth_time(values.birthTime);
    info.set_receive_time(values.receiveTime);
    info.set_runaway(values.runaway);
    // The accessor ends in an underscore because protected is a C++ keyword, which the protobuf
    // generator must avoid.
    info.set_protected_(values.isProtected);
    if (values.exp) {
        *info.mutable_exp() = *values.exp;
    } else {
        info.mutable_exp()->set_lifetime_total(999);
        info.mutable_exp()->set_level(99);
    }
    if (values.size)
        *info.mutable_size() = *values.size;
    else
        info.mutable_size()->set_size(4000);
    return info;
}

::common::SimpleHomInfo GetSimpleHomInfo(const std::string& name, const std::string& comment,
                                         const std::string& thumbUrl)
{
    ::common::SimpleHomInfo info;
    // Each argument is judged on its own: a call with only a name keeps that name and takes the
    // sample comment and picture.
    info.set_name(Or(name, "testホム太郎"));
    info.set_comment(Or(comment, "testぼくはホム太郎"));
    info.set_thumb_url(Or(thumbUrl, SampleHomThumbUrl));
    return info;
}

::fashion::Coordinate GetHomCoordinate(const CoordinateValues& values)
{
    ::fashion::Coordinate coordinate;
    *coordinate.mutable_wearing() = values.wearing ? *values.wearing : SampleWearing();
    if (values.faceAdjust) {
        *coordinate.mutable_face_adjust() = *values.faceAdjust;
    } else {
        ::fashion::FaceAdjustInfo& face = *coordinate.mutable_face_adjust();
        // The mutable accessors create each part and return a pointer that the face message still
        // owns, so writing through it fills the message itself. Offset 0, 0 and scale 1 leave each
        // of the five parts unmoved and at its own size.
        for (::fashion::FaceAdjustItem* part : {face.mutable_eye(), face.mutable_eye_brow(), face.mutable_nose(),
                                                face.mutable_mouth(), face.mutable_cheek()})
            *part = FaceAdjustItem(0, 0, 1);
    }
    *coordinate.mutable_color() = values.color ? *values.color : ColorInfo(8, 14, 29, 70, 7);
    *coordinate.mutable_expandcolor() = values.expandColor ? *values.expandColor : ColorInfo(0, 0, 0, 0, 0);
    return coordinate;
}

::common::PomletWearingItem PomletWearingItem(const std::string& id, int order)
{
    ::common::PomletWearingItem item;
    // This function shares its name with the message type, and inside this namespace the plain
    // name means the function. The type therefore has to be written with its full ::common:: path.
    item.set_id(id);
    item.set_order(order);
    return item;
}

::fashion::WearingItem WearingItem(const std::string& id, int order)
{
    ::fashion::WearingItem item;
    item.set_id(id);
    item.set_order(order);
    return item;
}

::common::ProtoColor ProtoColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    ::common::ProtoColor color;
    // The channels are stored without a clamp; the samples here use 0 to 255, with 255 as their
    // alpha.
    color.set_red(red);
    color.set_green(green);
    color.set_blue(blue);
    color.set_alpha(alpha);
    return color;
}

::fashion::FaceAdjustItem FaceAdjustItem(int x, int y, float scale)
{
    ::fashion::FaceAdjustItem item;
    // The message holds floats but the parameters are ints, so a caller can give whole offsets
    // only. The scale may be a fraction.
    item.set_position_x(static_cast<float>(x));
    item.set_position_y(static_cast<float>(y));
    item.set_scale(scale);
    return item;
}

} // namespace GenerateMockInfo

} // namespace Verant::Pomlet
