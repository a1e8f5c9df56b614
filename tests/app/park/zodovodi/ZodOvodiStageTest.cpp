#include "support/Holdings.h"
#include "support/UiTest.h"
#include "support/game/RecordingSound.h"
#include "support/game/StageAppHandlers.h"

#include "app/assets/AssetHandler.h"
#include "app/care/CareHandler.h"
#include "app/care/Verera.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotObject.h"
#include "app/park/ParkDefines.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/player/ParkTaskProcessor.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionTask.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/AreaStateZodOvodiActions.h"
#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"
#include "app/park/zodovodi/action/GiftBox.h"
#include "app/park/zodovodi/action/GiftZodOvodiAction.h"
#include "app/park/zodovodi/action/WordsBombZodOvodiAction.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/Subscription.h"
#include "engine/net/Url.h"
#include "engine/render/Camera.h"
#include "engine/render/Sortable.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"

#include <algorithm>
#include <sstream>

namespace Verant::Pomlet::Park {
namespace {

using Direction = AvatarDef::Direction;

/// The lines of a census' growth but those of callbacks and their listeners.
std::string WithoutCallbacks(const std::string& growth)
{
    std::string kept;
    std::istringstream lines(growth);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("Engine::Callback") && !line.starts_with("Engine::Observer") &&
            !line.starts_with("Engine::Signal"))
            kept += line + "\n";
    }
    return kept;
}

/// How many nodes the scene holds from `root` down, the root with them.
int NodesUnder(const Node& root)
{
    int count = 1;
    for (const Ref<Node>& child : root.Children())
        count += NodesUnder(*child);
    return count;
}

/// The lines of a census' growth that name a trick's class.
std::string TricksAmong(const std::string& growth)
{
    std::string kept;
    std::istringstream lines(growth);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("ZodOvodi") != std::string::npos)
            kept += line + "\n";
    }
    return kept;
}

