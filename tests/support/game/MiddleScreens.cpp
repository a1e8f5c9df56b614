#include "support/game/MiddleScreens.h"

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"

#include <set>
#include <string_view>

namespace Verant::Pomlet {

namespace {

/// The canvases whose curtain lies over the middle one, by the names that their roots take from their keys.
constexpr std::string_view CanvasesInFront[] = {"Front", "Curtain", "System"};
constexpr std::string_view Middle = "Middle";
constexpr std::string_view CurtainName = "curtain";
/// The templates of every screen lie in a folder of their feature under this one.
constexpr std::string_view ScreensFolder = "UI/Pomlet/";
/// The system's layers, such as the gesture layer, which stand under any screen and draw nothing of their own.
constexpr std::string_view SystemFeature = "System";
/// How many moments of each set of full screens open at once are noted.
constexpr int NotedMoments = 3;
/// How long after a screen began to close it may still stand before it is noted: longer than any screen's close.
constexpr double LingeringSeconds = 5;
/// The parts that stand with a screen, and the popups that stand over one, by what their names hold.
constexpr std::string_view Parts[] = {"Header", "Footer", "Bar", "Popup"};

/// The name of the canvas that a screen stands on: its parent is the canvas's contents area, whose parent is the
/// canvas's root.
std::string_view CanvasOf(const Node& screen)
{
    const Ref<Node> area = screen.Parent();
    const Ref<Node> canvas = area ? area->Parent() : nullptr;
    return canvas ? std::string_view(canvas->Name()) : std::string_view();
}

/// Whether the rectangle covers the whole of its parent, as a full screen's does.
bool SpansTheCanvas(RectTransform& area)
{
    constexpr float Slack = 1;
    const Vec2 low = area.OffsetMin();
    const Vec2 high = area.OffsetMax();
    return area.AnchorMin() == Vec2(0) && area.AnchorMax() == Vec2(1) && low.x <= Slack && low.y <= Slack &&
           high.x >= -Slack && high.y >= -Slack;
}

bool IsShownCurtain(const Node& node)
{
    return node.Name() == CurtainName && node.IsActiveInHierarchy();
}

/// The feature whose folder holds the screen's template, as "Friend" for "UI/Pomlet/Friend/FriendListLayer".
std::string_view FeatureOf(const AbstractSubLayer& screen)
{
    std::string_view path = ToResourcePath(screen.Key());
    if (path.starts_with(ScreensFolder))
        path.remove_prefix(ScreensFolder.size());
    return path.substr(0, path.find('/'));
}

/// Whether the screen is one of its own, rather than a part, a popup or a system's layer that stands with others.
bool IsAScreen(const Node& node, const AbstractSubLayer& screen)
{
    return FeatureOf(screen) != SystemFeature &&
           std::ranges::none_of(Parts, [&](std::string_view part) { return Contains(node.Name(), part); });
}

} // namespace

std::vector<std::string> FullScreensOfTheMiddleOpenAtOnce()
{
    Ref<Node> contents;
    std::set<const Node*> areasInFront;
    for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>()) {
        const std::string_view canvas = CanvasOf(screen->GetNode());
        if (canvas == Middle)
            contents = screen->GetNode().Parent();
        else if (std::ranges::find(CanvasesInFront, canvas) != std::end(CanvasesInFront))
            areasInFront.insert(screen->GetNode().Parent().Get());
    }
    for (const Node* area : areasInFront)
        for (const Ref<Node>& child : area->Children())
            if (IsShownCurtain(*child))
                return {};
    if (!contents)
        return {};
    std::vector<std::string> open;
    std::set<std::string_view> features;
    // From the back to the front: a curtain covers every screen behind it.
    for (const Ref<Node>& child : contents->Children()) {
        if (IsShownCurtain(*child)) {
            open.clear();
            features.clear();
            continue;
        }
        const Ref<AbstractSubLayer> screen = child->Get<AbstractSubLayer>();
        const Ref<RectTransform> area = child->Get<RectTransform>();
        if (screen && area && child->IsActiveInHierarchy() && !screen->HasBegunClosing() && screen->Alpha() > 0 &&
            SpansTheCanvas(*area) && IsAScreen(*child, *screen)) {
            open.push_back(child->Name());
            features.insert(FeatureOf(*screen));
        }
    }
    return features.size() < 2 ? std::vector<std::string>() : open;
}

std::vector<ScreenWatch::Note> ScreenWatch::Look(int action, const std::string& lastAction, bool changingScene,
                                                 double now)
{
    std::vector<Note> notes;
    std::vector<std::string> open = changingScene ? openNow : FullScreensOfTheMiddleOpenAtOnce();
    if (!open.empty() && open != std::exchange(openNow, open)) {
        std::string names;
        for (const std::string& name : open)
            names += (names.empty() ? "" : ", ") + name;
        Moments& moments = sets.try_emplace(names, Moments{0, action, lastAction}).first->second;
        if (++moments.count <= NotedMoments)
            notes.push_back(
                {Format("the full screens {0} open at once on the middle canvas, the back-most first", names),
                 "screens"});
    }
    std::map<int, double> still;
    for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>()) {
        if (!screen->HasBegunClosing() || screen->IsDestroyed())
            continue;
        const int id = screen->GetNode().InstanceId();
        const auto found = closingSince.find(id);
        const double since = found == closingSince.end() ? now : found->second;
        still[id] = since;
        if (now - since < LingeringSeconds || !lingeringNoted.insert(id).second)
            continue;
        const std::string name = Format("{0}/{1}", CanvasOf(screen->GetNode()), screen->GetNode().Name());
        ++lingering[name];
        notes.push_back(
            {Format("the screen {0} still standing {1:.1f} s after it began to close", name, now - since), "closing"});
    }
    closingSince = std::move(still);
    return notes;
}

std::vector<std::string> ScreenWatch::Summary() const
{
    std::vector<std::string> lines;
    lines.push_back(Format("noted {0} sets of full screens of the middle canvas open at once", sets.size()));
    for (const auto& [names, moments] : sets)
        lines.push_back(Format("had {0} open at once {1} times, first at action {2} after {3}", names, moments.count,
                               moments.first, moments.after));
    for (const auto& [name, count] : lingering)
        lines.push_back(
            Format("noted the screen {0} still standing long after it began to close {1} times", name, count));
    return lines;
}

} // namespace Verant::Pomlet
