#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEditLayer.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "profile/profile.pb.h"

#include <google/protobuf/text_format.h>

#include <string>

namespace Verant::Pomlet {
namespace {

/// 2026-05-16 06:00 UTC.
constexpr std::int64_t Now = 1'778'911'200'000;

class ProfileDataTest : public EngineTest {
protected:
    ProfileDataTest() { TimeUtility::UpdateServerTime(Now); }

    static ::profile::ProfileInfo Info(const std::string& text)
    {
        ::profile::ProfileInfo info;
        google::protobuf::TextFormat::ParseFromString(text, &info);
        return info;
    }

    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
};

// The shop button hides whenever the server says so, and is otherwise out of reach unless the shop is open.
TEST_F(ProfileDataTest, TheShopButtonFollowsTheTwoFlagsHideFirst)
{
    using State = MyShopDefines::ButtonState;
    struct Case {
        const char* flags;
        State state;
    };
    for (const Case& each : {Case{"hide_my_shop_btn: true enable_my_shop_btn: true", State::Hide},
                             Case{"hide_my_shop_btn: true", State::Hide},
                             Case{"enable_my_shop_btn: true", State::Interactive}, Case{"", State::NotInteractive}})
        EXPECT_EQ(Make<ProfileData>(Info(each.flags), *master)->MyShopButtonState(), each.state) << each.flags;
}

// A creature born late on one day in UTC was born on the next where its owner lives, and its age counts from there.
TEST_F(ProfileDataTest, BirthdayAndAgeAreTheOwnersLocalDates)
{
    LocalizeManager::Instance().Initialize();
    // 2026-05-14 23:30 UTC is 2026-05-15 08:30 at +09:00; now is 2026-05-16 15:00 there.
    const auto profile = Make<ProfileData>(Info(R"(mycode: "ABCD0001" time_zone: "09:00:00"
                pomlet_info_list { pomlet_uid: "u1" pomlet_id: "999-x" name: "Maru" birth_time: 1778801400000 })"),
                                           *master);
    const Ref<ProfilePomletData> maru = profile->MainPomlet();
    ASSERT_TRUE(maru);
    EXPECT_EQ(maru->BirthTime().Day(), 15);
    EXPECT_EQ(maru->AfterBirthDays(), 1);
    EXPECT_EQ(maru->TimeSpanToUTC(), "09:00:00");
    // A species that the master lacks has no name and no category; an absent experience is level 1.
    EXPECT_TRUE(maru->SpeciesName().empty());
    EXPECT_EQ(maru->Level(), 1);
    EXPECT_EQ(maru->ThumbnailUpdated(), nullptr);
}

TEST_F(ProfileDataTest, TheTreesNameComesFromTheItemMasterAndAProfileMayHaveNoCreature)
{
    const auto items = MakeShared<::master::ClientItemMstReply>();
    google::protobuf::TextFormat::ParseFromString(R"(checksum: "v1" item_list { id: "3000-1-001-P" name: "ポムのき" })",
                                                  items.Get());
    master->Item().UpdateMaster(items);
    const auto known = Make<ProfileData>(Info(R"(island_info { tree_item_id: "3000-1-001-P" })"), *master);
    EXPECT_EQ(known->TreeName(), "ポムのき");
    EXPECT_FALSE(known->MainPomlet());
    const auto unknown = Make<ProfileData>(Info(R"(island_info { tree_item_id: "9999-9-999-X" })"), *master);
    EXPECT_TRUE(unknown->TreeName().empty());
}

// Names count UTF-16 units; comments count what is not white space, the ideographic space included among the spaces,
// and a character beyond the first plane as the two units it takes.
TEST(ProfileEditLength, NamesCountUnitsAndCommentsCountWhatIsNotWhiteSpace)
{
    using Counting = ProfileEditLayer::Counting;
    struct Case {
        const char* text;
        Counting counting;
        int length;
    };
    for (const Case& each : {Case{"あいう", Counting::Utf16Units, 3}, Case{"a b", Counting::Utf16Units, 3},
                             Case{"𠀋", Counting::Utf16Units, 2}, Case{"a b\n\tc", Counting::NonWhiteSpace, 3},
                             Case{"あ　い", Counting::NonWhiteSpace, 2}, Case{"   ", Counting::NonWhiteSpace, 0},
                             Case{"𠀋 x", Counting::NonWhiteSpace, 3}})
        EXPECT_EQ(ProfileEditLayer::CountLength(each.text, each.counting), each.length) << each.text;
}

} // namespace
} // namespace Verant::Pomlet