/// Two players of a park room on a field of the packed bundles, and a room that lends the tricks what a park room
/// would. Each trick is made from its shipped template and its downloadable effects, played and disposed as the
/// room's handler does.
class ZodOvodiStageTest : public UiTest {
protected:
    ZodOvodiStageTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        assets =
            Make<AssetHandler>(FileUrl((Resources::BuildFolder() / "remote").string()), std::vector<std::string>{});
        ZizIviriza::SetManager(*assets);
        PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr);
        island->SetLocalPosition({0, -6, 0});
        const auto camera = cameraNode->Add<Camera>();
        camera->SetMain(true);
        camera->SetSize(7.5f);
        camera->SetPlanes(-1, 11);
        camera->SetBackgroundColor(Color::FromRgb(0xCFE8C0));
        ZodOvodiActionEffectComponent::SetPlaySeAction(
            {this, [this](const std::string& name) { sounds.push_back(name); }});
    }

    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(Await(assets->LoadManifestAsync()));
        visitEffect = Make<IslandVisitEffect>();
        Await(visitEffect->InitAsync());
        caster = MakePlayer("KUMO0003", true, {26, 30, 0}, {29, 31, 0});
        friendPlayer = MakePlayer("MIMI0001", false, {33, 27, 0}, {35, 29, 0});
        const Vec3 pair = caster->Diz()->GetNode().WorldPosition();
        cameraNode->SetWorldPosition({pair.x + 2, pair.y + 2.5, -5});
        holder = LoadTemplate(R"(<ZodOvodiActionHolder><zodOvodiActions zodOvodiId="trick-sleep-effect" command=""
            zodOvodiAction="Park/ZodOvodi/SleepEffect"/></ZodOvodiActionHolder>)")
                     ->Instantiate()
                     ->Get<ZodOvodiActionHolder>();
        room = MakeRoom();
        areaObjects = Make<ParkAreaStateObjectHandler>(
            *appHandlers, nullptr,
            Callback<Ref<ChatRoomHandler>()>{this,
                                             [this] {
                                                 ++pickUpAsks;
                                                 return Ref<ChatRoomHandler>();
                                             }},
            nullptr, Callback<Ref<GlobalHeader>()>{}, RoomData{}, Rect{}, cameraNode->Get<Camera>());
        room->areaStateObjectHandler = areaObjects;
    }

    void TearDown() override
    {
        spotQueue->Dispose();
        areaObjects->RemoveAll();
        for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
            if (player)
                player->Dispose();
        }
        Advance(0.5);
        PomletCreator::Clear();
        PomletCreator::SetManager(nullptr, nullptr);
        ZizIviriza::Clear();
        assets->Dispose();
        UiTest::TearDown();
    }

    Ref<ParkPlayer> MakePlayer(const std::string& mycode, bool self, CellPosition homCell, CellPosition pomletCell)
    {
        ParkPlayerServices services;
        services.sceneTransform = island;
        services.isReadyScene = {this, [] { return true; }};
        services.playExcreteVerera = {
            this,
            [this](IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toilet, float scale, const Ref<Node>& placeHolder,
                   Callback<> onPomletAnimationFinished, Callback<void(Ref<Verera>)> onExcreteDd,
                   Callback<> onVereraAnimationFinished, const Ref<Node>& pileParent) {
                ++excretions;
                if (excretionsDropNothing) {
                    onPomletAnimationFinished();
                    return;
                }
                care->PlayExcreteVerera(pomlet, toilet, scale, placeHolder, std::move(onPomletAnimationFinished),
                                        std::move(onExcreteDd), std::move(onVereraAnimationFinished), pileParent);
            }};
        const Ref<ParkPlayer> player = Make<ParkPlayer>(self, mycode, false, std::move(services));
        IslandHom::CreateParameter hom;
        hom.name = mycode;
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        IslandPomlet::CreateParameter pomlet;
        pomlet.pomletUid = mycode + "-pomlet";
        pomlet.pomletId = "001-m-000";
        pomlet.self = self;
        pomlet.satiation = 80;
        Await(player->SetupCreature(pomlet, hom, ParkDefines::CreatureScale, visitEffect, nullptr, map, {}));
        player->SetInitialProperties({homCell, Direction::RIGHT_DOWN,
                                      ParkPlayerCreatureProperties::ScaleStatusType::Default, pomletCell,
                                      Direction::LEFT_DOWN, ParkPlayerCreatureProperties::ScaleStatusType::Default});
        StepUntil([&] { return player->Ready(); }, 5);
        // Figures that stand still leave the counts to the tricks.
        player->StopHomAgent();
        player->StopPomletAgent();
        return player;
    }

    /// Stops the figures' own goings-on, which some tricks start again, so that the counts are the tricks' alone.
    void StandStill()
    {
        for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
            player->StopHomAgent();
            player->StopPomletAgent();
            player->Pomlet()->PlayAnimation(PomletAnimationType::Idle, true, {});
        }
        Advance(2);
    }

    static ::fashion::Coordinate BasicOutfit()
    {
        ::fashion::Coordinate coordinate;
        auto& wearing = *coordinate.mutable_wearing();
        int order = 1;
        for (auto [slot, id] : {std::pair{wearing.mutable_shape(), "0-1-001-F"},
                                {wearing.mutable_eye(), "0-1-002-F"},
                                {wearing.mutable_mouth(), "0-1-005-F"},
                                {wearing.mutable_shoes(), "0-0-004-F"}}) {
            slot->set_id(id);
            slot->set_order(order++);
        }
        return coordinate;
    }

    Ref<ZodOvodiActionRoom> MakeRoom()
    {
        const Ref<ZodOvodiActionRoom> made = Make<ZodOvodiActionRoom>();
        made->sceneTransform = island;
        made->mainCamera = cameraNode->Get<Camera>();
        made->ownMycode = caster->MyCode();
        made->creatureScale = ParkDefines::CreatureScale;
        made->holder = holder;
        made->getPlayer = {this, [this](const std::string& mycode) { return PlayerOf(mycode); }};
        made->getAllPlayers = {this, [this] { return std::vector<Ref<ParkPlayer>>{caster, friendPlayer}; }};
        made->getDefaultDurationSeconds = {this, [](const std::string&) { return 10; }};
        made->countRunningZodOvodiActions = {
            this, [this](const std::string& zodOvodiId) {
                return static_cast<int>(std::ranges::count_if(running, [&](const Ref<ZodOvodiAction>& action) {
                    return action->Parameters().ZodOvodiIdOrEmpty() == zodOvodiId;
                }));
            }};
        made->getRunningZodOvodiActions = {this, [this](const std::string& mycode) {
                                               std::vector<Ref<ZodOvodiAction>> found;
                                               for (const auto& action : running) {
                                                   if (action->ActivatorMycode() == mycode)
                                                       found.push_back(action);
                                               }
                                               return found;
                                           }};
        made->createZodOvodiAction = {this, [this](ZodOvodiActionParameters parameters, bool alreadyActivated) {
                                          return Prepare(std::move(parameters), alreadyActivated);
                                      }};
        return made;
    }

    Ref<ParkPlayer> PlayerOf(const std::string& mycode) const
    {
        for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
            if (player && player->MyCode() == mycode)
                return player;
        }
        return nullptr;
    }

    /// A copy of the trick template at `path`, prepared for the room as its handler prepares one; none when the
    /// kind turns it down.
    Task<Ref<ZodOvodiAction>> Prepare(ZodOvodiActionParameters parameters, bool alreadyActivated)
    {
        // The trick ids of the stage are the kinds' names, but for the sleep's effect, which the sleep names.
        const std::string id = parameters.ZodOvodiIdOrEmpty();
        const std::string path = "Park/ZodOvodi/" + (id == SleepEffectId ? std::string("SleepEffect") : id);
        const Ref<Template> trickTemplate = Resources::Load<Template>(path);
        const Ref<ZodOvodiAction> copy = trickTemplate->Instantiate(island)->Get<ZodOvodiAction>();
        // The caster is looked up before the parameters are handed on, since an argument may be moved from first.
        const Ref<ParkPlayer> activator = PlayerOf(parameters.ActivatorMycode());
        copy->SetCommonParameters(
            activator, std::move(parameters),
            {this, [this](std::string name, bool) { sounds.push_back(std::move(name)); }}, {},
            {this, [](const std::string&) { return false; }}, alreadyActivated,
            {this, [this](const ZodOvodiReactionParameters& reaction) { reactions.push_back(reaction); }}, assets,
            caster->MyCode(), ParkDefines::CreatureScale);
        if (!co_await copy->Setup(room)) {
            copy->Dispose();
            co_return nullptr;
        }
        copy->OnActivate.Connect(this, [this](ZodOvodiAction& started) { running.emplace_back(&started); });
        copy->OnInactivate.Connect(this, [this](ZodOvodiAction& ended) {
            std::erase_if(running, [&](const Ref<ZodOvodiAction>& action) { return action.Get() == &ended; });
        });
        co_return copy;
    }

    /// Casts a trick as its caster's queue would run it.
    void Cast(ZodOvodiActionParameters parameters)
    {
        const Ref<ParkPlayer> player = PlayerOf(parameters.ActivatorMycode());
        player->AddZodOvodiActionTask(Make<ZodOvodiActionTask>(Prepare(std::move(parameters), false)));
    }

    /// Plays a trick as the room replays its state when the player comes in: on the room's queue, cast by someone who
    /// may have left, and seen before by this client when `alreadyActivated`.
    void Replay(ZodOvodiActionParameters parameters, bool alreadyActivated)
    {
        spotQueue->AddTask(Make<ZodOvodiActionTask>(Prepare(std::move(parameters), alreadyActivated)));
    }

    /// A key to the caster's secret room, as the server relays it with the entry and the room that it names.
    ZodOvodiActionParameters KeyAt(CellPosition cell, const std::string& entryId) const
    {
        ZodOvodiActionParameters key = ZodOvodiActionParameters::CreateForKey(
            "Key", caster->MyCode(), "", caster->Pomlet()->PomletUid(), cell, std::string(SecretArea), "くも");
        key.AdditionalParameters().SetRoomId(std::string(SecretRoom));
        key.AdditionalParameters().SetEntryId(entryId);
        return key;
    }

    /// A pile of verera cast by `mycode`, with the entry that the server gave it.
    static ZodOvodiActionParameters PileAt(CellPosition cell, int amount, const std::string& entryId,
                                           float delaySeconds = 0, const std::string& mycode = "KUMO0003")
    {
        ZodOvodiActionParameters pile =
            ZodOvodiActionParameters::CreateForVerEra("VerEra", mycode, "", amount, cell, delaySeconds, "");
        pile.AdditionalParameters().SetEntryId(entryId);
        return pile;
    }

    /// Where on the screen a finger lands on the object.
    Vec2 ScreenPointOf(const AreaStateObjectInfo& info) const
    {
        const Vec3 center = info.potObject.Lock()->GetRectBounds().first;
        const Vec3 screen = cameraNode->Get<Camera>()->WorldToScreen(center);
        return {screen.x, screen.y};
    }

    std::vector<std::string> EntriesLying() const
    {
        std::vector<std::string> entries;
        for (const AreaStateObjectInfo& info : areaObjects->Objects())
            entries.push_back(info.entryId);
        return entries;
    }

    /// Waits until the trick and what it started are over; a ghost, which stays until it is ended, is ended, and a
    /// sleeping creature is woken.
    void PlayOut(const ZodOvodiActionParameters& cast)
    {
        if (cast.ZodOvodiIdOrEmpty() == "Ghost") {
            RunUntil([&] { return !running.empty(); }, "the ghost");
            Advance(1);
            running.front()->Dispose();
        }
        if (cast.ZodOvodiIdOrEmpty() == "Sleep") {
            RunUntil([&] { return running.size() == 2; }, "both creatures asleep", 5);
            Advance(1);
            for (const Ref<ParkPlayer>& player : {caster, friendPlayer})
                player->Pomlet()->PlayAnimation(PomletAnimationType::Idle, true, {});
        }
        const auto over = [&] {
            return running.empty() && !caster->RunningTaskExists() && !friendPlayer->RunningTaskExists();
        };
        RunUntil(over, cast.ZodOvodiIdOrEmpty(), 20);
        // The gas and the gift set the creature going again, and a creature that wanders loads the clips of what it
        // does by chance, into the cache that outlives the tricks: the figures stand still between the casts.
        for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
            player->StopHomAgent();
            player->StopPomletAgent();
        }
    }

    /// Takes a census, plays `rounds` on the stage, lets the figures stand still, and expects as many tasks,
    /// subscriptions and textures as before and nothing else grown. The figures' own animations hold a callback or two
    /// more or fewer from one moment to the next; anything else that grew was left behind.
    void ExpectNothingLeftBehind(FunctionRef<void()> rounds)
    {
        ObjectCensus::Start();
        const auto census = ObjectCensus::Take();
        const Holdings first = Holdings::Now();
        rounds();
        StandStill();
        const Holdings after = Holdings::Now();
        EXPECT_EQ(after.tasks, first.tasks);
        EXPECT_EQ(after.subscriptions, first.subscriptions);
        EXPECT_EQ(after.textures, first.textures);
        EXPECT_EQ(WithoutCallbacks(ObjectCensus::Growth(census, ObjectCensus::Take())), "")
            << after << " after " << first;
        ObjectCensus::Stop();
    }

    /// Loads each hit that the arrow may land with. A client draws its hit at random, so shots alone would leave one
    /// unloaded now and then, to be loaded for the first time among the counts.
    void LoadEveryArrowHit()
    {
        const Ref<Template> arrow = Resources::Load<Template>("Park/ZodOvodi/CupidArrow");
        const auto* const kind = arrow->Prototype().Get<CupidArrowZodOvodiAction>().Get();
        ASSERT_TRUE(kind && !kind->HitEffectNames().empty());
        for (const std::string& name : kind->HitEffectNames())
            ASSERT_TRUE(Await(ZodOvodiActionUtils::LoadZodOvodiTemplate(assets, name))) << name;
    }

    static ZodOvodiActionParameters Of(std::string kind, std::string mycode = "KUMO0003")
    {
        return ZodOvodiActionParameters(std::move(kind), std::move(mycode));
    }

    /// One cast of each kind that plays on its own to its end, with what each needs to be cast.
    std::vector<ZodOvodiActionParameters> Repertoire() const
    {
        const std::string self = caster->MyCode();
        const std::string uid = caster->Pomlet()->PomletUid();
        std::vector<ZodOvodiActionParameters> casts;
        casts.push_back(ZodOvodiActionParameters::CreateForMyPomletTarget("Balloon", self, "", uid));
        casts.push_back(ZodOvodiActionParameters::CreateForFire("Fire", self, "", uid, 1234));
        casts.push_back(ZodOvodiActionParameters::CreateForMyPomletTarget("Stamp", self, "", uid));
        casts.push_back(ZodOvodiActionParameters::CreateForFlower("Flower", self, "", caster->Diz()->GetCellPosition(),
                                                                  caster->Pomlet()->GetCellPosition(), 6, 99));
        casts.push_back(
            ZodOvodiActionParameters::CreateForCupidArrow("CupidArrow", self, "", friendPlayer->MyCode(), "", 6));
        casts.push_back(ZodOvodiActionParameters::CreateForGas("Gas", self, "", uid, "ド"));
        casts.push_back(ZodOvodiActionParameters::CreateForTeach("Teach", self, "", "みんなでおどろう"));
        ZodOvodiActionParameters snow = ZodOvodiActionParameters::CreateForSpotEffect("Snow", self, "");
        snow.SetTtlSeconds(2);
        casts.push_back(snow);
        ZodOvodiActionParameters rain = ZodOvodiActionParameters::CreateForSpotEffect("Rain", self, "");
        rain.SetTtlSeconds(2);
        casts.push_back(rain);
        casts.push_back(ZodOvodiActionParameters::CreateForMyPomletTarget("Stone", self, "", uid));
        casts.push_back(ZodOvodiActionParameters::CreateForMyPomletTarget("Freeze", self, "", uid));
        casts.push_back(ZodOvodiActionParameters::CreateForScale("ScaleBig", self, "", ScaleStatus::Big, true));
        casts.push_back(ZodOvodiActionParameters::CreateForScale("ScaleSmall", self, "", ScaleStatus::Default, true));
        casts.push_back(ZodOvodiActionParameters::CreateForGhost("Ghost", self, "", 4321));
        casts.push_back(ZodOvodiActionParameters::CreateForSleep(
            "Sleep", self, "", {{uid, self}, {friendPlayer->Pomlet()->PomletUid(), friendPlayer->MyCode()}}));
        return casts;
    }

    using ScaleStatus = ZodOvodiActionParameters::ScaleStatusType;
    static constexpr std::string_view SecretRoom = "CR-SECRET-KUMO0003";
    static constexpr std::string_view SecretArea = "AREA_SECRET_001";
    static constexpr std::string_view KeySound = "se_100_04_key";

    Ref<AssetHandler> assets;
    Ref<Node> island = Node::Create("island");
    Ref<Node> cameraNode = Node::Create("camera");
    CellMap map;
    Ref<IslandVisitEffect> visitEffect;
    static constexpr std::string_view SleepEffectId = "trick-sleep-effect";
    Ref<const ZodOvodiActionHolder> holder;
    Ref<ParkPlayer> caster;
    Ref<ParkPlayer> friendPlayer;
    Ref<ZodOvodiActionRoom> room;
    Ref<StageAppHandlers> appHandlers = Make<StageAppHandlers>();
    RecordingSound sound;
    /// Drops a creature's verera as the room's own does.
    Ref<CareHandler> care =
        Make<CareHandler>(*appHandlers, sound, nullptr, Resources::TryLoad<Template>("Effect/Verera"));
    /// The room's own register of what lies in the area, whose pick-ups find no chat room here.
    Ref<ParkAreaStateObjectHandler> areaObjects;
    int pickUpAsks = 0;
    /// How often a creature of the stage dropped its droppings.
    int excretions = 0;
    /// Whether a creature's excretion ends with nothing dropped, as where the screen has no droppings to show.
    bool excretionsDropNothing = false;
    Ref<ParkTaskProcessor> spotQueue = Make<ParkTaskProcessor>();
    std::vector<Ref<ZodOvodiAction>> running;
    std::vector<std::string> sounds;
    std::vector<ZodOvodiReactionParameters> reactions;
};

