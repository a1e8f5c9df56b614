#include "fashion/coordination.client.h"
#include "fashion/fashion.client.h"
#include "pomlet/fashion.client.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* Ribbon = "2001-1-001-PF"; // One held, and Maru wears it.
constexpr const char* Crown = "2001-1-002-PF";  // Two held.
constexpr const char* Pompom = "2001-1-003-PF"; // One held.

/// The furnished player's avatar, its two creatures, Maru and Fuwari, and the clothes they may wear.
class FashionServiceTest : public SignedInTest {
protected:
    /// Dresses a creature in the items, numbered in the order given unless the numbers are given too.
    std::string Dress(int creature, const std::vector<const char*>& items, std::vector<int> orders = {})
    {
        ::pomlet::PomletCoordinateParameter request;
        request.set_pomlet_uid(sandbox.State<stored::Creatures>().pomlets(creature).pomlet_uid());
        for (std::size_t index = 0; index < items.size(); ++index) {
            auto& worn = *request.add_wearing_items();
            worn.set_id(items[index]);
            worn.set_order(index < orders.size() ? orders[index] : static_cast<int>(index) + 1);
        }
        return RefusalOf(::pomlet::FashionClient(invoker).UpdateCoordinate(request));
    }

    std::vector<std::string> Worn(int creature)
    {
        std::vector<std::string> ids;
        for (const auto& [id, order] : WornInOrder(creature))
            ids.push_back(id);
        return ids;
    }

    /// The items as stored, with their numbers.
    std::vector<std::pair<std::string, int>> WornInOrder(int creature)
    {
        std::vector<std::pair<std::string, int>> worn;
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& item : creatures.pomlets(creature).wearing_items())
            worn.emplace_back(item.id(), item.order());
        return worn;
    }
};

// Each copy is worn by one creature at a time: a creature wears only the copies held that no other creature wears,
// and others see the creature as it is dressed.
TEST_F(FashionServiceTest, ACreatureWearsOnlyCopiesThatNoOtherWears)
{
    constexpr int Maru = 0;
    constexpr int Fuwari = 1;
    const struct {
        int creature;
        std::vector<const char*> items;
        const char* refusal;
    } cases[] = {
        {Fuwari, {Ribbon}, "FashionNotOwned"},
        {Fuwari, {Crown, Pompom}, "none"},
        {Maru, {Ribbon, Pompom}, "FashionNotOwned"},
        {Maru, {Ribbon, Crown}, "none"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Dress(each.creature, each.items), each.refusal) << each.creature << " " << each.items.size();
    EXPECT_EQ(Worn(Maru), (std::vector<std::string>{Ribbon, Crown}));
    EXPECT_EQ(Worn(Fuwari), (std::vector<std::string>{Crown, Pompom}));
}

// A creature wears each item once, at most eight, and only what a creature wears; the items are kept numbered 1, 2,
// 3... in the order they are worn, whatever numbers the request gave them, so that every reader attaches them alike.
TEST_F(FashionServiceTest, ACreatureWearsEachAccessoryOnceAndItsOrderIsKeptCounted)
{
    constexpr int Maru = 0;
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& inventory = player.State<stored::Inventory>();
        for (auto& item : *inventory.mutable_items())
            item.set_stock(9);
    });
    constexpr const char* Leaf = "2002-1-001-PF"; // Held, and no creature wears it.
    constexpr const char* Food = "3001-1-001-P";  // Held, and no creature item at all.
    EXPECT_EQ(Dress(Maru, {Crown, Crown}), "InvalidParameter") << "one item twice";
    EXPECT_EQ(Dress(Maru, {Crown, Pompom, Leaf, Ribbon, "2001-1-004-PF", "2001-1-005-PF", "2001-1-006-PF",
                           "2001-1-007-PF", "2002-1-002-PF"}),
              "InvalidParameter")
        << "nine items";
    EXPECT_EQ(Dress(Maru, {Food}), "FashionNotOwned") << "what no creature wears";
    EXPECT_EQ(Dress(Maru, {Crown, Pompom, Leaf}, {7, 2, 4}), "none");
    EXPECT_EQ(WornInOrder(Maru), (std::vector<std::pair<std::string, int>>{{Crown, 3}, {Pompom, 1}, {Leaf, 2}}));

    ::pomlet::PomletRemoveItemParameter removal;
    removal.add_pomlet_uid_list(sandbox.State<stored::Creatures>().pomlets(Maru).pomlet_uid());
    removal.set_item_id(Pompom);
    EXPECT_EQ(RefusalOf(::pomlet::FashionClient(invoker).RemoveItem(removal)), "none");
    EXPECT_EQ(WornInOrder(Maru), (std::vector<std::pair<std::string, int>>{{Crown, 2}, {Leaf, 1}}))
        << "what is left of the list is counted again";
}

