#include "game/GameWindow.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/home/PotScene.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/sound/SoundWaiter.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/visit/PotVisitScene.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/async/Task.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/net/RpcChannel.h"
#include "engine/render/Atlas.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "support/Figure.h"
// After the scenes, whose services name the game's namespace.
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/IslandMiniPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"

#include <cxxabi.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>

using Bench::GameAtHome;
using namespace Verant::Pomlet;

namespace {

// What the game holds is read with the software renderer drawing each frame as it is given: on threads of its own it
// keeps the frames that it has drawn, and what each drew from, in as many slots as the machine's load once made it use.
[[maybe_unused]] const bool drawnAsGiven = Bench::DrawWithoutRendererThreads();

constexpr int RoundTrips = 50;
/// The trips after which the game is read first.
constexpr int StartingTrips = 2;
/// The heap is read this many times at rest, some frames apart, and the least is taken: what the software renderer
/// allocates while it draws a frame and lets go of after it moves each single reading by a mebibyte or two.
constexpr int HeapReadings = 5;
constexpr int FramesBetweenHeapReadings = 10;
/// The island shows its hint this long after the player came home at the latest.
constexpr std::chrono::seconds HintShownWithin{7};
/// What the ticker shows while the game is counted. Its own lines are drawn at random, a new one each time the last has
/// scrolled by, and the glyphs of each line's words are held while it shows.
constexpr std::string_view TickerLine = "Fifty round trips";

/// What the game holds that would show a leak, read at rest on the island.
struct Holdings {
    int objects = 0;
    int tasks = 0;
    int subscriptions = 0;
    int streams = 0;
    int textures = 0;
    std::int64_t textureBytes = 0;
    std::size_t heapBytes = 0;

    static Holdings Now()
    {
        // The frames still queued for the renderer hold what they draw from, such as the pages that the atlas let go
        // of at the warning, and the renderer's own state for drawing them, until they are drawn.
        if (Window* const window = Window::Shown())
            window->Finish();
        const struct mallinfo2 heap = mallinfo2();
        return {Object::LiveCount(),           PendingTaskCount(),     Subscription::ActiveCount(),
                RpcChannel::LiveStreamCount(), GlTexture::LiveCount(), GlTexture::LiveBytes(),
                heap.uordblks + heap.hblkhd};
    }

    bool CountsEqual(const Holdings& other) const
    {
        return objects == other.objects && tasks == other.tasks && subscriptions == other.subscriptions &&
               streams == other.streams && textures == other.textures && textureBytes == other.textureBytes;
    }