TEST_F(ZodOvodiStageTest, EveryTrickPlaysOnTheCasterAndEndsWithNothingLeftBehind)
{
    const std::vector<ZodOvodiActionParameters> casts = Repertoire();
    for (const ZodOvodiActionParameters& cast : casts) {
        Cast(cast);
        StepUntil([&] { return !running.empty(); }, 5);
        Advance(cast.ZodOvodiIdOrEmpty() == "CupidArrow" ? 0.9 : 0.6);
        Screenshot(cast.ZodOvodiIdOrEmpty());
        PlayOut(cast);
    }
    LoadEveryArrowHit();
    Advance(4);
    StandStill();
    ExpectNothingLeftBehind([&] {
        for (int round = 0; round < 50; ++round) {
            const ZodOvodiActionParameters& cast = casts[static_cast<std::size_t>(round) % casts.size()];
            Cast(cast);
            PlayOut(cast);
        }
        // The last effects fade and go.
        Advance(5);
    });
}

TEST_F(ZodOvodiStageTest, EveryTrickCutShortLeavesNothingOfItBehind)
{
    // As the room does when it unloads, or when a newer trick ends those that it replaces: each kind disposed while it
    // plays, its effects halfway, its figures mid-move.
    const std::vector<ZodOvodiActionParameters> casts = Repertoire();
    const auto cutShort = [&](const ZodOvodiActionParameters& cast, double after) {
        Cast(cast);
        RunUntil([&] { return !running.empty(); }, cast.ZodOvodiIdOrEmpty());
        Advance(after);
        // What the trick starts on others meanwhile, such as the sleep on every creature, goes the same way.
        RunUntil(
            [&] {
                for (const Ref<ZodOvodiAction>& action : std::vector(running))
                    action->Dispose();
                return running.empty() && !caster->RunningTaskExists() && !friendPlayer->RunningTaskExists();
            },
            cast.ZodOvodiIdOrEmpty() + " cut short", 5);
        for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
            player->StopHomAgent();
            player->StopPomletAgent();
        }
    };
    // Each kind cut short early and late first, so that what it loads is loaded before the counts.
    for (const double after : {0.05, 0.6}) {
        for (const ZodOvodiActionParameters& cast : casts)
            cutShort(cast, after);
    }
    LoadEveryArrowHit();
    Advance(5);
    StandStill();
    ObjectCensus::Start();
    const auto census = ObjectCensus::Take();
    const int nodes = NodesUnder(*island);
    for (const double after : {0.05, 0.2, 0.6}) {
        for (const ZodOvodiActionParameters& cast : casts)
            cutShort(cast, after);
    }
    Advance(5);
    StandStill();
    EXPECT_EQ(NodesUnder(*island), nodes);
    EXPECT_EQ(WithoutCallbacks(ObjectCensus::Growth(census, ObjectCensus::Take())), "");
    ObjectCensus::Stop();
}

