#include "pomlet/fashion.client.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* Ribbon = "2001-1-001-PF"; // One held, and Maru wears it.
constexpr const char* Crown = "2001-1-002-PF";  // Two held.
constexpr const char* Pompom = "2001-1-003-PF"; // One held.

/// The furnished player's two creatures, Maru and Fuwari, and the creature clothes they may wear.
class CreatureFashionServiceTest : public SignedInTest {
protected:
    std::string Dress(int creature, const std::vector<const char*>& items)
    {
        ::pomlet::PomletCoordinateParameter request;
        request.set_pomlet_uid(sandbox.State<stored::Creatures>().pomlets(creature).pomlet_uid());
        int order = 0;
        for (const char* id : items) {
            auto& worn = *request.add_wearing_items();
            worn.set_id(id);
            worn.set_order(++order);
        }
        return RefusalOf(::pomlet::FashionClient(invoker).UpdateCoordinate(request));
    }

    std::vector<std::string> Worn(int creature)
    {
        std::vector<std::string> ids;
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& item : creatures.pomlets(creature).wearing_items())
            ids.push_back(item.id());
        return ids;
    }
};

// Each copy is worn by one creature at a time, and a creature wears no more copies of an item than are held, however
// many times a request names it: others see the creature as it is dressed.
TEST_F(CreatureFashionServiceTest, ACreatureWearsOnlyCopiesThatNoOtherWears)
{
    constexpr int Maru = 0;
    constexpr int Fuwari = 1;
    const struct {
        int creature;
        std::vector<const char*> items;
        const char* refusal;
    } cases[] = {
        {Fuwari, {Ribbon}, "FashionNotOwned"}, {Fuwari, {Pompom, Pompom}, "FashionNotOwned"},
        {Fuwari, {Crown, Crown}, "none"},      {Maru, {Ribbon, Crown}, "FashionNotOwned"},
        {Maru, {Ribbon, Pompom}, "none"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Dress(each.creature, each.items), each.refusal) << each.creature << " " << each.items.size();
    EXPECT_EQ(Worn(Maru), (std::vector<std::string>{Ribbon, Pompom}));
    EXPECT_EQ(Worn(Fuwari), (std::vector<std::string>{Crown, Crown}));
}

} // namespace
} // namespace Verant::Pomlet