    void Print(const char* when) const
    {
        std::fprintf(stderr,
                     "round-trips %s: %d objects, %d tasks, %d subscriptions, %d streams, %d textures of %lld bytes, "
                     "%.1f MiB of heap\n",
                     when, objects, tasks, subscriptions, streams, textures, static_cast<long long>(textureBytes),
                     static_cast<double>(heapBytes) / (1024.0 * 1024.0));
    }
};

/// The node at a path of names such as "ShopNewsLayer/closeButton", each found anywhere below the one before.
Ref<Node> FindPath(std::string_view path)
{
    const auto slash = path.find('/');
    Ref<Node> found = GameAtHome::Find(path.substr(0, slash));
    if (found && slash != std::string_view::npos)
        found = found->FindDescendant(path.substr(slash + 1), Search::ActiveOnly);
    return found;
}

bool SceneLoads()
{
    const auto managers = Scenes::FindAll<ApplicationManager>();
    return !managers.empty() && managers.front()->Operator() &&
           managers.front()->Operator()->SceneHandler().IsLoading();
}

/// No scene loading, no connecting mark, no screen coming or going: what a tap waits for. A park room's streams keep
/// reading all along.
bool ScreensStill()
{
    if (SceneLoads() || GameAtHome::Find("Connecting"))
        return false;
    return std::ranges::none_of(Scenes::FindAll<AbstractSubLayer>(),
                                [](const Ref<AbstractSubLayer>& screen) { return !screen->IsTransitionFinished(); });
}

/// Nothing on its way besides: no answer from the servers or another thread.
bool Still()
{
    return !BackgroundWork::IsPending() && ScreensStill();
}

bool CloseAGreeting();

/// The animators that `HoldAnimators` holds still, each with the speed that `Resume` gives it back.
std::vector<std::pair<Weak<Animator>, float>> heldAnimators;

/// When the player last came home, for telling when the hint that the island opens with has come and gone.
std::chrono::steady_clock::time_point cameHome;

void WaitForHome()
{
    GameAtHome::RunUntil(
        [] {
            // Another calendar due today opens on the island's next load, before the island.
            if (CloseAGreeting())
                return false;
            // A friend's island shows a reload button of its own, and the home island's scene is there before it is
            // bound to the game's services: the game's own scene handler tells when its load has ended.
            const auto homes = Scenes::FindAll<PotScene>();
            return GameAtHome::Find("reloadButton") && !homes.empty() && !SceneLoads() &&
                   homes.front()->TakesIslandTaps() && Still();
        },
        "the home island");
    cameHome = std::chrono::steady_clock::now();
}

void WaitForGone(std::string_view path)
{
    GameAtHome::RunUntil([&] { return !FindPath(path) && ScreensStill(); }, path);
}

/// The popups that greet a player on the island, and the buttons that close each: the alert to confirm, the
/// operators' news, the reminder of a gacha that is back, and in the shop a gacha's picture announcement. The day's
/// login bonus calendars come before them.
struct Greeting {
    std::string_view layer;
    std::initializer_list<std::string_view> buttons;
};
constexpr Greeting Greetings[] = {{"AlertLayer", {"alertCheckButton", "alertOkButton"}},
                                  {"AnnounceLayer", {"AnnounceLayer/closeButton"}},
                                  {"RevivalGachaRemindPopupLayer", {"RevivalGachaRemindPopupLayer/closeButton"}},
                                  {"ImageAnouncePopupLayer", {"ImageAnouncePopupLayer/closeButton"}}};

void Tap(std::string_view path);

/// What lay under the finger of the last tap as it let go, for the message should a tap be lost.
std::string lastRelease;

/// The node at the point that would take a press there, by its path, or what stands there instead.
std::string PressTargetPath(Vec2 point)
{
    const Ref<Node> target = PointerRouter::PressTargetAt(point);
    return target ? target->Path() : std::string("nothing that takes a touch");
}

/// Taps a point as `GameAtHome::TapAt` does, noting what would take a press there as the finger lets go.
void TapAndWatch(Vec2 point)
{
    Input::Send(PointerInput{PointerPhase::Down, point});
    FrameLoop::Step(Bench::FrameSeconds);
    lastRelease = PressTargetPath(point);
    Input::Send(PointerInput{PointerPhase::Up, point});
    GameAtHome::RunFor(0.5);
}

/// The screens that are open, each with whether it stands still, for the message should a tap be lost.
std::string OpenScreens()
{
    std::string screens;
    for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>())
        screens += Format("{0}{1}{2}", screens.empty() ? "" : ", ", std::string(screen->Name()),
                          screen->IsTransitionFinished() ? "" : " (on its way)");
    return screens;
}

/// Closes a greeting that is up, as the player does before going on.
bool CloseAGreeting()
{
    // A tap anywhere on a calendar but on a day goes on: below it, where it says so.
    if (GameAtHome::Find("cells") || GameAtHome::Find("LoginBonusCamera")) {
        GameAtHome::TapAt({Screen::Width / 2.0f, Bench::CalendarCloseHeight});
        return true;
    }
    for (const Greeting& greeting : Greetings)
        if (GameAtHome::Find(greeting.layer)) {
            for (const std::string_view button : greeting.buttons)
                Tap(button);
            return true;
        }
    return false;
}