TEST_F(ZodOvodiStageTest, GasOnACreatureAlreadyDroppingComesAtOnceAndJumpsItsDropToTheMomentOfTheGas)
{
    const Ref<ParkPomlet> pomlet = caster->Pomlet();
    const float moment = Await(pomlet->Entity()->Animation()->GetExcreteDdEventTime());
    const Ref<Animator> animator = pomlet->Entity()->GetNode().Get<Animator>();
    caster->StopPomletAgent();
    pomlet->PlayAnimation(PomletAnimationType::DD, false, {});
    StepUntil([&] { return animator->CurrentClip() && animator->CurrentClip()->Length() > moment; }, 5);
    Advance(0.1);
    ASSERT_LT(animator->NormalizedTime() * animator->CurrentClip()->Length(), moment / 2);
    Cast(ZodOvodiActionParameters::CreateForGas("Gas", caster->MyCode(), "", pomlet->PomletUid(), "ド"));
    StepUntil([&] { return !running.empty(); }, 5);
    Step(2);
    EXPECT_GE(animator->NormalizedTime() * animator->CurrentClip()->Length(), moment - 0.05f);
    PlayOut(ZodOvodiActionParameters::CreateForGas("Gas", caster->MyCode(), "", pomlet->PomletUid(), "ド"));
}

