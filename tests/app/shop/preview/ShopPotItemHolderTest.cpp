/*
 * Exercises the shop's island preview, where trying on an item places, replaces, removes or
 * refuses it, and where background, music and little creatures follow what is placed. The fixture
 * writes item rows and small XML templates in memory, fills the master data with them and
 * instantiates a scene that contains the holder. A test lays out an island with CreateAsync, sends
 * single items through Try, and reads the outcome from Placed, the recorded sounds and the undo
 * count. Art passes through a waiter that can hold an id back, which lets a test clear the stage
 * while an island is still loading.
 */
#include "support/EngineTest.h"
#include "support/game/RecordingSound.h"

#include "app/core/TimeUtility.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/sound/SoundGroup.h"
#include "engine/assets/FolderSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Error.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Shared.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <google/protobuf/text_format.h>

#include <set>

namespace Verant::Pomlet {

namespace {

using enum ::item_type_enum::ItemType;

constexpr const char* Tree = "3000-1-001-P";
constexpr const char* OtherTree = "3000-1-002-P";
constexpr const char* MissingTree = "3000-1-009-P"; // Its art is missing: it never stands.
constexpr const char* Music = "3100-1-001-P";
constexpr const char* SoundMusic = "3101-1-001-P";
constexpr const char* Sky = "3102-1-001-P";
constexpr const char* Rose = "3103-1-001-P";
constexpr const char* Ladybird = "3001-1-140-P";
constexpr const char* Banana = "3002-1-140-P";

// The index is not padded, so it has to be a single digit to keep the id's form: 4 gives
// 3104-1-004-P.
std::string Ambient(int index)
{
    return Format("3104-1-00{0}-P", index);
}

std::string Decoration(int index)
{
    return Format("3105-1-00{0}-P", index);
}

/// Island items from memory, each held back while the test keeps it gated.
class GatedWaiter final : public PotItemWaiter {
public:
    explicit GatedWaiter(Ref<MemorySource> source) : source(std::move(source)) {}

    // Takes the id by value because the coroutine may stay suspended long after the caller's
    // argument is gone. An id without an entry in the source, such as MissingTree, yields no
    // template.
    Task<Ref<Engine::Template>> LoadAsync(std::string itemId) override
    {
        // The condition looks into the set anew whenever it is checked, so erasing an id or
        // clearing the set releases loads that are already waiting.
        co_await WaitUntil(this, [this, itemId] { return !gated.contains(itemId); });
        co_return source->TryLoad<Engine::Template>(itemId);
    }