/// Taps the button at that path once it is there, nothing covers it and no greeting is up.
void Tap(std::string_view path)
{
    const bool closesAGreeting = std::ranges::any_of(Greetings, [&](const Greeting& greeting) {
        return std::ranges::find(greeting.buttons, path) != greeting.buttons.end();
    });
    // What stood in the way at the last look, for the message should the button never take the tap.
    std::string hindrance = "it was never shown";
    // Where it was at the last look: a button that a menu still slides in may leave the finger between its press and
    // its release, which then clicks nothing.
    std::optional<Vec2> lastCenter;
    const auto tapped = [&] {
        if (!closesAGreeting && CloseAGreeting())
            return false;
        const Ref<Node> button = FindPath(path);
        if (!button)
            return false;
        if (!ScreensStill()) {
            hindrance = "a scene or screen was still on its way";
            return false;
        }
        const Vec2 center = button->Get<RectTransform>()->ScreenBounds().Center();
        if (std::exchange(lastCenter, center) != center) {
            hindrance = "it was still moving";
            return false;
        }
        const Ref<Node> target = PointerRouter::PressTargetAt(center);
        if (!target || !target->IsWithin(*button)) {
            const Ref<Node> over = target ? target->Parent() : nullptr;
            hindrance = target ? Format("{0} under {1} took its taps", std::string(target->Name()),
                                        over ? std::string(over->Name()) : std::string("nothing"))
                               : "nothing took its taps";
            return false;
        }
        TapAndWatch(center);
        return true;
    };
    try {
        GameAtHome::RunUntil(tapped, path);
    } catch (const Error& error) {
        throw Error("{0}: {1}", error.what(), hindrance);
    }
}

/// Taps a button of one of the island's menus, opening the menu with its toggle first unless it stands open: a tap
/// on the toggle of an open menu closes it. A toggle still off once its tap has been answered did not take the tap,
/// which a player would see as a tap that did nothing: the figure fails, naming what took the finger's release.
void TapInMenu(std::string_view toggle, std::string_view button)
{
    GameAtHome::RunUntil([] { return ScreensStill(); }, "the island's menus at rest");
    if (!FindPath(button)) {
        Ref<Toggle> menuToggle;
        GameAtHome::RunUntil(
            [&] {
                const Ref<Node> node = FindPath(toggle);
                menuToggle = node ? node->Get<Toggle>() : nullptr;
                return menuToggle && ScreensStill();
            },
            toggle);
        // Once on, the menu is on its way.
        if (!menuToggle->IsOn()) {
            Tap(toggle);
            if (!menuToggle->IsOn())
                throw Error("{0} did not take its tap: as the finger let go, {1} took it; the screens then: {2}",
                            toggle, lastRelease, OpenScreens());
        }
    }
    GameAtHome::RunUntil([&] { return !!FindPath(button); }, button);
    Tap(button);
}

void ToTheParkAndBack()
{
    TapInMenu("visitToggle", "parkButton");
    GameAtHome::RunUntil(
        [] {
            const auto parks = Scenes::FindAll<Park::ParkScene>();
            return !parks.empty() && parks.front()->Handler() && parks.front()->Handler()->Players().IsSelfReady() &&
                   ScreensStill();
        },
        "the park");
    // The header's home button asks before leaving.
    Tap("closeButton");
    Tap("yesButton");
    WaitForHome();
}

void ToTheShopAndBack()
{
    TapInMenu("shopToggle", "itemShopButton");
    GameAtHome::RunUntil([] { return FindPath("ShopNewsLayer/newsCarousel") && ScreensStill(); }, "the shop");
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();
}

void ToTheBoardAndBack()
{
    TapInMenu("bbsToggle", "myselfButton");
    GameAtHome::RunUntil([] { return GameAtHome::Find("BbsPageLayer") && ScreensStill(); }, "the board");
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    WaitForHome();
}

void ToAFriendsShopAndBack()
{
    TapInMenu("visitToggle", "PomletMainVisitMenu/friendButton");
    GameAtHome::RunUntil(
        [] {
            const auto visits = Scenes::FindAll<PotVisitScene>();
            return !visits.empty() && !visits.front()->IsArriving() && GameAtHome::Find("profileButton") &&
                   ScreensStill();
        },
        "a friend's island");
    Tap("myShopButton");
    GameAtHome::RunUntil([] { return !Scenes::FindAll<MyShopLayer>().empty() && ScreensStill(); }, "the friend's shop");
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    Tap("backButton");
    WaitForHome();
}

void RoundTrip()
{
    ToTheParkAndBack();
    ToTheShopAndBack();
    ToTheBoardAndBack();
    ToAFriendsShopAndBack();
}