TEST_F(ZodOvodiStageTest, ASizeStepCutShortByItsFiguresJumpStillEndsTheTrickAndFreesItsCastersQueue)
{
    // The jump with which a player's figures leave the room stops their tweens, the size step's among them.
    for (const Ref<ParkPlayer>& player : {caster, friendPlayer}) {
        Cast(ZodOvodiActionParameters::CreateForScale("ScaleBig", player->MyCode(), "", ScaleStatus::Big, true));
        RunUntil([&] { return !running.empty(); }, player->MyCode() + "'s size trick");
        Advance(0.1);
        int jumped = 0;
        player->JumpOut({this, [&jumped] { ++jumped; }});
        RunUntil([&] { return jumped == 1 && running.empty() && !player->RunningTaskExists(); },
                 player->MyCode() + "'s size trick cut short", 5);
    }
}

TEST_F(ZodOvodiStageTest, AMoveTrickCutShortByItsCasterLeavingLeavesNothingOfItBehind)
{
    // The tricks that wait for their caster's figures to report a move done, each the own player's and another's.
    using Attach = ExternalPomletAttachType;
    const auto casts = [&](const Ref<ParkPlayer>& player) {
        const std::string uid = player->Pomlet()->PomletUid();
        return std::vector<ZodOvodiActionParameters>{
            ZodOvodiActionParameters::CreateForScale("ScaleBig", player->MyCode(), "", ScaleStatus::Big, true),
            ZodOvodiActionParameters::CreateForScale("ScaleSmall", player->MyCode(), "", uid, ScaleStatus::Small, true),
            ZodOvodiActionParameters::CreateForPair("Pair", player->MyCode(), "", uid, Attach::HomHug1)};
    };
    // A fresh pair for each cast, as a player who comes in anew.
    const auto comeAgain = [&](bool own) {
        Ref<ParkPlayer>& player = own ? caster : friendPlayer;
        player->Dispose();
        Advance(1);
        player = own ? MakePlayer("KUMO0003", true, {26, 30, 0}, {29, 31, 0})
                     : MakePlayer("MIMI0001", false, {33, 27, 0}, {35, 29, 0});
    };
    // Each kind once to its end first, so that what it loads is loaded before the counts.
    for (const ZodOvodiActionParameters& cast : casts(caster)) {
        Cast(cast);
        PlayOut(cast);
    }
    comeAgain(true);
    for (const bool own : {true, false}) {
        for (std::size_t index = 0; index < casts(caster).size(); ++index) {
            Ref<ParkPlayer>& leaving = own ? caster : friendPlayer;
            const ZodOvodiActionParameters cast = casts(leaving)[index];
            const std::string what = cast.ZodOvodiIdOrEmpty() + (own ? " of the player's own" : " of another's");
            ObjectCensus::Start();
            const auto census = ObjectCensus::Take();
            Cast(cast);
            RunUntil([&] { return !running.empty(); }, what);
            Advance(0.2);
            ASSERT_TRUE(leaving->RunningTaskExists()) << what << " still moving, holding its caster's queue";
            // The leave disposes the player once the figures have jumped out: they go, and the queue with them.
            leaving->Dispose();
            // What the figures were doing runs out, as a size step does in a third of a second.
            Advance(1);
            EXPECT_TRUE(running.empty()) << what;
            // A copy that still waited would be held by its flow. The rigs of the pairs that came anew load their clips
            // meanwhile, so the tricks' own objects are what count.
            EXPECT_EQ(TricksAmong(ObjectCensus::Growth(census, ObjectCensus::Take())), "") << what;
            ObjectCensus::Stop();
            comeAgain(own);
        }
    }
}