    Ref<MemorySource> source;
    // Ids whose loading is held back. While it is empty, loads go straight through.
    std::set<std::string> gated;
};

class ShopPotItemHolderTest : public Engine::EngineTest {
protected:
    ShopPotItemHolderTest()
    {
        TimeUtility::UpdateServerTime(Engine::Time::UnixMilliseconds());
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        const std::vector<std::pair<std::string, ::item_type_enum::ItemType>> items = {{Tree, TREE},
                                                                                       {OtherTree, TREE},
                                                                                       {MissingTree, TREE},
                                                                                       {Music, ISLAND_BGM},
                                                                                       {Sky, BACKGROUND_COLOR},
                                                                                       {SoundMusic, ISLAND_SOUND_BGM},
                                                                                       {Rose, BACKGROUND_COLOR}};
        // The item table grows as protobuf text and is parsed in one go further down. Doubled
        // braces in the format strings come out as single ones.
        std::string rows = R"(checksum: "1")";
        const auto add = [&](const std::string& id, ::item_type_enum::ItemType type, const std::string& xml) {
            rows += Format(R"( item_list {{ id: "{0}" category: island type: {1} }})", id,
                           ::item_type_enum::ItemType_Name(type));
            // MissingTree still gets its row, so the master data knows it, but its art cannot be
            // loaded.
            if (id != MissingTree)
                source->Add(id + ".xml", xml);
        };
        for (const auto& [id, type] : items)
            add(id, type, "<Node><SpriteRenderer/></Node>");
        // The loop above has already added a plain sprite under these two paths; the colours that
        // the background test expects come from this second entry.
        source->Add(std::string(Sky) + ".xml", R"(<IslandBackgroundColor color="#8FC8F0"/>)");
        source->Add(std::string(Rose) + ".xml", R"(<IslandBackgroundColor color="#F0B8C8"/>)");
        // Ramble items get a row but no template in memory, because what they bring to the island
        // is a creature.
        for (const char* rambler : {Ladybird, Banana})
            rows += Format(R"( item_list {{ id: "{0}" category: island type: ISLAND_RAMBLE }})", rambler);
        // Four of each is enough to go past both limits, three ambient sounds and two decorations.
        for (int index = 1; index <= 4; ++index) {
            add(Ambient(index), ISLAND_SOUND_ENVIRONMENT, "<Node/>");
            add(Decoration(index), FRONT_L, "<Node><SpriteRenderer/></Node>");
        }
        const auto reply = MakeShared<::master::ClientItemMstReply>();
        google::protobuf::TextFormat::ParseFromString(rows, reply.Get());
        master->Item().UpdateMaster(reply);

        // The holder finds its camera through the id in sceneCamera, so the two ids in this
        // template have to match.
        root = LoadTemplate(R"(<Node>
  <Camera id="potCamera" size="10" position="0 -3 -5"/>
  <ShopPotItemHolder id="holder" sceneCamera="#potCamera"/>
</Node>)")
                   ->Instantiate();
        holder = root->Find("holder")->Get<ShopPotItemHolder>();
        // The callback counts the holder's requests for the shop's own tune, and the recording
        // sound keeps what is played and stopped, so the tests can check music without hearing it.
        holder->Setup(*master, waiter, sound, {}, 120, {this, [this] { ++shopBgm; }},
                      RambleMiniPomletField::LookupIn(RambleMiniPomletField::LoadTable()));
        holder->SetDelegate({this, [this](bool enabled) { undoEnabled = enabled; }});
        holder->SetFooterHeight(footer);
        holder->SetActive();
    }

    // Turns pairs of position and item id into a layout in the same order. A position may occur
    // more than once, as it does for decorations and ambient sounds.
    static ShopPotItemHolder::Layout Layout(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        ShopPotItemHolder::Layout layout;
        for (const auto& [position, id] : entries) {
            auto& entry = layout.emplace_back();
            entry.set_position(position);
            entry.set_item_id(id);
        }
        return layout;
    }

    // Gives the refusal's text, or an empty string if there was none. Empty does not prove that
    // the item now stands: MissingTree gives it too. With replace set, the first placed of a full
    // kind gives way instead of the new item being refused.
    std::string Try(const std::string& id, bool replace = false)
    {
        return Await(holder->UpdateItem(master->Item().GetOrDefault(id), replace));
    }

    // Keeps the layouter's order, which the tests compare exactly. An item that replaces another
    // goes to the end of the list and does not take over the old one's place.
    std::vector<std::string> Placed() const
    {
        std::vector<std::string> ids;
        for (const auto& entry : holder->Layouter()->CurrentEquipItems())
            ids.push_back(entry.item_id());
        return ids;
    }

    // Shared with the waiter, so the templates that the constructor adds here are the ones it
    // loads. It must stay declared before waiter, which is built from it.
    Ref<MemorySource> source = Make<MemorySource>();
    Ref<GatedWaiter> waiter = Make<GatedWaiter>(source);
    // Has no network handler behind it; its item rows come from the constructor.
    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
    // Sound and footer are declared before root and holder, so they are still alive when the
    // fixture lets go of the scene: members are destroyed in reverse order.
    RecordingSound sound;
    ReactiveProperty<float> footer{300.0f};
    Ref<Node> root;
    Ref<ShopPotItemHolder> holder;
    int shopBgm = 0;
    bool undoEnabled = false;
};

} // namespace

// A refused try-on leaves the island and the undo history as they were.
TEST_F(ShopPotItemHolderTest, LimitsRefuseWithTheirMessageUnlessTheFirstPlacedGivesWay)
{
    LocalizeManager::Instance().Initialize();
    // Fills both limits exactly, two decorations and three ambient sounds, so one more of either
    // kind has to be refused.
    Await(holder->CreateAsync(Layout({{"TREE", Tree},
                                      {"FRONT_L", Decoration(1)},
                                      {"FRONT_L", Decoration(2)},
                                      {"ISLAND_SOUND_ENVIRONMENT", Ambient(1)},
                                      {"ISLAND_SOUND_ENVIRONMENT", Ambient(2)},
                                      {"ISLAND_SOUND_ENVIRONMENT", Ambient(3)}}),
                              "Gacha"));
    const std::vector<std::string> before = Placed();

    EXPECT_EQ(Try(Decoration(3)), "装着できるアイテムは2つまでです");
    EXPECT_EQ(Try(Ambient(4)), "装着できるアイテムは3つまでです");
    // Trying on an item that is already placed asks for its removal, which is refused for a tree.
    EXPECT_EQ(Try(Tree), "ツリーは外せません");
    EXPECT_EQ(Placed(), before);
    EXPECT_EQ(holder->UndoCountNotice().Value(), 0);

    // Of the ambient sounds 1, 2 and 3 the first gives way and the new one joins at the end, which
    // leaves 2, 3 and 4. The swap counts as one step to undo.
    EXPECT_EQ(Try(Ambient(4), true), "");
    EXPECT_FALSE(holder->IsEquipped(Ambient(1)));
    EXPECT_TRUE(holder->IsEquipped(Ambient(4)));
    EXPECT_EQ(sound.ambient, (std::vector<std::string>{Ambient(2), Ambient(3), Ambient(4)}));
    EXPECT_EQ(holder->UndoCountNotice().Value(), 1);
}

TEST_F(ShopPotItemHolderTest, ASingleItemReplacesItsKindOnlyOnceItStands)
{
    Await(holder->CreateAsync(Layout({{"TREE", Tree}, {"ISLAND_SOUND_BGM", SoundMusic}}), "Gacha"));
    EXPECT_EQ(sound.islandBgm, SoundMusic);

    // The two kinds of music take each other's place.
    EXPECT_EQ(Try(Music), "");
    EXPECT_TRUE(holder->IsEquipped(Music));
    EXPECT_FALSE(holder->IsEquipped(SoundMusic));
    EXPECT_EQ(sound.islandBgm, Music);

    // The list was Tree, Music. The old tree leaves and the new one is appended, so Music now
    // comes first.
    EXPECT_EQ(Try(OtherTree), "");
    EXPECT_EQ(Placed(), (std::vector<std::string>{Music, OtherTree}));
    // A tree that cannot be shown leaves the one standing, and nothing to undo.
    EXPECT_EQ(Try(MissingTree), "");
    EXPECT_EQ(Placed(), (std::vector<std::string>{Music, OtherTree}));
    // Music and OtherTree made one step each; the tree without art added none.
    EXPECT_EQ(holder->UndoCountNotice().Value(), 2);

    // Undo brings back the stored layout together with its order, so the tree is in front again.
    Await(holder->UndoEquips());
    EXPECT_EQ(Placed(), (std::vector<std::string>{Tree, Music}));
}

TEST_F(ShopPotItemHolderTest, TheHistoryKeepsTenLayoutsAndUndoTellsWhenItRunsOut)
{
    Await(holder->CreateAsync(Layout({{"TREE", Tree}}), "Gacha"));
    EXPECT_FALSE(undoEnabled);
    // Even turns try OtherTree and odd ones Tree, so the tree changes every time and no turn asks
    // to remove the one standing. Eleven changes would store eleven layouts; the limit of ten
    // pushes out the first, which held Tree.
    for (int index = 0; index < 11; ++index)
        EXPECT_EQ(Try(index % 2 ? Tree : OtherTree), "");
    EXPECT_EQ(holder->UndoCountNotice().Value(), 10);
    EXPECT_TRUE(undoEnabled);

    for (int index = 0; index < 10; ++index)
        Await(holder->UndoEquips());
    // The oldest layout kept is the one after the first try-on.
    EXPECT_EQ(Placed(), std::vector<std::string>{OtherTree});
    EXPECT_FALSE(undoEnabled);
    // Undo with an empty history leaves the island as it is.
    Await(holder->UndoEquips());
    EXPECT_EQ(Placed(), std::vector<std::string>{OtherTree});
}

TEST_F(ShopPotItemHolderTest, TheBackgroundAndTheMusicFollowTheItemsPlaced)
{
    const Ref<Camera> camera = holder->TargetCamera();
    Await(holder->CreateAsync(Layout({{"TREE", Tree}}), "Gacha"));
    EXPECT_EQ(shopBgm, 1);
    EXPECT_EQ(holder->DefaultBgColor(), Color::White());

    // Sky and Rose are of one kind, so Rose takes Sky's place and a single undo brings Sky back.
    // Undoing that as well leaves no colour item, and the colour falls back to white.
    EXPECT_EQ(Try(Sky), "");
    EXPECT_EQ(camera->BackgroundColor(), Color::FromRgb(0x8FC8F0));
    EXPECT_EQ(Try(Rose), "");
    EXPECT_EQ(holder->DefaultBgColor(), Color::FromRgb(0xF0B8C8));
    Await(holder->UndoEquips());
    EXPECT_EQ(camera->BackgroundColor(), Color::FromRgb(0x8FC8F0));
    Await(holder->UndoEquips());
    EXPECT_EQ(holder->DefaultBgColor(), Color::White());

    // Only ambient sounds: no music under them.
    const int shopTunes = shopBgm;
    // The count is compared with a snapshot and not with a fixed number, because the steps before
    // this may have asked for the shop's tune as well.
    EXPECT_EQ(Try(Ambient(1)), "");
    // An assertion that ends the test, since back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(sound.stopped.empty());
    EXPECT_EQ(sound.stopped.back(), SoundGroup::Bgm);
    EXPECT_EQ(sound.ambient, std::vector<std::string>{Ambient(1)});
    EXPECT_EQ(shopBgm, shopTunes);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The stage outlives the theme that asked for an island: one that arrives after the stage was cleared goes too.
TEST_F(ShopPotItemHolderTest, AnIslandFinishedAfterTheStageWasClearedIsTakenAway)
{
    waiter->gated = {OtherTree};
    // Kept as a task and not awaited here: it cannot finish while its tree is held back. The
    // decoration is not held back, so the clearing has to cover a half-loaded island.
    const Task<> late = holder->CreateAsync(Layout({{"TREE", OtherTree}, {"FRONT_L", Decoration(1)}}), "Gacha");
    Step(3);
    holder->Clear();
    waiter->gated.clear();
    Await(late);
    // Both the list of items and the objects on the stage are checked, since either could be left
    // behind alone.
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(holder->Layouter()->FixedObjects().empty());

    // One asked for after the clearing is left standing.
    waiter->gated = {OtherTree};
    const Task<> older = holder->CreateAsync(Layout({{"TREE", OtherTree}}), "Gacha");
    Step(3);
    holder->Clear();
    waiter->gated.clear();
    // The newer island is awaited first and the older one after it, so both have ended before the
    // check. The older one must neither replace the newer nor take it away with itself.
    Await(holder->CreateAsync(Layout({{"TREE", Tree}}), "Gacha"));
    Await(older);
    EXPECT_TRUE(holder->IsEquipped(Tree));
}

// Each ramble item brings its creature into the lowest free slot, which starts from a cell of its own and draws a step
// in front of what stands on its cell.
TEST_F(ShopPotItemHolderTest, TheLittleCreaturesKeepTheirSlotsWhileTheirItemsComeAndGo)
{
    RambleMiniPomletCreator::SetManager(Make<BuiltBundleAssets>());
    // The manager is static and would outlast this test. The guard also runs when an ASSERT
    // returns early.
    const ScopeGuard forget([] { RambleMiniPomletCreator::SetManager(nullptr); });
    Await(holder->CreateAsync(Layout({{"TREE", Tree}, {"ISLAND_RAMBLE", Ladybird}}), "Gacha"));
    // Asks the holder again at every use, so the checks see the slot as it is now and not a
    // creature from before a change.
    const auto slot = [&](int index) { return holder->RambleMiniPomlets()[index]; };
    ASSERT_TRUE(slot(0));
    EXPECT_EQ(slot(0)->GetCellPosition().x, 30);
    EXPECT_EQ(slot(0)->GetCellPosition().y, 40);
    EXPECT_EQ(slot(0)->OrderInLayerOffset(), 1);

    EXPECT_EQ(Try(Banana), "");
    ASSERT_TRUE(slot(1));
    EXPECT_EQ(slot(1)->RambleItemId(), Banana);
    // Ladybird is already placed, so this takes it off. Slot 0 becomes free while Banana stays in
    // slot 1; nothing moves up.
    EXPECT_EQ(Try(Ladybird), "");
    EXPECT_FALSE(slot(0));
    EXPECT_EQ(slot(1)->RambleItemId(), Banana);
    // Slot 0 is the lowest free one again, so Ladybird returns there and does not go behind
    // Banana.
    EXPECT_EQ(Try(Ladybird), "");
    ASSERT_TRUE(slot(0));
    EXPECT_EQ(slot(0)->RambleItemId(), Ladybird);
    EXPECT_EQ(slot(0)->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);

    holder->Clear();
    EXPECT_FALSE(slot(0));
    EXPECT_FALSE(slot(1));
}

} // namespace Verant::Pomlet
