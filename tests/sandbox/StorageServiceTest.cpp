/*
 * Exercises the storage of creatures through StorageClient: listing it, buying cages, taking
 * creatures in and changing the party. The tests bring the stored player into the state they need
 * with EditPlayer, make their calls, and then check the reply, the name of the refusal or the
 * stored creatures. Taking a creature in needs two calls, since ReceivePomlet wants a receive ID
 * that GetReceivablePomletList has given out. RigColours and Shown bring a species' content file
 * and a colour from a reply into the same text, so that the two can be compared.
 */
#include "app/network/GrpcClientException.h"
#include "engine/assets/Resources.h"
#include "engine/core/Color.h"
#include "engine/net/RpcError.h"
#include "pomlet/storage.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/game/SignedInTest.h"

#include "enum/common_enum.pb.h"
#include "enum/pomlet_enum.pb.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace Verant::Pomlet {
namespace {

/// The storage of one new player: two creatures, five open cages of ten.
class StorageServiceTest : public SignedInTest {
protected:
    // Without the optional arguments nothing is filtered. The limit of 60 is far above the six
    // rows a new player's storage has, so one reply holds them all.
    Ref<const ::pomlet::PomletListData> List(::pomlet_enum::PomletListSortType sort, ::common_enum::OrderType order,
                                             const std::vector<std::string>& species = {}, bool radidiviv = false,
                                             bool dozodozaz = false)
    {
        ::pomlet::PomletListRequestParam request;
        request.mutable_list_param()->set_limit(60);
        request.mutable_sort_info()->set_sort_type(sort);
        request.mutable_sort_info()->set_order_type(order);
        for (const std::string& id : species)
            request.mutable_filter_info()->add_pomlet_id_list(id);
        request.mutable_filter_info()->set_radidiviv_only(radidiviv);
        request.mutable_filter_info()->set_dozodozaz_only(dozodozaz);
        return Reply(storage.GetPomletList(request));
    }

    // Reduces each row to a word and keeps the order, so that a whole list compares at once. Any
    // status other than the two named here reads as "openable".
    static std::vector<std::string> Kinds(const ::pomlet::PomletListData& list)
    {
        std::vector<std::string> rows;
        for (const auto& slot : list.list())
            rows.push_back(slot.status() == ::pomlet_enum::POMLET_SLOT  ? slot.pomlet_info().pomlet_id()
                           : slot.status() == ::pomlet_enum::EMPTY_SLOT ? "empty"
                                                                        : "openable");
        return rows;
    }

    ::pomlet::StorageClient storage{invoker};
};

TEST_F(StorageServiceTest, TheListSortsFiltersAndEndsWithTheFreeCagesAndOneToBuy)
{
    using Rows = std::vector<std::string>;
    // Two creatures, the three free cages of the five, and one row for the cage that can be bought
    // next.
    EXPECT_EQ(Kinds(*List(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING)),
              (Rows{"001-m-000", "002-m-000", "empty", "empty", "empty", "openable"}));
    // Only the creatures turn round; the free cages and the one to buy stay at the end.
    EXPECT_EQ(Kinds(*List(::pomlet_enum::POMLET_NO, ::common_enum::DESCENDING)),
              (Rows{"002-m-000", "001-m-000", "empty", "empty", "empty", "openable"}));
    EXPECT_EQ(Kinds(*List(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, {"002-m-000"})), (Rows{"002-m-000"}))
        << "a filtered list has only creatures";
    // Each of the two flags alone keeps one of the two creatures and, like the species filter,
    // drops the rows of the cages.
    EXPECT_EQ(Kinds(*List(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, {}, true)), (Rows{"001-m-000"}));
    EXPECT_EQ(Kinds(*List(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, {}, false, true)), (Rows{"002-m-000"}));
    EXPECT_EQ(List(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, {}, true, true)->list_size(), 6)
        << "both families is no filter";
}

TEST_F(StorageServiceTest, ACageCostsItsPriceFromTheFreeGpFirstAndAFullStorageReceivesNothing)
{
    ::pomlet::OpenSlotRequestParam wrongPrice;
    // The request must name the price the server asks, here 100. The refused call opens nothing,
    // as the count of six after the next one shows.
    wrongPrice.set_price(99);
    EXPECT_EQ(RefusalOf(storage.OpenSlot(wrongPrice)), "PriceChanged");

    ::pomlet::OpenSlotRequestParam price;
    price.set_price(100);
    const auto opened = Reply(storage.OpenSlot(price));
    EXPECT_EQ(opened->summary_info().slot_count(), 6);
    // The price of 100 used up the free amount before it touched the paid one. The 50 left can't
    // pay for another cage, hence the refusal that follows.
    EXPECT_EQ(opened->coin_info().zevozuz_amount().free_amount(), 0);
    EXPECT_EQ(opened->coin_info().zevozuz_amount().paid_amount(), 50);
    EXPECT_EQ(RefusalOf(storage.OpenSlot(price)), "NotEnoughZevozuz");

    // Two cages for the two creatures already there make the storage full without having to fill
    // it.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Creatures>().set_slot_count(2); });
    ::pomlet::GetReceivablePomletListRequestParam kind;
    kind.set_pomlet_id("001-m-000");
    // A full storage still gets the list of waiting creatures; only taking one in is refused.
    const auto waiting = Reply(storage.GetReceivablePomletList(kind));
    ASSERT_FALSE(waiting->list().empty());
    ::pomlet::ReceivePomletRequestParam receive;
    receive.set_receive_id(waiting->list(0).receive_id());
    EXPECT_EQ(RefusalOf(storage.ReceivePomlet(receive)), "PomletStorageFull");
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), 2);
}