TEST_F(ZodOvodiStageTest, AGiftOpensOnTheFirstTapForEveryoneAndGivesTheCreatureBack)
{
    Cast(ZodOvodiActionParameters::CreateForGift("Gift", caster->MyCode(), "", caster->Pomlet()->PomletUid(), 77));
    RunUntil([&] { return !running.empty(); }, "the gift");
    Advance(0.5);
    Screenshot("box");
    const Ref<GiftZodOvodiAction> gift = Ref<ZodOvodiAction>(running.front()).As<GiftZodOvodiAction>();
    ASSERT_TRUE(gift && gift->Box());
    friendPlayer->Pomlet()->OnTap(); // Taps on another creature do nothing.
    caster->Pomlet()->OnTap();
    caster->Pomlet()->OnTap();
    ASSERT_EQ(reactions.size(), 1u) << "each client asks once";
    gift->OnReaction(reactions.front());
    EXPECT_EQ(gift->Parameters().AdditionalParameters().TryGetState(), std::optional<std::string>("Open"));
    Advance(1);
    Screenshot("opened");
    RunUntil([&] { return running.empty(); }, "the gift's end", 12);
    Step(2);
    EXPECT_FALSE(gift->Box()->GetNode().IsActiveInHierarchy());
}

TEST_F(ZodOvodiStageTest, ABombGoesOffOnTheTargetWhoSaysItsWord)
{
    Cast(ZodOvodiActionParameters::CreateForWordsBomb("WordsBomb", caster->MyCode(), "", "Ａpple",
                                                      {friendPlayer->MyCode()}));
    RunUntil([&] { return !running.empty(); }, "the bomb");
    const Ref<WordsBombZodOvodiAction> bomb = Ref<ZodOvodiAction>(running.front()).As<WordsBombZodOvodiAction>();
    ASSERT_TRUE(bomb);
    EXPECT_FALSE(bomb->CheckWord(caster, "ａpple")) << "the caster is no target";
    EXPECT_FALSE(bomb->CheckWord(friendPlayer, "ａpple!"));
    EXPECT_TRUE(bomb->CheckWord(friendPlayer, "ａPPLE"));
    EXPECT_FALSE(bomb->CheckWord(friendPlayer, "ａpple")) << "a bomb goes off once";
    Advance(0.45);
    Screenshot("boom");
    RunUntil([&] { return running.empty(); }, "the bomb's end");
}

TEST_F(ZodOvodiStageTest, AKeyLiesAtItsCellForItsRoomAndComesBackWithoutItsJingle)
{
    const CellPosition cell{30, 27, 0};
    Cast(KeyAt(cell, "key-1"));
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the key");
    Advance(0.5);
    Screenshot("key");
    const AreaStateObjectInfo key = areaObjects->Objects().front();
    EXPECT_EQ(key.type, AreaStateObjectType::SecretRoomKey);
    EXPECT_EQ(key.entryId, "key-1");
    EXPECT_EQ(key.quantity, 1);
    EXPECT_EQ(key.roomId, SecretRoom);
    EXPECT_EQ(key.areaId, SecretArea);
    EXPECT_EQ(key.mycode, caster->MyCode());
    EXPECT_EQ(key.nickName, "くも");
    EXPECT_TRUE(areaObjects->SecretRoomKeyExists(caster->MyCode()));
    EXPECT_FALSE(areaObjects->SecretRoomKeyExists(friendPlayer->MyCode()));
    const Ref<PotObject> placed = key.potObject.Lock();
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->GetNode().IsWithin(*island));
    const Vec3 at = placed->GetNode().WorldPosition();
    EXPECT_NEAR(at.x, Cell::ToScreenSpace(cell).x, 1e-4);
    EXPECT_NEAR(at.y, Cell::ToScreenSpace(cell).y, 1e-4);
    EXPECT_EQ(std::ranges::count(sounds, KeySound), 1);
    RunUntil([&] { return running.empty() && !caster->RunningTaskExists(); }, "the key's trick over");

    // The room unloads, and a player coming in later finds the key in the area's state.
    areaObjects->RemoveAll();
    Step(2);
    EXPECT_TRUE(placed->GetNode().IsDestroyed());
    Replay(KeyAt(cell, "key-1"), true);
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the key again");
    EXPECT_EQ(EntriesLying(), std::vector<std::string>{"key-1"});
    EXPECT_EQ(std::ranges::count(sounds, KeySound), 1) << "a key that was there already makes no sound";
}

