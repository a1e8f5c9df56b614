/*
 * Checks when the park and chat tables are fetched and how their repositories answer lookups.
 * ChatMasterHandler reloads its four repositories together, and the network's sent counter shows
 * whether a reload really asked the server. Tables are fetched again once they are too old by the
 * shared clock or have been cleared. The last test skips the handler and feeds hand-built replies
 * straight into two repositories.
 */
#include "support/game/SignedInTest.h"

#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "chatgen1/system/masterdata.client.h"

using namespace Verant::Pomlet;

namespace {

using namespace std::chrono_literals;

class ChatMasterHandlerTest : public SignedInTest {
protected:
    void Reload() { Await(masters->ReloadAllAsync()); }

    Ref<ChatMasterHandler> masters = Make<ChatMasterHandler>(network);
};

} // namespace

TEST_F(ChatMasterHandlerTest, TheParkTablesLoadOnceAndAgainAfterThreeHours)
{
    Reload();
    // One request goes out for each of the four tables, so the counter moves in steps of four.
    EXPECT_EQ(network->sent, 4);
    EXPECT_EQ(masters->ChatMessage().GetMessageTemplate(1)->msg_nm(), "Hello!");
    EXPECT_FALSE(masters->ChatMessage().GetMessageTemplate(99));
    EXPECT_TRUE(masters->ParkIsland().Get("park-gate"));
    EXPECT_EQ(masters->ParkMap().GetAreaInfo("AREA_001_01")->cr_ty_id(), "AREA_001_01");
    EXPECT_FALSE(masters->ParkMap().GetAreaInfo("GATE_001")) << "a gate is no area";
    EXPECT_EQ(masters->ParkVoxMap().GetVoxMapInfoByMapId("101")->ar_id(), "VOX_001");
    EXPECT_EQ(masters->ParkVoxMap().GetVoxAreaInfo("VOX_001")->floor(), "1F");

    // Only the client's clock moves on, so that the session lasts.
    const std::int64_t loadedAt = TimeUtility::GetCurrentUnixTimestampMillis();
    // The limit is 180 minutes: 179 sends nothing and 181 fetches the whole set again.
    TimeUtility::UpdateServerTime(loadedAt + 179 * 60'000);
    Reload();
    EXPECT_EQ(network->sent, 4);
    TimeUtility::UpdateServerTime(loadedAt + 181 * 60'000);
    Reload();
    EXPECT_EQ(network->sent, 8);

    // Clearing makes the tables due at once, with no change of the clock.
    masters->Clear();
    Reload();
    EXPECT_EQ(network->sent, 12);
}

TEST_F(ChatMasterHandlerTest, AFailedLoadFailsTheReloadAndKeepsTheTable)
{
    Reload();
    masters->Clear();
    // Only one of the four calls is refused. Its table stays dirty, so a later reload can ask for
    // it again.
    sandbox.Inject(::roadmap::RoadMap::GetVoxMapInfo, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_THROW(Reload(), GrpcClientException);
    EXPECT_TRUE(masters->ParkVoxMap().Dirty());
    // The reload may throw before the other loads have finished, so the phrases are waited for and
    // not checked at once.
    RunUntil([&] { return !masters->ChatMessage().Dirty(); });
}

TEST(ChatMasterRepositories, PhrasesAreInPanelOrderAndIdsOfARoomTypeAreEachListedOnce)
{
    ::system_::ChatMessageMasterRes phrases;
    // Phrase 11 has the lowest order and comes first; 10 and 12 share order 2 and keep the
    // sequence they arrived in.
    for (const auto& [id, order] : {std::pair{10, 2}, {11, 1}, {12, 2}}) {
        auto& phrase = *phrases.add_tmp_list();
        phrase.set_msg_id(id);
        phrase.set_plc_ord(order);
    }
    TimeUtility::UpdateServerTime(0);
    const auto repository = Make<ChatMessageMasterRepository>();
    repository->UpdateMaster(Share(phrases));
    const auto listed = repository->GetMessageTemplates();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0]->msg_id(), 11);
    EXPECT_EQ(listed[1]->msg_id(), 10);
    EXPECT_EQ(listed[2]->msg_id(), 12);

    ::roadmap::GetLoadMapInfoRes map;
    // The first load map has no type of its own and holds one secret area. The second is itself a
    // secret room and lists an area with its own id, which creates the duplicate.
    auto& group = *map.add_load_map_group_list();
    auto& behind = *group.add_load_map_list()->add_ar_list();
    behind.set_cr_ty_id("secret-behind");
    behind.set_re_type(::chat_gen1_enum::SECRET_ROOM);
    auto& street = *group.add_load_map_list();
    street.set_cr_ty_id("secret-street");
    street.set_re_type(::chat_gen1_enum::SECRET_ROOM);
    for (const char* area : {"secret-street", "secret-1"}) {
        auto& room = *street.add_ar_list();
        room.set_cr_ty_id(area);
        room.set_re_type(::chat_gen1_enum::SECRET_ROOM);
    }
    const auto parkMap = Make<ParkMapMasterRepository>();
    parkMap->UpdateMaster(Share(map));
    // Matching load maps come before the areas, so "secret-street" leads although "secret-behind"
    // was added first, and its repeat among the areas is skipped.
    EXPECT_EQ(parkMap->GetAreaIdListByEventType(::chat_gen1_enum::SECRET_ROOM),
              (std::vector<std::string>{"secret-street", "secret-behind", "secret-1"}));
    // This test has no fixture to put the shared clock back, so it does so itself.
    TimeUtility::Reset();
}
