/*
 * Turns server messages about an owner into flat display records, and a term's step counts into
 * progress flags and strings. Counts become booleans in DoneFlags, StringOf writes booleans as
 * characters, and SplitPair and FlagsOf read stored text back. Reading is lenient: short, empty or
 * odd text counts as steps not done, so text saved at another length than the term still gives one
 * flag a step.
 */
#include "app/pairwork/model/PairWorkAccountLayoutData.h"

#include "app/pairwork/model/PairWorkDefine.h"

#include "common/common_simpleinfo.pb.h"
#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

PairWorkAccountLayoutData::PairWorkAccountLayoutData(std::string mycode, bool isMy, std::string nickname,
                                                     std::string homThumbUrl, std::string pomletThumbUrl)
    : Mycode(std::move(mycode)),
      IsMy(isMy),
      Nickname(std::move(nickname)),
      HomThumbUrl(std::move(homThumbUrl)),
      PomletThumbUrl(std::move(pomletThumbUrl))
{}

namespace {

/// An owner without creatures shows none.
std::string FirstCreaturePicture(const ::common::SimpleUserInfo& user)
{
    return user.pomlet_list().empty() ? std::string() : user.pomlet_list(0).thumb_url();
}

} // namespace

// Unset protobuf submessages read as default ones, so a detail without a partner gives a record of
// empty strings. The strings are copied, and the record does not need the message afterwards.
PairWorkAccountLayoutData::PairWorkAccountLayoutData(const ::pairwork::PairProgressDetail& detail, bool isMy)
    : PairWorkAccountLayoutData(detail.paired_user_info().mycode(), isMy, detail.paired_user_info().hom().name(),
                                detail.paired_user_info().hom().thumb_url(),
                                FirstCreaturePicture(detail.paired_user_info()))
{}

Ref<PairWorkAccountLayoutData> PairWorkAccountLayoutData::FromUser(const ::common::SimpleUserInfo& user)
{
    return Make<PairWorkAccountLayoutData>(user.mycode(), false, user.hom().name(), user.hom().thumb_url(),
                                           FirstCreaturePicture(user));
}

void PairWorkAccountLayoutData::SetProgress(std::vector<bool> now, std::vector<bool> previous)
{
    NowProgress = std::move(now);
    PrevCheckProgress = std::move(previous);
}

int PairWorkAccountLayoutData::GetCurrentProgressId() const
{
    int done = 0;
    // The bounds test must come before the index: with three steps all done the count reaches 3,
    // one past the last flag. Flags 1, 1, 0 give 2, and no flags give 0.
    while (done < std::ssize(NowProgress) && NowProgress[done])
        ++done;
    return done;
}

std::string PairWorkAccountLayoutData::GetProgressSaveStr() const
{
    return PairWorkProgress::StringOf(NowProgress);
}

namespace PairWorkProgress {

std::vector<bool> DoneFlags(const ::pairwork::GetPairworkDetailReply& detail, const ProgressMap& progress)
{
    std::vector<bool> flags;
    // Turns true at the first unfinished step and stays so. With needs 3, 5, 2 and counts 3, 4, 2
    // the flags are true, false, false: the third step has its count but follows an open one.
    bool open = false;
    for (const ::pairwork::PairworkStep& step : detail.pairwork_step_list()) {
        // The map is keyed by step number while the flags follow the list's order, so a flag's
        // index is not the step number.
        const auto found = progress.find(step.step_num());
        // From the first step not done, every later one counts as not done whatever the map says.
        open = open || found == progress.end() || found->second.value() < step.required_count();
        flags.push_back(!open);
    }
    return flags;
}

int DigitAt(std::string_view progress, std::size_t index)
{
    if (index >= progress.size() || progress[index] < '0' || progress[index] > '9')
        return 0;
    return progress[index] - '0';
}

std::vector<bool> FlagsOf(std::string_view progress, int count)
{
    std::vector<bool> flags;
    flags.reserve(count);
    // Only the digit 1 sets a flag: "1x2" over four steps gives true, false, false, false.
    for (int index = 0; index < count; ++index)
        flags.push_back(DigitAt(progress, index) == 1);
    return flags;
}

std::string StringOf(const std::vector<bool>& flags)
{
    std::string text;
    for (const bool done : flags)
        text +=
            done ? PairWorkAccountLayoutData::LocalDataClearProgress : PairWorkAccountLayoutData::LocalDataInitProgress;
    return text;
}

std::string Zeros(int count)
{
    // The clamp comes before the cast, because a negative count turned into size_t would ask for a
    // huge string.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), PairWorkAccountLayoutData::LocalDataInitProgress);
}

std::vector<int> RisenSteps(std::string_view stored, std::string_view current, int count)
{
    std::vector<int> risen;
    // Stored "100" against current "110" over three steps gives index 1. A digit that fell is not
    // reported.
    for (int index = 0; index < count; ++index)
        if (DigitAt(stored, index) < DigitAt(current, index))
            risen.push_back(index);
    return risen;
}

std::pair<std::string, std::string> SplitPair(std::string_view stored, int count)
{
    // Only the first joint splits: "110_100" gives "110" and "100". Text without a joint is taken
    // as the player's half, so "110" with a count of 3 gives "110" and "000".
    const std::size_t joint = stored.find(PairWorkDefine::LocalDataConvProgress);
    if (stored.empty())
        return {Zeros(count), Zeros(count)};
    if (joint == std::string_view::npos)
        return {std::string(stored), Zeros(count)};
    // The halves keep their stored length, unpadded; DigitAt covers missing places when they are
    // read.
    return {std::string(stored.substr(0, joint)), std::string(stored.substr(joint + 1))};
}

} // namespace PairWorkProgress

} // namespace Verant::Pomlet