TEST_F(ZodOvodiStageTest, ACreatureDropsACastPileAndAStoredOneIsLaidAfterItsDelay)
{
    Cast(PileAt({29, 31, 0}, 120, "dd-1"));
    RunUntil([&] { return !running.empty(); }, "the excretion");
    Advance(0.5);
    Screenshot("dropping");
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the dropped pile", 10);
    RunUntil([&] { return running.empty() && !caster->RunningTaskExists(); }, "the excretion over", 10);
    Screenshot("dropped");
    const AreaStateObjectInfo dropped = areaObjects->Objects().front();
    EXPECT_EQ(dropped.type, AreaStateObjectType::Dd);
    EXPECT_EQ(dropped.entryId, "dd-1");
    EXPECT_EQ(dropped.quantity, 120);
    ASSERT_TRUE(dropped.potObject.Lock());

    // A pile that a player who has left dropped before this one came in waits for the rest of its delay.
    const CellPosition cell{32, 30, 0};
    Replay(PileAt(cell, 30, "dd-2", 1.5f, "GONE0001"), false);
    Advance(1.2);
    EXPECT_EQ(EntriesLying(), std::vector<std::string>{"dd-1"});
    RunUntil([&] { return areaObjects->Objects().size() == 2; }, "the stored pile", 1);
    const AreaStateObjectInfo stored = areaObjects->Objects().back();
    EXPECT_EQ(stored.entryId, "dd-2");
    EXPECT_EQ(stored.quantity, 30);
    const Ref<PotObject> pile = stored.potObject.Lock();
    ASSERT_TRUE(pile);
    EXPECT_NEAR(pile->GetNode().WorldPosition().x, Cell::ToScreenSpace(cell).x, 1e-4);
    EXPECT_NEAR(pile->GetNode().LocalScale().x, 3, 1e-6);

    // Picked up, it goes from the area and the scene; the other stays.
    areaObjects->RemoveObject("dd-2");
    Step(2);
    EXPECT_TRUE(pile->GetNode().IsDestroyed());
    EXPECT_EQ(EntriesLying(), std::vector<std::string>{"dd-1"});

    // The dropped pile is the area's, not its creature's: it stays for anyone to pick up once its caster has gone.
    caster->Dispose();
    Step(2);
    const Ref<PotObject> left = dropped.potObject.Lock();
    ASSERT_TRUE(left && !left->GetNode().IsDestroyed()) << "the pile went with its caster";
    EXPECT_TRUE(areaObjects->CheckObjectTap(ScreenPointOf(dropped)));
    EXPECT_EQ(pickUpAsks, 1);
}

// What the room is told of a pile may come late or twice: picked up while its creature still drops it, as the room's
// state read anew after a break tells, it is never laid; told again, as by that state, it lies once, laid where it
// lies at once though its caster is in the room, whose creature drops nothing again.
// The pile falls from the creature's rear to the cell the cast names, the creature's own, and lies there without a
// jump, on the cell's own spot, just where and as a player who comes in later lays it.
TEST_F(ZodOvodiStageTest, APileLandsWhereItLiesOnItsCellAsEveryoneLaysIt)
{
    const CellPosition cell = caster->Pomlet()->GetCellPosition();
    Cast(PileAt(cell, 120, "dd-1", 0, caster->MyCode()));
    Vec3 drawn{};
    bool falling = false;
    for (int frame = 0; areaObjects->Objects().empty(); ++frame) {
        const auto piles = island->GetAllInChildren<Verera>();
        falling = falling || !piles.empty();
        if (!piles.empty())
            drawn = piles.front()->GetNode().WorldPosition();
        ASSERT_LT(frame, 300) << "the pile never landed";
        Step();
    }
    ASSERT_TRUE(falling);
    const Ref<PotObject> landed = areaObjects->Objects().front().potObject.Lock();
    ASSERT_TRUE(landed);
    const Vec3 lies = landed->GetNode().WorldPosition();
    EXPECT_NEAR(lies.x, drawn.x, 1e-3) << "it lies where it was drawn as it landed";
    EXPECT_NEAR(lies.y, drawn.y, 1e-3) << "it lies where it was drawn as it landed";
    EXPECT_NEAR(lies.x, Cell::ToScreenSpace(cell).x, 1e-4) << "on the cell's own spot";
    EXPECT_NEAR(lies.y, Cell::ToScreenSpace(cell).y, 1e-4) << "on the cell's own spot";
    EXPECT_EQ(landed->SortOrder(), Cell::CalculateOrderInLayer(lies));

    Replay(PileAt(cell, 120, "dd-2", 0, "GONE0001"), true);
    RunUntil([&] { return areaObjects->Objects().size() == 2; }, "the stored pile");
    const Ref<PotObject> laid = areaObjects->Objects().back().potObject.Lock();
    ASSERT_TRUE(laid);
    EXPECT_NEAR(laid->GetNode().WorldPosition().x, lies.x, 1e-4);
    EXPECT_NEAR(laid->GetNode().WorldPosition().y, lies.y, 1e-4);
    EXPECT_EQ(laid->SortOrder(), landed->SortOrder());
    Screenshot("on-its-cell");
}

TEST_F(ZodOvodiStageTest, APileGoneWhileItDropsIsNeverLaidAndOneToldTwiceLiesOnce)
{
    Cast(PileAt({29, 31, 0}, 120, "dd-1"));
    RunUntil([&] { return !running.empty(); }, "the excretion");
    areaObjects->RemoveObject("dd-1");
    RunUntil([&] { return running.empty() && !caster->RunningTaskExists(); }, "the excretion over", 10);
    Advance(1);
    EXPECT_TRUE(areaObjects->Objects().empty());
    EXPECT_TRUE(island->GetAllInChildren<Verera>().empty()) << "the pile picked up on its way is laid nowhere";

    const CellPosition cell{32, 30, 0};
    const int dropped = excretions;
    for (int told = 0; told < 2; ++told)
        Replay(PileAt(cell, 30, "dd-2", 1.5f), true);
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the stored pile", 1);
    Advance(1);
    EXPECT_EQ(EntriesLying(), std::vector<std::string>{"dd-2"});
    EXPECT_EQ(island->GetAllInChildren<Verera>().size(), 1U);
    EXPECT_EQ(excretions, dropped) << "the caster's creature drops it again";
}

