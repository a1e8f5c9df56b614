// Where another player's pair stands comes as JSON from that player's client, in the room's greeting: any text may
// arrive. Whatever it holds, the record read from it puts both figures on cells of 32-bit numbers, facing one of the
// two ways, and writes back as JSON that reads to the same record.

#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "fuzz/Fuzz.h"

using namespace Verant::Pomlet;
using namespace Verant::Pomlet::Park;

FUZZ_INPUT(data, size)
{
    const auto read = ParkPlayerCreatureProperties::CreateFromJson("FUZZ0001", Fuzz::Text(data, size));
    Fuzz::Expect(read.HomDirection != AvatarDef::Direction::MAX && read.PomletDirection != AvatarDef::Direction::MAX,
                 "a figure faces one of the two ways");
    const auto again = ParkPlayerCreatureProperties::CreateFromJson("FUZZ0001", read.ToJson());
    Fuzz::Expect(again.HomPosition == read.HomPosition && again.PomletPosition == read.PomletPosition,
                 "the cells survive writing");
    Fuzz::Expect(again.HomScale == read.HomScale && again.PomletScale == read.PomletScale &&
                     again.AttachType == read.AttachType,
                 "the sizes and the pose survive writing");
    Fuzz::Expect(again.ZodOvodiActionParametersList == read.ZodOvodiActionParametersList,
                 "the running tricks survive writing");
    return 0;
}