/// The type of an object as the code names it.
std::string TypeName(const Object& object)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? readable.get() : typeid(object).name();
}

/// The assets alive, as counts by "type name", for telling which of a type differ.
std::map<std::string, int> AssetsByName()
{
    std::map<std::string, int> assets;
    ObjectCensus::ForEachCounted([&](const Object& object) {
        if (const auto* asset = dynamic_cast<const Asset*>(&object))
            ++assets[Format("{0} \"{1}\"", TypeName(*asset), asset->Name())];
    });
    return assets;
}

/// The places on the atlas's pages, as counts by their size, their page's and what each holds, for telling which
/// pictures differ: a sprite's name says where its art comes from or which glyph it is, and a decoded picture has none.
std::map<std::string, int> AtlasPlaces()
{
    std::unordered_map<const TextureRegion*, std::string> holders;
    ObjectCensus::ForEachCounted([&](const Object& object) {
        const auto* sprite = dynamic_cast<const Sprite*>(&object);
        if (!sprite)
            return;
        sprite->ForEachPlace([&](const TextureRegion& region, std::string_view what) {
            holders.try_emplace(&region, Format("{0} picture of sprite \"{1}\" of {2}×{3}", what, sprite->Name(),
                                                RoundToInt(sprite->Size().x), RoundToInt(sprite->Size().y)));
        });
    });
    std::map<std::string, int> places;
    ObjectCensus::ForEachCounted([&](const Object& object) {
        const auto* region = dynamic_cast<const TextureRegion*>(&object);
        if (!region || !dynamic_cast<const AtlasPage*>(&region->GetTexture()))
            return;
        const Texture& page = region->GetTexture();
        const Vec2 size = region->Uv().Size() * page.Size();
        const auto holder = holders.find(region);
        ++places[Format("{0}×{1} on a {2} page of {3}×{4}: {5}", RoundToInt(size.x), RoundToInt(size.y),
                        Atlas::Get().IsShared(*region) ? "shared" : "single", page.Width(), page.Height(),
                        holder != holders.end() ? holder->second : std::string("held by no sprite"))];
    });
    return places;
}

/// The texts shown, as counts by "node: text", for telling what a screen that differs says.
std::map<std::string, int> TextsShown()
{
    std::map<std::string, int> texts;
    for (const Ref<Text>& text : Scenes::FindAll<Text>())
        if (!text->GetText().empty())
            ++texts[Format("{0}: {1}", std::string(text->GetNode().Name()), text->GetText())];
    return texts;
}

/// The atlas's pages, as counts by their size and the rows that they store, which grow with the highest place taken.
std::map<std::string, int> AtlasPages()
{
    std::map<std::string, int> pages;
    ObjectCensus::ForEachCounted([&](const Object& object) {
        if (const auto* page = dynamic_cast<const AtlasPage*>(&object))
            ++pages[Format("page of {0}×{1} storing {2} rows", page->Width(), page->Height(),
                           const_cast<AtlasPage*>(page)->Resident().StoredRows())];
    });
    return pages;
}

/// Empties the caches of assets that the game keeps by count: the avatar's and the creatures' clips, the own outfit's
/// and island's items, the sounds downloaded. Each holds up to its count of what was loaded last, so what it holds at a
/// moment depends on the order of the screens before (which clip the avatar's routine came to, say, and the pictures
/// that clip shows), while it can never hold more; what is in use stays alive without them.
void EmptyTheCountedCaches()
{
    const auto managers = Scenes::FindAll<ApplicationManager>();
    if (managers.empty() || !managers.front()->Operator())
        throw Error("The game has no application to trim");
    AssetHandler& assets = managers.front()->Operator()->Asset();
    assets.RovUdizodove().Clear();
    assets.PomletAnimation().Clear();
    assets.RambleMiniPomletAnimation().Clear();
    assets.SelfDurizodaItem().Clear();
    assets.SelfPotItem().Clear();
    // Such as the sound that a pet in the park made just before the player left.
    assets.Sound().Compress(SoundWaiter::Keeping::None);
}

