#include "app/core/DynamicLinksInfo.h"
#include "app/pairwork/PairWorkHandler.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/popups/PairWorkResultPopups.h"

#include "pairwork/pairwork.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

/// A term of three steps, needing 1, 2 and 1 of their acts.
::pairwork::GetPairworkDetailReply ThreeSteps()
{
    ::pairwork::GetPairworkDetailReply detail;
    for (const auto& [number, count] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1}}) {
        auto& step = *detail.add_pairwork_step_list();
        step.set_step_num(number);
        step.set_required_count(count);
    }
    return detail;
}

// A step is done when its count has reached its need and every step before it is done: the flags are a run of done
// steps followed by open ones, whatever the server says of a later step.
TEST(PairWorkRules, ProgressCountsOnlyFromTheStartOfTheSteps)
{
    const ::pairwork::GetPairworkDetailReply detail = ThreeSteps();
    const struct {
        std::vector<std::pair<int, int>> counts;
        std::string expected;
    } cases[] = {
        {{}, "000"},
        {{{1, 1}}, "100"},
        {{{1, 1}, {2, 1}}, "100"},         // one short of the need
        {{{1, 1}, {2, 2}, {3, 1}}, "111"}, // a count that equals the need is done
        {{{2, 2}, {3, 1}}, "000"},         // the first step open keeps the rest open
        {{{1, 1}, {3, 1}}, "100"},         // a step missing from the map is open
    };
    for (const auto& [counts, expected] : cases) {
        ::pairwork::PairProgressDetail progress;
        for (const auto& [step, value] : counts)
            (*progress.mutable_your_progress_map())[step].set_value(value);
        const auto flags = PairWorkProgress::DoneFlags(detail, progress.your_progress_map());
        EXPECT_EQ(PairWorkProgress::StringOf(flags), expected);
        PairWorkAccountLayoutData owner;
        owner.SetProgress(flags, {});
        EXPECT_EQ(owner.GetCurrentProgressId(),
                  static_cast<int>(expected.find('0') == std::string::npos ? expected.size() : expected.find('0')));
    }
    EXPECT_TRUE(PairWorkProgress::DoneFlags({}, ::pairwork::PairProgressDetail().your_progress_map()).empty());
    EXPECT_EQ(PairWorkAccountLayoutData().GetProgressSaveStr(), "");
}

// The device's strings may be shorter than the term or hold other characters: a missing place or a non-digit is a
// step not done, and the comparison never reads past the end.
TEST(PairWorkRules, StoredProgressReadsMissingOrStrangePlacesAsNotDone)
{
    EXPECT_EQ(PairWorkProgress::RisenSteps("", "110", 3), (std::vector{0, 1}));
    EXPECT_EQ(PairWorkProgress::RisenSteps("1x", "111", 3), (std::vector{1, 2}));
    EXPECT_EQ(PairWorkProgress::RisenSteps("111", "110", 3), std::vector<int>{});
    EXPECT_EQ(PairWorkProgress::FlagsOf("1", 3), (std::vector{true, false, false}));

    const struct {
        std::string stored;
        std::pair<std::string, std::string> halves;
    } splits[] = {
        {"", {"000", "000"}},
        {"110_100", {"110", "100"}},
        {"11", {"11", "000"}},
        {"1_", {"1", ""}},
    };
    for (const auto& [stored, halves] : splits)
        EXPECT_EQ(PairWorkProgress::SplitPair(stored, 3), halves) << stored;
}

// An invitation link pairs only with both its inviter and a term that is a number.
TEST(PairWorkRules, AnInvitationLinkNeedsItsInviterAndANumberedTerm)
{
    const struct {
        std::string link;
        std::optional<std::pair<std::string, int>> request;
    } cases[] = {
        {"https://p.test/pairwork_invitation?id=MIMI0001&tn=3", std::pair<std::string, int>{"MIMI0001", 3}},
        {"https://p.test/pairwork_invitation?tn=3", std::nullopt},
        {"https://p.test/pairwork_invitation?id=MIMI0001", std::nullopt},
        {"https://p.test/pairwork_invitation?id=MIMI0001&tn=three", std::nullopt},
    };
    for (const auto& [link, expected] : cases) {
        const auto info = DynamicLinksInfo::Parse(link);
        ASSERT_TRUE(info) << link;
        const auto request = PairWorkHandler::GetPairUpRequest(*info);
        ASSERT_EQ(request.has_value(), expected.has_value()) << link;
        if (request) {
            EXPECT_EQ(request->inviter_mycode(), expected->first);
            EXPECT_EQ(request->term_num(), expected->second);
        }
    }
}

// A senior owner's list shows the new owner's step, and from the sixth on the work is over.
TEST(PairWorkRules, APairRowShowsAtMostTheFifthStep)
{
    EXPECT_EQ(PairWorkProgressItem::ShownStep(3), std::pair(3, false));
    EXPECT_EQ(PairWorkProgressItem::ShownStep(6), std::pair(5, true));
    EXPECT_EQ(PairWorkProgressItem::ShownStep(7), std::pair(5, true));
}

} // namespace
} // namespace Verant::Pomlet
