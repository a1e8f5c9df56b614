#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {
class PomletColor;
class PomletSizeInfo;
class PomletWearingItem;
class ProtoColor;
class SimpleHomInfo;
class SimplePomletInfo;
class SimpleUserInfo;
class UserPomletExp;
class VoxMemberInfo;
} // namespace common
namespace fashion {
class ColorInfo;
class Coordinate;
class FaceAdjustInfo;
class FaceAdjustItem;
class Wearing;
class WearingItem;
} // namespace fashion

namespace Verant::Pomlet {

/// Food ids for the developer's views, in the order they show them.
struct DebugFoodIds {
    static const std::array<std::string_view, 36> FoodIdArray;
};

/// Messages of the game's servers filled with sample values, so that a developer's view of another player, a
/// creature or an outfit can be tried without a server. Each builder puts a sample in place of what it is not given: a
/// text counts as not given when it is empty, a message or a list when it is null.
namespace GenerateMockInfo {

struct UserInfoValues {
    std::string mycode;
    std::string islandName;
    const ::common::SimpleHomInfo* hom = nullptr;
    bool isFriend = false;
    int friendPointRank = 0;
    const std::vector<::common::SimplePomletInfo>* pomlets = nullptr;
    int verificationIconType = 0;
    std::string treeItemId;
    int friendTagId = 0;
    int userStatusCode = 0;
    std::string timeZone;
    const ::common::VoxMemberInfo* voxMemberInfo = nullptr;
};

struct PomletInfoValues {
    std::string name;
    std::string pomletId;
    std::string thumbUrl;
    const ::common::PomletColor* color = nullptr;
    std::string comment;
    int period = 0;
    std::int64_t birthTime = 0;
    std::int64_t receiveTime = 0;
    bool runaway = false;
    const std::vector<::common::PomletWearingItem>* wearingItems = nullptr;
    bool isProtected = false;
    const ::common::UserPomletExp* exp = nullptr;
    const ::common::PomletSizeInfo* size = nullptr;
};

struct CoordinateValues {
    const ::fashion::Wearing* wearing = nullptr;
    const ::fashion::FaceAdjustInfo* faceAdjust = nullptr;
    const ::fashion::ColorInfo* color = nullptr;
    const ::fashion::ColorInfo* expandColor = nullptr;
};

/// Period, birth and receive times of the sample creature of a player given none.
inline constexpr int SamplePeriod = 10;
inline constexpr std::int64_t SampleBirthTime = 1626274800000;
inline constexpr std::int64_t SampleReceiveTime = 1629284800000;

::common::SimpleUserInfo GetSimpleUserInfo(const UserInfoValues& values = {});
::common::SimplePomletInfo GetSimplePomletInfo(const PomletInfoValues& values = {});
::common::SimpleHomInfo GetSimpleHomInfo(const std::string& name = {}, const std::string& comment = {},
                                         const std::string& thumbUrl = {});
::fashion::Coordinate GetHomCoordinate(const CoordinateValues& values = {});

::common::PomletWearingItem PomletWearingItem(const std::string& id, int order);
::fashion::WearingItem WearingItem(const std::string& id, int order);
::common::ProtoColor ProtoColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha);
::fashion::FaceAdjustItem FaceAdjustItem(int x, int y, float scale);

} // namespace GenerateMockInfo

} // namespace Verant::Pomlet