/// The state of each animator below a rig's node, for telling when one has moved to another.
using States = std::map<const Animator*, std::string>;

States StatesBelow(const Node& node)
{
    States states;
    for (const Ref<Animator>& animator : node.GetAllInChildren<Animator>(Search::ActiveOnly))
        states[animator.Get()] = animator->CurrentState().name;
    return states;
}

/// Whether an animator below the node has left the state it was in for one that plays a clip of that name.
bool TookUp(const Node& node, const States& before, std::string_view clipName)
{
    return std::ranges::any_of(node.GetAllInChildren<Animator>(Search::ActiveOnly), [&](const Ref<Animator>& animator) {
        const Ref<AnimationClip> clip = animator->CurrentClip();
        const auto was = before.find(animator.Get());
        return clip && clip->Name() == clipName &&
               (was == before.end() || was->second != animator->CurrentState().name);
    });
}

/// Plays a clip on each creature of the island, another on the avatar and the idle on the small wandering creatures,
/// and waits until each has taken it up: a rig puts each clip into the other of its two slots and moves there.
void PlayInTurn(PomletAnimationType creatureClip, IslandHom::AnimationType avatarClip)
{
    struct Rig {
        Ref<Node> node;
        States before;
        std::string clipName;
    };
    std::vector<Rig> rigs;
    for (const Ref<IslandPomlet>& pomlet : Scenes::FindAll<IslandPomlet>())
        if (pomlet->Entity()) {
            const Ref<Node> node = pomlet->Entity()->GetNode();
            rigs.push_back({node, StatesBelow(*node), PomletAnimation::ClipNames().at(creatureClip)});
            pomlet->PlayAnimation(creatureClip, true, {});
        }
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        if (hom->Entity()) {
            const Ref<Node> node = hom->Entity()->GetNode();
            rigs.push_back({node, StatesBelow(*node), RovUdizodove::ClipNames().at(avatarClip)});
            hom->PlayAnimation(avatarClip, true, {});
        }
    // The small creatures that wander the island play the idle too.
    for (const Ref<IslandRambleMiniPomlet>& mini : Scenes::FindAll<IslandRambleMiniPomlet>())
        if (mini->Entity()) {
            const Ref<Node> node = mini->Entity()->GetNode();
            const auto idle = IslandRambleMiniPomlet::AnimationType::Idle;
            rigs.push_back({node, StatesBelow(*node), RambleMiniPomletAnimation::ClipNames().at(idle)});
            mini->PlayAnimation(idle, true, {});
        }
    GameAtHome::RunUntil(
        [&] {
            return std::ranges::all_of(rigs,
                                       [](const Rig& rig) { return TookUp(*rig.node, rig.before, rig.clipName); });
        },
        "the island's rigs playing their clips");
    GameAtHome::RunFor(0.5);
}

/// Holds every animator of the scenes at the start of its state and keeps it there, passing no events, until
/// `Resume`: the art that a rig shows then is the same at every count, however far its clips had run.
void HoldAnimators()
{
    for (const Ref<Animator>& animator : Scenes::FindAll<Animator>()) {
        heldAnimators.emplace_back(animator.Get(), animator->Speed());
        animator->SetSpeed(0);
        animator->Seek(0);
    }
}

/// The nodes of the island's rigs' art, the creatures' first by their ids, then the avatar's and the small creatures',
/// in one order whatever order they were made and stand in.
std::vector<Ref<Node>> RigsInOneOrder()
{
    std::vector<std::pair<std::string, Ref<Node>>> rigs;
    for (const Ref<IslandPomlet>& pomlet : Scenes::FindAll<IslandPomlet>())
        if (pomlet->Entity())
            rigs.emplace_back("1 " + pomlet->PomletId(), &pomlet->Entity()->GetNode());
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        if (hom->Entity())
            rigs.emplace_back("2", &hom->Entity()->GetNode());
    for (const Ref<IslandMiniPomlet>& mini : Scenes::FindAll<IslandMiniPomlet>())
        if (mini->Entity())
            rigs.emplace_back("3", &mini->Entity()->GetNode());
    for (const Ref<IslandRambleMiniPomlet>& mini : Scenes::FindAll<IslandRambleMiniPomlet>())
        if (mini->Entity())
            rigs.emplace_back("4 " + mini->RambleItemId(), &mini->Entity()->GetNode());
    std::ranges::stable_sort(rigs, {}, &std::pair<std::string, Ref<Node>>::first);
    std::vector<Ref<Node>> nodes;
    for (auto& [key, node] : rigs)
        nodes.push_back(std::move(node));
    return nodes;
}