/// "#FFE68C, #FFF8D6, #F0A238": the body colours of a species' rig, those its picture is drawn in.
std::string RigColours(const std::string& species)
{
    // A file that can't be opened gives an empty text and so an empty result, which fails the
    // comparison with Shown instead of stopping here.
    std::ifstream file(Resources::ContentFolder() / "remote/pomlet" / species / (species + ".xml"));
    std::stringstream text;
    text << file.rdbuf();
    std::string colours;
    // The order has to match the base, first and second sub colour in Shown, as the texts are
    // compared whole.
    for (const char* key : {"colorA", "colorB", "colorC"}) {
        std::smatch found;
        // The match results hold iterators into the searched string, so it needs a name and must
        // live until the colour has been copied out.
        const std::string source = text.str();
        if (std::regex_search(source, found, std::regex(std::string(key) + "=\"(#[0-9A-F]{6})\"")))
            colours += (colours.empty() ? "" : ", ") + found[1].str();
    }
    return colours;
}

// Must write exactly what RigColours reads: capital hex digits, two for each part, so 255, 230,
// 140 becomes "#FFE68C" and a part of 10 becomes "0A".
std::string Shown(const ::common::PomletColor& color)
{
    std::string colours;
    for (const auto* part : {&color.base_color(), &color.sub_color_1(), &color.sub_color_2()})
        colours += (colours.empty() ? "#" : ", #") +
                   fmt::format("{:02X}{:02X}{:02X}", part->red(), part->green(), part->blue());
    return colours;
}

// A creature taken in from the storage looks as the picture on its card does, the limited one as well.
TEST_F(StorageServiceTest, ANewbornWearsTheColoursOfItsSpeciesPicture)
{
    // The five species join two creatures, seven in all. With the five cages of a new player the
    // fourth of them would be refused.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Creatures>().set_slot_count(10); });
    for (const char* species : {"001-m-000", "002-m-000", "003-m-000", "004-m-000", "005-m-000"}) {
        ::pomlet::GetReceivablePomletListRequestParam kind;
        kind.set_pomlet_id(species);
        const auto waiting = Reply(storage.GetReceivablePomletList(kind));
        ASSERT_FALSE(waiting->list().empty()) << species;
        ::pomlet::ReceivePomletRequestParam receive;
        receive.set_receive_id(waiting->list(0).receive_id());
        EXPECT_EQ(Shown(Reply(storage.ReceivePomlet(receive))->pomlet_info().color()), RigColours(species)) << species;
    }
}

// A species handed out for a limited time is handed out no longer once its time is up: none of it is offered, and
// one fetched while it was is not taken in.
TEST_F(StorageServiceTest, ALimitedSpeciesIsNotHandedOutOnceItsTimeIsUp)
{
    const auto kinds = Reply(storage.GetReceivablePomletKindList({}));
    ASSERT_EQ(kinds->limited_list_size(), 1);
    ::pomlet::GetReceivablePomletListRequestParam kind;
    kind.set_pomlet_id(kinds->limited_list(0).pomlet_id());
    // Fetched while the species is still offered, so that the receive ID used after the deadline
    // is one the server really gave out.
    const auto waiting = Reply(storage.GetReceivablePomletList(kind));
    ASSERT_FALSE(waiting->list().empty());

    // The fortnight is over.
    sandbox.EditPlayer(
        [&](Sandbox::Player player) { player.State<stored::Waiting>().set_limited_until(sandbox.Now()); });
    // The end was set to the present moment, so a species is already over at that moment and not
    // only after it.
    EXPECT_EQ(Reply(storage.GetReceivablePomletKindList({}))->limited_list_size(), 0);
    EXPECT_EQ(RefusalOf(storage.GetReceivablePomletList(kind)), "PomletNotOffered");
    ::pomlet::ReceivePomletRequestParam receive;
    receive.set_receive_id(waiting->list(0).receive_id());
    const int before = sandbox.State<stored::Creatures>().pomlets_size();
    // The time is checked again on taking in: a receive ID fetched earlier doesn't outlast the
    // offer.
    EXPECT_EQ(RefusalOf(storage.ReceivePomlet(receive)), "PomletNotOffered");
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), before);
}

// A creature that ran off to another island keeps its place in the party: a cage can't take it in until it is fetched.
TEST_F(StorageServiceTest, ARunawayStaysInThePartyUntilItIsFetched)
{
    std::string main;
    std::string runaway;
    // A runaway is recorded in two places, the flag on the creature and the stored Runaway with
    // its ID and host, and both are set here to agree. The two IDs are kept for the requests
    // below.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
        main = creatures[0].pomlet_uid();
        creatures[1].set_runaway(true);
        runaway = creatures[1].pomlet_uid();
        player.State<stored::Runaway>().set_pomlet_uid(runaway);
        player.State<stored::Runaway>().set_host_mycode("MIMI0001");
    });
    ::pomlet::UpdatePartyMemberRequestParam withoutIt;
    // The request lists the party as it shall be, so leaving a creature out is what would send it
    // to a cage.
    withoutIt.add_party_member_pomlet_uid_list(main);
    EXPECT_EQ(RefusalOf(storage.UpdatePartyMember(withoutIt)), "PomletRunaway");
    EXPECT_NE(sandbox.State<stored::Creatures>().pomlets(1).member_status(), ::pomlet_enum::IN_STORAGE);

    ::pomlet::UpdatePartyMemberRequestParam reordered;
    // The runaway may change its place, even to the front, as long as it is still listed.
    reordered.add_party_member_pomlet_uid_list(runaway);
    reordered.add_party_member_pomlet_uid_list(main);
    EXPECT_EQ(Reply(storage.UpdatePartyMember(reordered))->pomlet_list_size(), 2);
}

} // namespace
} // namespace Verant::Pomlet
