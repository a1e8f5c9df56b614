/*
 * Times parsing a bulk master reply of 50,000 items and handing it to the master handler, against
 * parsing the same bytes alone. Both sides pay for the parse, so what the ratio shows above 1 is
 * the handler's own work. The bytes are made once, before the timing.
 */
#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "master/all_master.pb.h"
#include "support/Figure.h"

using namespace Verant::Pomlet;

namespace {

constexpr int ItemCount = 50'000;
/// One item in this many is a set of the two that follow it.
constexpr int SetEvery = 10;

/// A bulk reply whose item table has a catalogue's worth of rows, as the server sends it.
std::string BulkReply()
{
    ::master::AllMasterData reply;
    auto& items = *reply.mutable_item_master();
    items.set_checksum("catalogue");
    for (int number = 0; number < ItemCount; ++number) {
        auto& item = *items.add_item_list();
        item.set_id(Format("{0}-1-{1:03}-F", 1000 + number / 1000, number % 1000));
        item.set_name(Format("ふんわりシャツ {0}", number));
        item.set_category(::item_enum::fashion);
        item.set_type(::item_type_enum::TOPS);
        item.set_rarity(::item_enum::NORMAL);
        item.set_thumbnail(Format("thumb_{0}", number));
        item.set_order(number);
        // The doubled backslash puts a backslash and an n into the text as two characters, not a
        // line break.
        item.set_description("やわらかな生地のシャツ。\\n春にぴったり。");
        item.set_is_present(true);
        // Item 10 names 1000-1-011-F and 1000-1-012-F. The last set is item 49,990, so the two
        // that follow it are still within the table.
        if (number % SetEvery == 0) {
            item.add_set_item_ids(Format("{0}-1-{1:03}-F", 1000 + (number + 1) / 1000, (number + 1) % 1000));
            item.add_set_item_ids(Format("{0}-1-{1:03}-F", 1000 + (number + 2) / 1000, (number + 2) % 1000));
        }
    }
    return reply.SerializeAsString();
}

} // namespace

FIGURE("master-load", 2)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
    const std::string bytes = BulkReply();
    const auto masters = Make<MasterHandler>(Weak<INetworkHandler>());
    return Bench::Ratio(
        [&] {
            // Each call parses into a new message, since the handler is given a shared reference
            // to it.
            const auto reply = MakeShared<::master::AllMasterData>();
            reply->ParseFromString(bytes);
            masters->UpdateMaster(reply);
        },
        [&] {
            ::master::AllMasterData reply;
            reply.ParseFromString(bytes);
            benchmark::DoNotOptimize(reply);
        },
        {.threadTime = true});
}