/// Has the atlas place anew what the island shows, as a warning of low memory has it do, in one order: what is drawn
/// in a frame is placed in the order drawn, which for the rigs follows where each stands, so each rig is drawn alone,
/// in turn, after the rest. Its art stands aside, out of every camera's sight, until its turn.
void PlacedAnewInOneOrder()
{
    constexpr Vec3 Aside{100000, 0, 0};
    const std::vector<Ref<Node>> rigs = RigsInOneOrder();
    for (const Ref<Node>& rig : rigs)
        rig->SetLocalPosition(rig->LocalPosition() + Aside);
    // Lets go of the copies of art that is not drawn, and of what nothing holds in the bundles any more, such as the
    // clips that the rigs played before.
    Application::OnLowMemory().Emit();
    GameAtHome::RunUntil([] { return Still(); }, "the game at rest");
    GameAtHome::Frame();
    for (const Ref<Node>& rig : rigs) {
        rig->SetLocalPosition(rig->LocalPosition() - Aside);
        GameAtHome::Frame();
    }
}

/// What the game holds once the island's creatures and avatar stand still and the caches are trimmed. What a creature
/// has planned and which clips it played last depend on the frames that the downloads took, so they are brought to
/// one state before the count: the idle in both of each rig's clip slots, held at its start, and the art placed anew in
/// one order. The heap is the least of a few readings.
Holdings AtRest()
{
    for (const Ref<IslandPomlet>& pomlet : Scenes::FindAll<IslandPomlet>())
        if (IslandPomletAgent* agent = pomlet->Agent())
            agent->Stop();
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        if (IslandHomAgent* agent = hom->Agent())
            agent->Stop();
    for (const Ref<IslandMiniPomlet>& mini : Scenes::FindAll<IslandMiniPomlet>())
        if (IslandMiniPomletAgent* agent = mini->Agent())
            agent->Stop();
    for (const Ref<IslandRambleMiniPomlet>& mini : Scenes::FindAll<IslandRambleMiniPomlet>())
        if (IslandRambleMiniPomletAgent* agent = mini->Agent())
            agent->Stop();
    // Each creature and the avatar face one way: what they wear shows other art on each side, such as a ribbon over
    // one ear or the other.
    for (const Ref<IslandPomlet>& pomlet : Scenes::FindAll<IslandPomlet>())
        pomlet->SetDirection(IslandPomlet::Direction::RIGHT_DOWN);
    for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
        hom->SetDirection(IslandHom::Direction::RIGHT_DOWN);
    // The ticker shows one line, as a player's profile puts its own words there; `Resume` gives its lines back.
    for (const Ref<GlobalTelopBar>& ticker : Scenes::FindAll<GlobalTelopBar>())
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Profile, std::string(TickerLine),
                             GlobalTelopBar::LayerType::Profile);
    // The caches are emptied first, so that the idles that the rigs are given next are all that they hold of clips.
    EmptyTheCountedCaches();
    // Both of each rig's clip slots are given the idle, one after the other, each waited for until its slot plays it.
    // What the slots held before then goes, whichever clips they were, and a looping idle that is entered anew at a
    // loop end, through its cache, is the same clip again.
    PlayInTurn(PomletAnimationType::Idle, IslandHom::AnimationType::Idle1);
    PlayInTurn(PomletAnimationType::Idle, IslandHom::AnimationType::Idle1);
    // A voice or a step that was playing ends.
    GameAtHome::RunFor(1);
    // The hint over the first quests' button comes a few seconds after the island and goes once it has played: the
    // count waits for that, rather than reading the hint on the screen at one count and gone at the next. It is waited
    // out before the warning below, which keeps the glyphs of the texts on the screen then and lets go of the rest.
    GameAtHome::RunUntil(
        [] {
            return std::chrono::steady_clock::now() - cameHome > HintShownWithin &&
                   !GameAtHome::Find("beginnerBalloon");
        },
        "the island's hint played");
    // A clip that a creature asked for before it was stopped, such as its sleep, may land in its cache after the caches
    // were emptied above; they are emptied again, and what the rigs play stays alive without them.
    EmptyTheCountedCaches();
    HoldAnimators();
    PlacedAnewInOneOrder();
    GameAtHome::Frame();
    Holdings least = Holdings::Now();
    for (int reading = 1; reading < HeapReadings; ++reading) {
        for (int frame = 0; frame < FramesBetweenHeapReadings; ++frame)
            GameAtHome::Frame();
        least.heapBytes = std::min(least.heapBytes, Holdings::Now().heapBytes);
    }
    return least;
}

