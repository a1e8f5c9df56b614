/*
 * Tests the list of announcements already read and the strings that the announcement handler
 * builds. The list is written for a given time, read back, and also built from damaged text. The
 * handler's read key and purchase link are compared with worked values, its partner parameter by
 * decrypting it again. All times are fixed numbers, so the machine's clock is not needed for the
 * expected values.
 */
#include "app/announce/AnnounceAlready.h"
#include "app/announce/AnnouncementHandler.h"
#include "framework/data/Encryptor.h"

#include "announcement/announcement.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

// In milliseconds: 24 * 3600 * 1000.
constexpr std::int64_t Day = 86'400'000;

} // namespace

TEST(AnnounceAlreadyTest, TheStoredListIsReadBackAndForgetsWhatEndedMoreThanThirtyDaysAgo)
{
    const std::int64_t now = 100 * Day;
    AnnounceAlready already;
    already.AddAlready("1", now);
    already.AddAlready("2", now - 30 * Day);     // Exactly thirty days: kept.
    already.AddAlready("3", now - 30 * Day - 1); // A moment longer: dropped.
    // The thirty days count back from the time given here. Day 100 is 8640000000 and day 70, the
    // oldest that stays, is 6048000000.
    const std::string json = already.ToJson(now);
    EXPECT_EQ(json, R"({"announceAlreadys":[{"announceId":"1","timestamp":8640000000},)"
                    R"({"announceId":"2","timestamp":6048000000}]})");
    const AnnounceAlready read(json);
    EXPECT_TRUE(read.ContainsAlready("1"));
    EXPECT_TRUE(read.ContainsAlready("2"));
    EXPECT_FALSE(read.ContainsAlready("3"));
    // Ids match as a whole: 1 and 2 are stored, but 12 is not.
    EXPECT_FALSE(read.ContainsAlready("12"));

    // What cannot be read is an empty list, which the next save replaces.
    for (const char* damaged : {"", "not json", "[1,2]", R"({"announceAlreadys":"x"})"})
        EXPECT_TRUE(AnnounceAlready(damaged).Entries().empty()) << damaged;
    // A damaged entry goes; the others stay.
    EXPECT_EQ(
        AnnounceAlready(R"({"announceAlreadys":[{"announceId":5},{"announceId":"6","timestamp":1}]})").Entries().size(),
        1);
}

TEST(AnnounceAlreadyTest, AStepUpSaleIsReadAnewInEachRunAndItsButtonBuysTheStepThatShows)
{
    ::announcement::AnnouncementDetailReply plain;
    plain.set_announcement_id(7);
    EXPECT_EQ(AnnouncementHandler::ReadKey(plain, 1'700'000'123'456), "7");
    ::announcement::AnnouncementDetailReply sale = plain;
    sale.set_is_step_up_event_pop(true);
    // The time in whole seconds, 1700000123, followed by the id 7.
    EXPECT_EQ(AnnouncementHandler::ReadKey(sale, 1'700'000'123'456), "17000001237");
    // Another time gives another key, so a sale read under the earlier key does not count as read.
    EXPECT_EQ(AnnouncementHandler::ReadKey(sale, 1'800'000'000'000), "18000000007");

    struct Case {
        const char* parameter;
        const char* link;
    };
    // Five parts are needed, with purchase first. 42 goes in after the third, 1000 and 2000 after
    // the fourth; a sixth part is dropped, and four parts give an empty link.
    const Case cases[] = {
        {"purchase/shop1/gp100/3/980", "purchase/shop1/gp100/42/3/1000/2000/980"},
        {"purchase/shop1/gp100/3/980/extra", "purchase/shop1/gp100/42/3/1000/2000/980"},
        {"purchase/shop1/gp100/3", ""},
        {"jump/island/gpshop/x/y", ""},
        {"", ""},
    };
    for (const Case& each : cases)
        EXPECT_EQ(AnnouncementHandler::StepUpPurchaseParameter(each.parameter, 42, 1000, 2000), each.link)
            << each.parameter;
}

TEST(AnnounceAlreadyTest, ThePartnerParameterIsThePlayersIdEncryptedInUrlSafeBase64WithoutPadding)
{
    const std::string parameter = AnnouncementHandler::PartnerParameter(123456789, "a password of the settings");
    EXPECT_EQ(parameter.find_first_of("+/="), std::string::npos);
    std::string standard = parameter;
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    // Base64 comes in groups of four, so a parameter of 22 characters gets two padding signs back.
    while (standard.size() % 4 != 0)
        standard += '=';
    const Trellis::Encryptor encryptor("a password of the settings", "[kwelp_nfa_drzuy]");
    EXPECT_EQ(encryptor.Decrypt(standard), "123456789");
}

} // namespace Verant::Pomlet
