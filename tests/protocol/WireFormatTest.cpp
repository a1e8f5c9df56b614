/*
 * Holds the generated messages and clients to the protobuf wire format and schema with fixed
 * bytes, paths and import lists. Messages are written to bytes or read from them without a server,
 * and descriptors are read by reflection. Since the expected values are spelled out here, a
 * changed field number, type, package or import order shows up as a failure.
 */
#include "account/account.client.h"
#include "announcement/announcement.pb.h"
#include "billing/billing.pb.h"
#include "chatgen1/system/masterdata.client.h"
#include "eventmenu/eventmenu.pb.h"
#include "friend/friend.client.h"
#include "gacha/gacha.pb.h"
#include "popup/popup.pb.h"
#include "sale/shop/shop.pb.h"
#include "upload/imageupload/imageupload.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(WireFormat, ASignUpRequestHasTheBytesWorkedOutByHand)
{
    ::account::SignUpRequest request;
    request.set_device_id("d");
    request.set_lang("ja");
    // As a varint this is 85 + 104 * 128 + 12 * 16384, lowest seven bits first. Every byte but the
    // last has its high bit set, which gives d5 e8 0c.
    request.set_app_id(210005);
    request.set_time_zone("09:00:00");
    request.set_campaign_num(::invite_enum::GENERAL);

    // A tag is the field number times eight plus the wire type: 0x42 is field 8 with a length,
    // 0x20 is field 4 as a varint. The literals are split after a length because a hex escape
    // would otherwise take in following characters that are hex digits, such as the "d".
    EXPECT_EQ(request.SerializeAsString(), "\x0a\x01"
                                           "d"
                                           "\x12\x02"
                                           "ja"
                                           "\x20\xd5\xe8\x0c"
                                           "\x42\x08"
                                           "09:00:00"
                                           "\x50\x01"s);
}

TEST(WireFormat, AWakeupReplyIsReadFromTheBytesWorkedOutByHand)
{
    ::account::WakeupReply reply;
    // The five 0x80 bytes each carry seven zero bits, so the final 0x20, which is 2^5, moves up by
    // 35 bits and makes 2^40.
    ASSERT_TRUE(reply.ParseFromString("\x08\x80\x80\x80\x80\x80\x20"
                                      "\x22\x05"
                                      "1.2.3"
                                      "\x30\x01"s));

    EXPECT_EQ(reply.server_time(), std::int64_t{1} << 40);
    EXPECT_EQ(reply.review_version(), "1.2.3");
    // This field is not in the bytes, so it reads as its default.
    EXPECT_FALSE(reply.tutorial_completed());
    EXPECT_TRUE(reply.vox_hotel_checked_out());
}

TEST(WireFormat, AFieldInAGapOfTheNumberingSurvivesAsUnknown)
{
    ::imageupload::PresignedURLReply reply;
    // Tag 0x1a is field 3, which the message does not know, and 0x22 is field 4, the hash.
    ASSERT_TRUE(reply.ParseFromString("\x1a\x01?"
                                      "\x22\x01h"s));

    EXPECT_EQ(reply.validate_hash(), "h");
    // The unknown field is kept but written after the known ones, so the two change places.
    EXPECT_EQ(reply.SerializeAsString(), "\x22\x01h"
                                         "\x1a\x01?"s);
}

TEST(WireFormat, RenamedNamespacesKeepTheirPackagesOnTheWire)
{
    // The C++ namespace has an underscore because "friend" is a keyword; the server knows the
    // service by its package name, without it.
    EXPECT_THAT(::friend_::Friend::GetFriendList.path, testing::StartsWith("/friend.Friend/"));
    EXPECT_THAT(::system_::MasterData::GetChatMessageMaster.path, testing::StartsWith("/system.MasterData/"));
}

// A file's imports are part of its descriptor, which peers reading the schema by reflection see in this order.
TEST(WireFormat, AFilesDescriptorNamesItsImportsInTheirOrder)
{
    const auto importsOf = [](const google::protobuf::Descriptor* message) {
        std::vector<std::string> names;
        for (int i = 0; i < message->file()->dependency_count(); ++i)
            names.emplace_back(message->file()->dependency(i)->name());
        return names;
    };
    // ElementsAre checks the order and the number of names, so an import that is added, dropped or
    // moved fails here.
    EXPECT_THAT(importsOf(::announcement::AnnouncementDetailReply::descriptor()),
                testing::ElementsAre("enum/announcement_enum.proto", "billing/billing.proto"));
    EXPECT_THAT(importsOf(::eventmenu::EventMenuItem::descriptor()),
                testing::ElementsAre("common/common.proto", "enum/common_enum.proto"));
    EXPECT_THAT(importsOf(::billing::ProductListReply::descriptor()),
                testing::ElementsAre("common/common.proto", "enum/billing_enum.proto", "enum/common_enum.proto",
                                     "monthtotalbonus/monthtotalbonus.proto", "gppointbonus/gppointbonus.proto"));
    // The order is not alphabetical, so sorting the imports would break this.
    EXPECT_THAT(importsOf(::popup::PopupData::descriptor()),
                testing::ElementsAre("enum/popup_enum.proto", "enum/common_enum.proto"));
    EXPECT_THAT(importsOf(::gacha::DetailInfo::descriptor()),
                testing::ElementsAre("common/common.proto", "fashion/fashion.proto", "enum/gacha_enum.proto",
                                     "island/coordination.proto", "enum/item_enum.proto", "enum/billing_enum.proto"));
    EXPECT_THAT(importsOf(::shop::ShopListData::descriptor()),
                testing::ElementsAre("common/common.proto", "enum/billing_enum.proto", "enum/gacha_enum.proto",
                                     "gacha/gacha.proto", "enum/shop_enum.proto"));
}
