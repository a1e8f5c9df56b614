#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace common {
class SimpleUserInfo;
}
namespace pairwork {
class GetPairworkDetailReply;
class PairProgressDetail;
class ProgressEntry;
} // namespace pairwork
namespace google::protobuf {
template<typename Key, typename T>
class Map;
}

namespace Verant::Pomlet {

/// One owner of a pair as the screens show them, with how far they have come: a flag a step, in the term's order,
/// now and when the player last looked.
class PairWorkAccountLayoutData : public Object {
public:
    /// A step not done, and one done, in a progress string.
    static constexpr char LocalDataInitProgress = '0';
    static constexpr char LocalDataClearProgress = '1';

    PairWorkAccountLayoutData() = default;
    PairWorkAccountLayoutData(std::string mycode, bool isMy, std::string nickname, std::string homThumbUrl,
                              std::string pomletThumbUrl);
    /// The partner of a pair's detail.
    PairWorkAccountLayoutData(const ::pairwork::PairProgressDetail& detail, bool isMy);
    /// Another owner from their summary.
    static Ref<PairWorkAccountLayoutData> FromUser(const ::common::SimpleUserInfo& user);

    void SetProgress(std::vector<bool> now, std::vector<bool> previous);
    /// The index of the first step not done: the step the owner is on, or the step count when all are done.
    int GetCurrentProgressId() const;
    /// "1" for each step done and "0" for each not, in order.
    std::string GetProgressSaveStr() const;

    std::string Mycode;
    bool IsMy = true;
    std::string Nickname;
    std::string HomThumbUrl;
    std::string PomletThumbUrl;
    std::vector<bool> NowProgress;
    std::vector<bool> PrevCheckProgress;
};

/// The rules of the progress strings and maps, where the term's steps are counted in order.
namespace PairWorkProgress {

using ProgressMap = ::google::protobuf::Map<std::int32_t, ::pairwork::ProgressEntry>;

/// A step is done when its count has reached its need and every step before it is done.
std::vector<bool> DoneFlags(const ::pairwork::GetPairworkDetailReply& detail, const ProgressMap& progress);
/// The step at a position of a stored string: a missing place or any other character than a digit reads as "0".
int DigitAt(std::string_view progress, std::size_t index);
/// The flags of a stored string over a term of `count` steps.
std::vector<bool> FlagsOf(std::string_view progress, int count);
/// A string of "1" for each true flag and "0" for each false.
std::string StringOf(const std::vector<bool>& flags);
/// `count` times "0".
std::string Zeros(int count);
/// The positions whose stored digit is below the current one.
std::vector<int> RisenSteps(std::string_view stored, std::string_view current, int count);
/// The two halves of a stored "mine_theirs" value, each "0" for every step where it is missing.
std::pair<std::string, std::string> SplitPair(std::string_view stored, int count);

} // namespace PairWorkProgress

} // namespace Verant::Pomlet