// The server keeps a pile whatever the caster's creature does on this screen: where it dropped nothing, the pile still
// lies, once, where everyone else sees it.
TEST_F(ZodOvodiStageTest, APileLiesThoughItsCreatureDroppedNothing)
{
    excretionsDropNothing = true;
    const CellPosition cell = caster->Pomlet()->GetCellPosition();
    Cast(PileAt(cell, 30, "dd-1", 0, caster->MyCode()));
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the pile", 10);
    Advance(1);
    EXPECT_EQ(excretions, 1);
    EXPECT_EQ(EntriesLying(), std::vector<std::string>{"dd-1"});
    ASSERT_EQ(island->GetAllInChildren<Verera>().size(), 1U);
    const Ref<PotObject> pile = areaObjects->Objects().front().potObject.Lock();
    ASSERT_TRUE(pile);
    EXPECT_NEAR(pile->GetNode().WorldPosition().x, VerEraZodOvodiAction::PileSpot(cell).x, 1e-4);
    EXPECT_NEAR(pile->GetNode().WorldPosition().y, VerEraZodOvodiAction::PileSpot(cell).y, 1e-4);
}

// A pile that lands on a bench's ground is drawn over the whole bench, which would otherwise hide all of it but the
// top; and a tap on any piece that shows takes it, though the pieces land beyond the pile's touch area.
TEST_F(ZodOvodiStageTest, APileOnABenchIsDrawnOverItAndATapOnAnyPieceThatShowsTakesIt)
{
    const CellPosition cell = caster->Pomlet()->GetCellPosition();
    const Ref<Node> bench = LoadTemplate(R"(<Node><SpriteRenderer><With.OrderExtension orderType="OrderImmediate"
        immediateValue="30000"/></SpriteRenderer><With.RectHolder size="4 3"/></Node>)")
                                ->Instantiate(island);
    bench->SetWorldPosition(VerEraZodOvodiAction::PileSpot(cell));
    const Ref<PotObject> standing = bench->Add<PotObject>();
    standing->Setup(::item_type_enum::ORNAMENT, "bench", "Pot", 0);
    areaObjects->AddStandingObject(standing);

    Cast(PileAt(cell, 120, "dd-1", 0, caster->MyCode()));
    RunUntil([&] { return !areaObjects->Objects().empty(); }, "the pile", 10);
    const Ref<Verera> pile = areaObjects->Objects().front().potObject.Lock().As<Verera>();
    ASSERT_TRUE(pile);
    for (const Ref<Sortable>& sortable : pile->GetNode().GetAllInChildren<Sortable>(Search::IncludeInactive))
        EXPECT_GT(sortable->SortingOrder(), 30000) << sortable->GetNode().Name();

    const Camera& camera = *cameraNode->Get<Camera>();
    const Ref<RectHolder> touchArea = pile->GetNode().Get<RectHolder>();
    ASSERT_TRUE(touchArea);
    const std::vector<Ref<SpriteRenderer>> pieces = pile->GetVereraSpriteList();
    ASSERT_FALSE(pieces.empty());
    bool beyondTouchArea = false;
    for (const Ref<SpriteRenderer>& piece : pieces) {
        const std::optional<Rect> drawn = piece->WorldBounds();
        ASSERT_TRUE(drawn);
        const Vec2 top(camera.WorldToScreen({drawn->x + drawn->width / 2, drawn->y + drawn->height * 0.85f, 0}));
        EXPECT_TRUE(pile->IsHit(camera, top)) << piece->GetNode().Name();
        beyondTouchArea = beyondTouchArea || !touchArea->IsHit(camera, top);
    }
    EXPECT_TRUE(beyondTouchArea) << "every piece lies within the touch area: the case is not shown";
    EXPECT_TRUE(areaObjects->CheckObjectTap(Vec2(
        camera.WorldToScreen({pieces.front()->WorldBounds()->x + pieces.front()->WorldBounds()->width / 2,
                              pieces.front()->WorldBounds()->y + pieces.front()->WorldBounds()->height * 0.85f, 0}))));
    EXPECT_EQ(pickUpAsks, 1);
}

TEST_F(ZodOvodiStageTest, ATapTakesAPileBeforeAKeyUnderItAndLeavesNothingBehindOnceAllAreGone)
{
    const CellPosition cell{30, 28, 0};
    const auto layAndTap = [&] {
        Replay(KeyAt(cell, "key-1"), true);
        Replay(PileAt(cell, 40, "dd-1", 0, "GONE0001"), true);
        RunUntil([&] { return areaObjects->Objects().size() == 2; }, "a key and a pile");
        Step(2);
        const Vec2 point = ScreenPointOf(areaObjects->Objects().back());
        const Ref<Camera> camera = cameraNode->Get<Camera>();
        ASSERT_TRUE(areaObjects->Objects().front().potObject.Lock()->IsHit(*camera, point)) << "the key is under it";
        const int asked = pickUpAsks;
        EXPECT_TRUE(areaObjects->CheckObjectTap(point));
        EXPECT_EQ(pickUpAsks, asked + 1) << "the pile, laid after the key, is picked up first";
        areaObjects->RemoveObject("dd-1");
        Step(2);
        // With no player of its own to take there, the stage's key takes the tap and goes nowhere.
        EXPECT_TRUE(areaObjects->CheckObjectTap(point));
        EXPECT_EQ(pickUpAsks, asked + 1);
        areaObjects->RemoveAll();
        Step(2);
        EXPECT_FALSE(areaObjects->CheckObjectTap(point));
    };
    layAndTap();
    // What the figures were doing when the stage was set ends first.
    Advance(4);
    StandStill();
    ExpectNothingLeftBehind([&] {
        for (int round = 0; round < 5; ++round)
            layAndTap();
    });
}

} // namespace
} // namespace Verant::Pomlet::Park