/// The island as the player has it again after a count: the ticker back to its own lines.
void Resume()
{
    for (const auto& [handle, speed] : std::exchange(heldAnimators, {}))
        if (Animator* const animator = handle.Get())
            animator->SetSpeed(speed);
    for (const Ref<GlobalTelopBar>& ticker : Scenes::FindAll<GlobalTelopBar>())
        ticker->ShowBeforeTelop();
}

} // namespace

// Fifty round trips from the home island to the park, the shop, the board and a friend's shop and back: what the game
// holds at rest after the last against after the second. Every count must be equal, and the figure is how far the heap
// lies above the second's, in mebibytes.
FIGURE("round-trips", 2)
{
    // Should the objects grow, the types that grew say what holds them.
    ObjectCensus::Start();
    const ScopeGuard stopCensus([] { ObjectCensus::Stop(); });
    // What the trips leave is compared with what the first two left, on an island with the same creatures: the first
    // two keep for the run a few pictures that they draw.
    const GameAtHome game(GameAtHome::World::LeftAlone);
    for (int trip = 1; trip <= StartingTrips; ++trip)
        RoundTrip();
    const Holdings first = AtRest();
    const std::map<std::string, int> firstObjects = ObjectCensus::Take();
    const std::map<std::string, int> firstAssets = AssetsByName();
    const std::map<std::string, int> firstPlaces = AtlasPlaces();
    const std::map<std::string, int> firstPages = AtlasPages();
    const std::map<std::string, int> firstTexts = TextsShown();
    first.Print("after the second");
    Resume();
    for (int trip = StartingTrips + 1; trip <= RoundTrips; ++trip)
        RoundTrip();
    const Holdings last = AtRest();
    last.Print("after the last");
    if (!last.CountsEqual(first)) {
        const std::map<std::string, int> lastObjects = ObjectCensus::Take();
        const std::map<std::string, int> lastAssets = AssetsByName();
        const std::map<std::string, int> lastPlaces = AtlasPlaces();
        const std::map<std::string, int> lastPages = AtlasPages();
        const std::map<std::string, int> lastTexts = TextsShown();
        throw Error("After {0} round trips the game holds other counts than after the second; more objects of:\n{1}"
                    "and fewer of:\n{2}among them the assets, more:\n{3}and fewer:\n{4}"
                    "the places on the atlas, more:\n{5}and fewer:\n{6}its pages, now:\n{7}and before:\n{8}"
                    "the texts shown, more:\n{9}and fewer:\n{10}",
                    RoundTrips, ObjectCensus::Growth(firstObjects, lastObjects),
                    ObjectCensus::Growth(lastObjects, firstObjects), ObjectCensus::Growth(firstAssets, lastAssets),
                    ObjectCensus::Growth(lastAssets, firstAssets), ObjectCensus::Growth(firstPlaces, lastPlaces),
                    ObjectCensus::Growth(lastPlaces, firstPlaces), ObjectCensus::Growth(firstPages, lastPages),
                    ObjectCensus::Growth(lastPages, firstPages), ObjectCensus::Growth(firstTexts, lastTexts),
                    ObjectCensus::Growth(lastTexts, firstTexts));
    }
    return (static_cast<double>(last.heapBytes) - static_cast<double>(first.heapBytes)) / (1024.0 * 1024.0);
}
