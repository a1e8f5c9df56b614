#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SceneLoadParam.h"
#include "support/game/RecordingSound.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

namespace Key = ParkDefines::SceneArgumentKey;

// Back from dressing up, the player comes into the park behind the curtain of the place left: the guest room of the
// club hotel opens with its entrance and the creature just dressed, whatever area was kept; the hotel's lobby behind
// the hotel's curtain, the club's areas behind the club's, and every other room behind the usual one.
TEST(ParkEntryTest, TheWayBackFromDressingUpOpensThePlaceLeftBehindItsOwnCurtain)
{
    const struct {
        const char* what;
        Park::ParkDressupData place;
        const SceneLoadParam* curtain;
        bool guestRoom;
    } cases[] = {
        {"a street",
         {.GateId = "GATE_001", .AreaId = "PARK_001", .RoomId = "r1"},
         &SceneLoadParam::DefaultLoadParam,
         false},
        {"a club area", {.AreaId = "VOX_001", .IsVox = true}, &SceneLoadParam::DefaultVoxLoadParam, false},
        {"the hotel lobby", {.AreaId = "VOX_006", .IsVox = true}, &SceneLoadParam::DefaultVoxHotelLoadParam, false},
        {"the lobby, not told as the club's", {.AreaId = "VOX_006"}, &SceneLoadParam::DefaultVoxHotelLoadParam, false},
        {"the guest room", {.AreaId = "PARK_001", .IsHotel = true}, &SceneLoadParam::DefaultVoxHotelLoadParam, true},
    };
    for (const auto& each : cases) {
        RecordingScenes scenes;
        Park::ReturnToParkRoom(scenes, each.place, "pomlet-1");
        ASSERT_EQ(scenes.loaded, std::vector<SceneType>{SceneType::Park}) << each.what;
        EXPECT_EQ(scenes.params.front().fadeColor, each.curtain->fadeColor) << each.what;
        EXPECT_EQ(scenes.params.front().loadingType, each.curtain->loadingType) << each.what;
        const SceneArguments& arguments = scenes.arguments.front();
        EXPECT_EQ(arguments.Get<bool>(Key::ShowHotel), each.guestRoom) << each.what;
        EXPECT_EQ(arguments.Get<std::string>(Key::DressupPomletUid), each.guestRoom ? "pomlet-1" : "") << each.what;
        EXPECT_EQ(arguments.Get<std::string>(Key::NextAreaId), each.guestRoom ? "" : each.place.AreaId) << each.what;
    }
}

} // namespace
} // namespace Verant::Pomlet