// The avatar wears each piece as often as it is held, a hair set's parts once for each set: an outfit that names a
// held accessory twice is refused, as one that names a piece not held is.
TEST_F(FashionServiceTest, TheAvatarWearsEachPieceNoMoreOftenThanItIsHeld)
{
    ::fashion::FashionClient fashion(invoker);
    const ::fashion::Coordinate outfit = Reply(fashion.GetCoordinate({}))->hom();
    const auto dress = [&](const std::function<void(::fashion::Wearing&)>& change) {
        ::fashion::CoordinateParameter request;
        *request.mutable_hom_coordinate() = outfit;
        change(*request.mutable_hom_coordinate()->mutable_wearing());
        return RefusalOf(fashion.UpdateCoordinate(request));
    };
    EXPECT_EQ(dress([](::fashion::Wearing&) {}), "none");
    EXPECT_EQ(dress([](::fashion::Wearing& wearing) { *wearing.add_accessories() = wearing.accessories(0); }),
              "FashionNotOwned");
    EXPECT_EQ(dress([](::fashion::Wearing& wearing) { wearing.mutable_front_hair()->set_id("1001-1-011-F"); }), "none")
        << "a part of the fluffy bob, which is held";
    EXPECT_EQ(dress([](::fashion::Wearing& wearing) {
                  wearing.mutable_front_hair()->set_id("1001-1-011-F");
                  wearing.add_hair_accessories()->set_id("1001-1-011-F");
              }),
              "FashionNotOwned");
}

// What others are sent is dressed as the game dresses: each item in the place it is worn, a whole face, a one-piece
// alone, and no more layered pieces than a list holds. An outfit that breaks one of those is refused as a whole.
TEST_F(FashionServiceTest, AnOutfitIsDressedAsTheGameDressesOrRefused)
{
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& inventory = player.State<stored::Inventory>();
        for (auto& item : *inventory.mutable_items())
            item.set_stock(9);
        auto& undershirt = *inventory.add_items();
        undershirt.set_id("1001-1-022-F");
        undershirt.set_stock(9);
    });
    ::fashion::FashionClient fashion(invoker);
    const ::fashion::Coordinate outfit = Reply(fashion.GetCoordinate({}))->hom();
    const auto times = [](auto* list, const char* id, int count) {
        for (int each = 0; each < count; ++each)
            list->Add()->set_id(id);
    };
    const struct {
        const char* what;
        std::function<void(::fashion::Wearing&)> change;
        const char* refusal;
    } cases[] = {
        {"as it is", [](::fashion::Wearing&) {}, "none"},
        {"shoes as tops", [](::fashion::Wearing& w) { w.mutable_tops()->set_id("0-0-004-F"); }, "InvalidParameter"},
        {"a hat in the inners", [](::fashion::Wearing& w) { w.add_inners()->set_id("1001-1-030-F"); },
         "InvalidParameter"},
        {"an eye as the nose", [](::fashion::Wearing& w) { w.mutable_nose()->set_id("0-1-002-F"); },
         "InvalidParameter"},
        {"no mouth", [](::fashion::Wearing& w) { w.mutable_mouth()->clear_id(); }, "InvalidParameter"},
        {"no tops", [](::fashion::Wearing& w) { w.mutable_tops()->clear_id(); }, "none"},
        {"three inners", [&](::fashion::Wearing& w) { times(w.mutable_inners(), "1001-1-022-F", 3); }, "none"},
        {"four inners", [&](::fashion::Wearing& w) { times(w.mutable_inners(), "1001-1-022-F", 4); },
         "InvalidParameter"},
        {"four hairpins", [&](::fashion::Wearing& w) { times(w.mutable_hair_accessories(), "1001-1-031-F", 4); },
         "InvalidParameter"},
        {"eight accessories",
         [&](::fashion::Wearing& w) {
             w.clear_accessories();
             times(w.mutable_accessories(), "1001-1-032-F", 8);
         },
         "none"},
        {"nine accessories",
         [&](::fashion::Wearing& w) {
             w.clear_accessories();
             times(w.mutable_accessories(), "1001-1-032-F", 8);
             w.add_accessories()->set_id("1001-1-033-F");
         },
         "InvalidParameter"},
        {"a one-piece over tops", [](::fashion::Wearing& w) { w.mutable_onepiece()->set_id("1001-1-020-F"); },
         "InvalidParameter"},
        {"a one-piece alone",
         [](::fashion::Wearing& w) {
             w.mutable_onepiece()->set_id("1001-1-020-F");
             w.mutable_tops()->clear_id();
             w.mutable_bottoms()->clear_id();
         },
         "none"},
    };
    for (const auto& each : cases) {
        ::fashion::CoordinateParameter request;
        *request.mutable_hom_coordinate() = outfit;
        each.change(*request.mutable_hom_coordinate()->mutable_wearing());
        EXPECT_EQ(RefusalOf(fashion.UpdateCoordinate(request)), each.refusal) << each.what;
    }
    EXPECT_EQ(Reply(fashion.GetCoordinate({}))->hom().wearing().onepiece().id(), "1001-1-020-F")
        << "the last outfit taken";
}

