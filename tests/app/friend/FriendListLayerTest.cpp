/*
 * Checks how the friend list layer turns server replies into rows, and which messages and taps
 * those rows allow. The fixture builds replies by hand and feeds them to Setup, which starts a
 * list, or to AddList, which continues it. Tests read the row data straight from Shown(), but
 * advance the clock before they look at widgets or tap them. Server time and the local time zone
 * are pinned first, because day headers depend on both.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/friend/FriendListLayer.h"
#include "app/master/MasterHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Shared.h"
#include "engine/core/TimeZone.h"
#include "engine/scene/Node.h"
#include "enum/profile_enum.pb.h"
#include "friend/friend.pb.h"
#include "island/visitor.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using ListType = FriendListLayoutData::ListType;
using DataType = FriendListLayoutData::DataType;

// In milliseconds, like UnixMilliseconds, so a visit time can be written as an offset from now: 24
// * Hour is 86,400,000.
constexpr std::int64_t Hour = 60LL * 60 * 1000;

// Opens one empty list layer per test; now and master are member initializers, so both are ready
// when the constructor body runs.
class FriendListLayerTest : public ScreenTest {
protected:
    FriendListLayerTest()
    {
        // A fixed offset of nine hours keeps day boundaries the same on every machine: 03:00 UTC
        // becomes noon, twelve hours from midnight either way.
        TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(9)));
        TimeUtility::UpdateServerTime(now);
        list = Open(layers->AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer));
    }

    // The local zone is global state, so the override is dropped here lest later tests inherit it.
    ~FriendListLayerTest() override { TimeZone::SetLocal(std::nullopt); }

    // Builds a page of friends who can all be sent a coin present, each named "name of " plus the
    // code so that a tap can find the name by its text. Repeated codes give repeated rows and
    // count in friend_num. A nextOffset of -1 means that no page follows.
    static Ref<::friend_::ListReply> Friends(std::initializer_list<const char*> codes, int nextOffset = -1)
    {
        auto reply = MakeShared<::friend_::ListReply>();
        for (const char* code : codes) {
            auto& info = *reply->add_friend_infos();
            info.mutable_user_info()->set_mycode(code);
            info.mutable_user_info()->mutable_hom()->set_name(std::string("name of ") + code);
            info.set_can_send_coin_present(true);
        }
        reply->set_next_offset(nextOffset);
        reply->set_friend_num(static_cast<int>(codes.size()));
        return reply;
    }

    // The rows can be read as soon as Setup returns; the short advance is for callers that look at
    // widgets.
    void ShowFriends(const Ref<::friend_::ListReply>& reply, ListType kind = ListType::Friend, bool filtered = false)
    {
        list->Setup(*master, reply, kind, false, filtered, {}, {}, {});
        Advance(0.2);
    }

    // Flattens the rows for comparison: a user gives the code, a header gives "|" and its text.
    // The day headers of visits hold no text in that field, so they come out as a bare "|".
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for (const auto& row : list->Shown())
            codes.push_back(row->IsHeader() ? "|" + row->header : row->mycode);
        return codes;
    }

    // Fills in only code and time; a test that needs names or icons sets them on the returned
    // reply.
    Ref<::island::ReturnListReply> Visits(std::initializer_list<std::pair<const char*, std::int64_t>> visits)
    {
        auto reply = MakeShared<::island::ReturnListReply>();
        for (const auto& [code, time] : visits) {
            auto& visitor = *reply->add_visitors();
            visitor.mutable_user_info()->set_mycode(code);
            visitor.set_visit_time(time);
        }
        reply->set_next_offset(0);
        return reply;
    }

    /// Noon of 12 March 2026 in Japan, a Thursday.
    std::int64_t now = DateTime(2026, 3, 12, 3).UnixMilliseconds();
    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<FriendListLayer> list;
};

TEST_F(FriendListLayerTest, VisitorsComeUnderTheirDaysHeadersAndAFurtherPageGoesOnFromTheLastDay)
{
    // With now at noon, A, B and C fall on 12 March and D on 11 March. The last look is one
    // millisecond before B's visit, so A and B are new and C, an hour older, is not.
    list->Setup(Visits({{"A", now - Hour}, {"B", now - 2 * Hour}, {"C", now - 3 * Hour}, {"D", now - 24 * Hour}}),
                now - 2 * Hour - 1, {}, {});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"|", "A", "B", "C", "|", "D"}));
    const auto& rows = list->Shown();
    EXPECT_TRUE(rows[3]->friendDataType == DataType::User && !rows[3]->line) << "the last of a day has no separator";
    EXPECT_TRUE(rows[2]->line);
    EXPECT_TRUE(rows[1]->newBadge && rows[2]->newBadge);
    EXPECT_FALSE(rows[3]->newBadge) << "came before the last look";

    // The next page starts on the day shown last: no header for it, a header and no separator before a new day.
    list->AddList(Visits({{"E", now - 25 * Hour}, {"F", now - 48 * Hour}, {"G", 0}}));
    // E came at 11:00 on 11 March, the same day as D, so it joins D's group; F is from 10 March
    // and starts another.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"|", "A", "B", "C", "|", "D", "E", "|", "F", "|", "G"}));
    // Row 6 is E, now the last of its day, so it has no separator before F's header.
    EXPECT_FALSE(list->Shown()[6]->line);
    EXPECT_FALSE(list->Shown().back()->newBadge) << "a visit at time 0 is never new";

    const auto header = [&](std::int64_t time) { return FriendListLayoutItem::DateFormatVisitorHeader(time, now); };
    EXPECT_EQ(header(now - Hour), "Today");
    EXPECT_EQ(header(now - 24 * Hour), "Yesterday");
    EXPECT_EQ(header(now - 48 * Hour), "3.10 (Tue)");
}

TEST_F(FriendListLayerTest, AnEmptyListSaysSoByItsKindOrByItsFilterButNotWhileAPageIsToCome)
{
    struct Case {
        ListType kind;
        bool filtered;
        int nextOffset;
        int message; // -1 for the filter's, -2 for none
    };
    // The search list keeps its own message even when filtered, while the friend list gives way to
    // the filter's. An offset of 0 still promises a page, so neither message may show.
    const Case cases[] = {
        {ListType::Friend, false, -1, 0},
        {ListType::Friend, true, -1, -1},
        {ListType::Search, true, -1, 3},
        {ListType::Friend, true, 0, -2},
    };
    for (const Case& test : cases) {
        ShowFriends(Friends({}, test.nextOffset), test.kind, test.filtered);
        const auto messages = FindAll("nodata");
        SCOPED_TRACE(static_cast<int>(test.kind));
        EXPECT_EQ(IsShown("noFilterdDataText"), test.message == -1);
        ASSERT_EQ(messages.size(), test.message >= 0 ? 1U : 0U);
        // The message is told by its place among its parent's children, since the name "nodata"
        // does not say which kind it belongs to.
        if (test.message >= 0)
            EXPECT_EQ(messages.front()->Parent()->Children()[test.message].Get(), messages.front().Get());
    }
}

TEST_F(FriendListLayerTest, RowsAreTakenOffByCodeForTheirKindOnlyAndTheLastOneLeavesTheEmptyMessage)
{
    ShowFriends(Friends({"A", "B", "A"}), ListType::Friend, true);
    // A code that is present under the wrong kind, or absent under the right one, leaves the rows
    // alone.
    list->RemoveItem("A", ListType::Applying);
    list->RemoveItem("Z", ListType::Friend);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "A"}));
    list->RemoveItem("A", ListType::Friend);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"B", "A"})) << "only the first row of a code";
    list->RemoveItem("B", ListType::Friend);
    list->RemoveItem(list->Shown().front());
    EXPECT_TRUE(list->Shown().empty());
    Advance(0.2);
    EXPECT_TRUE(IsShown("nodata"));
    // Setup was told that the list is filtered, yet a list emptied by removals shows the plain
    // message, unlike one that arrives empty.
    EXPECT_FALSE(IsShown("noFilterdDataText"));
}

TEST_F(FriendListLayerTest, ASendMarksEveryRowOfThatFriendAndTheReturnListIsTurnedRoundForItsPicks)
{
    ShowFriends(Friends({"A", "B", "A"}));
    // Sending goes by code, not by row: rows 0 and 2 are both A and both change, while B can still
    // be sent to.
    list->SendCoin(list->Shown()[0]);
    for (const auto& row : list->Shown()) {
        const auto* present = dynamic_cast<const CoinPresentLayoutData*>(row.Get());
        ASSERT_TRUE(present);
        EXPECT_EQ(present->coinPresentSent, row->mycode == "A");
        EXPECT_EQ(present->canSend, row->mycode != "A");
    }
    Advance(0.2);
    // The row of a friend sent to shows its check and takes no tap.
    EXPECT_TRUE(IsShown("grayoutCheckObject"));

    ShowFriends(Friends({"A", "B", "C", "D", "E"}));
    // The whole shown list is reversed first and the picks come from its new top: E, D and C for a
    // count of three.
    const auto picked = list->SelectDefaultSendList(3);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
    ASSERT_EQ(picked.size(), 3U);
    EXPECT_EQ(picked[2]->mycode, "C");
    // Asking for more than the list holds yields the five rows there are.
    EXPECT_EQ(list->SelectDefaultSendList(9).size(), 5U);
}

TEST_F(FriendListLayerTest, LaterPagesOfThePickAFriendListAreBuiltLikeItsFirst)
{
    ShowFriends(Friends({"A"}, 1), ListType::FriendSelect);
    // AddList is not told the kind, so the layer has to remember it from Setup; otherwise B could
    // come out as a coin present row.
    list->AddList(*master, Friends({"B"}));
    for (const auto& row : list->Shown())
        EXPECT_EQ(dynamic_cast<const CoinPresentLayoutData*>(row.Get()), nullptr) << row->mycode;
    Advance(0.2);
    Screenshot("pick");
}

// The face opens the profile where the list offers it; the name is only a name, a tap on it opens nothing.
TEST_F(FriendListLayerTest, TheFaceOpensTheProfileWhereTheListOffersItAndTheNameNever)
{
    std::vector<std::string> profiles;
    FriendListLayer::Actions actions;
    // One handler serves the different row buttons, so it records only taps of the Profile type.
    actions.buttonAction = {list, [&profiles](const FriendListLayer::Row& row, FriendListButtonType type) {
                                if (type == FriendListButtonType::Profile)
                                    profiles.push_back(row->mycode);
                            }};
    const struct {
        ListType kind;
        FriendDefine::OpenSelectType why;
        bool opens;
    } cases[] = {
        {ListType::Friend, FriendDefine::OpenSelectType::None, true},
        {ListType::FriendSelect, FriendDefine::OpenSelectType::None, true},
        // A friend picked for a present or a trade is picked, not looked at.
        {ListType::FriendSelect, FriendDefine::OpenSelectType::Present, false},
        {ListType::FriendSelect, FriendDefine::OpenSelectType::Trade, false},
    };
    for (const auto& [kind, why, opens] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + std::to_string(static_cast<int>(why)));
        profiles.clear();
        list->Setup(*master, Friends({"A", "B"}), kind, false, false, {}, why, actions);
        Advance(0.2);
        // The name is tapped before the face, so that an entry in profiles can only have come from
        // the name.
        TapText("name of B");
        EXPECT_EQ(profiles, std::vector<std::string>{});
        if (opens) {
            Tap("profileButton[0]");
            EXPECT_EQ(profiles.size(), 1u);
        } else {
            // Here the face is still present but disabled, so its state is checked instead of a
            // tap.
            EXPECT_FALSE(Find("profileButton[0]")->Get<Q7Button>()->IsInteractable());
        }
    }

    // A researcher's visit has no profile behind it; a player's opens by the face alone.
    auto visits = Visits({{"R", now - Hour}, {"P", now - 2 * Hour}});
    // Visitors keep the order given to Visits: index 0 is R, marked as an NPC, and index 1 is P,
    // an ordinary player.
    visits->mutable_visitors(0)->mutable_user_info()->set_verification_icon_type(::profile_enum::NPC);
    visits->mutable_visitors(0)->mutable_user_info()->mutable_hom()->set_name("researcher");
    visits->mutable_visitors(1)->mutable_user_info()->mutable_hom()->set_name("player");
    list->Setup(visits, 0, {}, actions);
    Advance(0.2);
    profiles.clear();
    TapText("researcher");
    TapText("player");
    EXPECT_EQ(profiles, std::vector<std::string>{});
}

} // namespace
} // namespace Verant::Pomlet