// Opening the avatar's dressing, which reads the outfit book with the new marks to be cleared, takes the marks off the
// clothes and leaves those of island goods and creature clothes; reading the book otherwise leaves every mark.
TEST_F(FashionServiceTest, OpeningTheDressingTakesTheNewMarksOffTheClothesAlone)
{
    const std::vector<std::string> marked = {"1001-1-020-F", "3001-1-001-P", Crown};
    sandbox.EditPlayer([&](Sandbox::Player player) {
        for (const std::string& id : marked)
            player.State<stored::Inventory>().add_new_item_ids(id);
    });
    const auto newMarks = [&] {
        const auto ids = sandbox.State<stored::Inventory>().new_item_ids();
        return std::vector<std::string>(ids.begin(), ids.end());
    };
    ::fashion::GetCoordiBookListParam request;
    request.mutable_page_param()->set_limit(1000);
    ::fashion::CoordinationClient book(invoker);
    EXPECT_EQ(RefusalOf(book.GetCoordiBookList(request)), "none");
    EXPECT_EQ(newMarks(), marked);
    request.set_need_reset_new_items(true);
    EXPECT_EQ(RefusalOf(book.GetCoordiBookList(request)), "none");
    EXPECT_EQ(newMarks(), (std::vector<std::string>{"3001-1-001-P", Crown}));
}

// The face settings run from -1 to 1, as the player's own game sends them; any other value, or none that is a number,
// is refused, and what others are sent stays the outfit stored before.
TEST_F(FashionServiceTest, AnOutfitsFaceSettingsOutsideTheirRangeAreRefused)
{
    ::fashion::FashionClient fashion(invoker);
    const ::fashion::Coordinate outfit = Reply(fashion.GetCoordinate({}))->hom();
    constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinite = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* refusal;
    } cases[] = {
        {1, "none"},
        {-1, "none"},
        {0.25F, "none"},
        {1.001F, "InvalidParameter"},
        {-3, "InvalidParameter"},
        {NotANumber, "InvalidParameter"},
        {Infinite, "InvalidParameter"},
        {-Infinite, "InvalidParameter"},
    };
    const std::vector<std::function<void(::fashion::FaceAdjustInfo&, float)>> settings = {
        [](::fashion::FaceAdjustInfo& face, float value) { face.mutable_eye()->set_scale(value); },
        [](::fashion::FaceAdjustInfo& face, float value) { face.mutable_eye_brow()->set_position_x(value); },
        [](::fashion::FaceAdjustInfo& face, float value) { face.mutable_cheek()->set_position_y(value); },
    };
    for (const auto& each : cases) {
        for (std::size_t setting = 0; setting < settings.size(); ++setting) {
            ::fashion::CoordinateParameter request;
            *request.mutable_hom_coordinate() = outfit;
            settings[setting](*request.mutable_hom_coordinate()->mutable_face_adjust(), each.value);
            EXPECT_EQ(RefusalOf(fashion.UpdateCoordinate(request)), each.refusal) << each.value << " " << setting;
            ::fashion::SaveCoordinationParam saved;
            *saved.mutable_coordinate() = request.hom_coordinate();
            EXPECT_EQ(RefusalOf(::fashion::CoordinationClient(invoker).SaveCoordination(saved)), each.refusal)
                << "the outfit book, " << each.value << " " << setting;
        }
    }
    const ::fashion::FaceAdjustInfo stored = Reply(fashion.GetCoordinate({}))->hom().face_adjust();
    EXPECT_EQ(stored.cheek().position_y(), 0.25F) << "the last outfit taken";
    EXPECT_EQ(stored.eye().scale(), outfit.face_adjust().eye().scale());
}

} // namespace
} // namespace Verant::Pomlet
