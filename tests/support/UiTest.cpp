/*
 * Plays the interface frame by frame, as an eye and a finger would. Looking goes through UiSearch,
 * and waiting through RunUntil, which is given a condition to meet and words for what is awaited.
 * Conditions can leave the reason why they are not met in `obstacle` or `missing`, from which
 * DescribeState builds its message. Actions on a target first ask Reach for a point that holds
 * still, then send input and step frames, and end with a pause so that the next action meets a
 * settled screen.
 */
#include "support/UiTest.h"

#include "support/UiSearch.h"

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/input/PointerEvent.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Frames in which a drag, or each finger of a pinch, covers its way. A flick has fewer, so it is
// faster when it lets go: over 120 pixels, 24 a frame instead of 10.
constexpr int DragFrames = 12;
constexpr int FlickFrames = 5;
/// How long a drag rests before it lets go.
constexpr double RestSeconds = 0.3;
// Each finger's distance from the centre at the start: the two begin 200 apart, and a factor of 2
// ends with them 400 apart.
constexpr float PinchRadius = 100;
/// A target that never stops moving, such as a bobbing balloon, is touched after this many frames all the same.
constexpr int LongestWaitForStillness = 45;

std::string Quoted(std::string_view text)
{
    return Format("\"{0}\"", text);
}

std::string JoinedTexts(const Node& node)
{
    std::vector<std::string> texts;
    for (const UiSearch::ShownText& shown : UiSearch::ShownTexts(node))
        texts.push_back(shown.text);
    return Join(texts, " ");
}

} // namespace

Ref<Node> UiTest::Show(std::string xml, int sortingOrder)
{
    const Ref<Node> canvas = Canvas::Create("canvas", sortingOrder)->GetNode();
    return LoadTemplate(std::move(xml))->Instantiate(canvas);
}

std::vector<Ref<Node>> UiTest::FindAll(std::string_view target)
{
    return UiSearch::ShownNodes(target);
}

Ref<Node> UiTest::Find(std::string_view target)
{
    const auto isShown = [&] {
        // Whatever an earlier wait left must go, or it could be reported as the reason for this
        // one.
        obstacle.clear();
        const bool shown = IsShown(target);
        missing = shown ? "" : target;
        return shown;
    };
    RunUntil(isShown, Quoted(target));
    const std::vector<Ref<Node>> nodes = FindAll(target);
    UiSearch::Touches touches;
    // Of several shown nodes, the first that a touch reaches counts as the one in front. If none
    // can be touched, the first in the hierarchy is returned, since looking at a node does not
    // need it within reach. The wait above has ended with the target shown, so there is a front to
    // fall back on.
    const auto inFront =
        std::ranges::find_if(nodes, [&](const auto& node) { return !!UiSearch::AccessTo(*node, touches).point; });
    return inFront != nodes.end() ? *inFront : nodes.front();
}

Ref<Node> UiTest::FindBeside(std::string_view target, std::string_view text)
{
    // Every target climbs one level at a time, so that the one whose own row holds the text wins over the others,
    // whose rows hold it only higher up, in the list that holds them all.
    const std::vector<Ref<Node>> nodes = FindAll(target);
    // rows[i] is always an ancestor of nodes[i], which is how a matching row leads back to its
    // target.
    std::vector<Ref<Node>> rows = nodes;
    // With a button each in the rows "Ann" and "Bob", a search for "Bob" ends in the first round
    // at the second button. Climbing from the first button alone would reach the list, find "Bob"
    // in it and return the wrong one. A row that has passed the root stays null, and the loop ends
    // when all have, or at once when there were no targets.
    for (bool climbing = true; climbing;) {
        climbing = false;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (rows[index])
                rows[index] = rows[index]->Parent();
            if (!rows[index])
                continue;
            climbing = true;
            if (std::ranges::any_of(rows[index]->GetAllInChildren<Text>(),
                                    [&](const Ref<Text>& each) { return each->PlainText() == text; }))
                return nodes[index];
        }
    }
    return nullptr;
}

std::string UiTest::TextOf(std::string_view target)
{
    return JoinedTexts(*Find(target));
}

std::vector<std::string> UiTest::ShownTexts()
{
    std::vector<std::string> texts;
    for (const UiSearch::ShownText& shown : UiSearch::ShownTexts())
        texts.push_back(shown.text);
    return texts;
}

bool UiTest::ShowsText(std::string_view part)
{
    return std::ranges::any_of(ShownTexts(), [part](const std::string& text) { return Contains(text, part); });
}

Rect UiTest::BoundsOf(std::string_view target)
{
    return Find<RectTransform>(target)->ScreenBounds();
}

Color UiTest::ControlsTint(const Node& graphic)
{
    // White is the neutral start of the product, and so the answer for a graphic with no control
    // around it.
    Color tint = Color::White();
    for (const Node* around = &graphic; around; around = around->ParentPointer())
        if (const Ref<Selectable> control = around->Get<Selectable>())
            tint = tint * control->CurrentTint();
    return tint;
}

double UiTest::ContrastRatio(const Color& one, const Color& other)
{
    // Expects channels from 0 to 1 and leaves alpha out. The weights add up to 1, so white has a
    // luminance of 1 and black 0, which gives 1.05 / 0.05 = 21; equal colours give 1. Taking the
    // larger value first makes the order of the arguments irrelevant.
    const auto luminance = [](const Color& color) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
    };
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void UiTest::Screenshot(std::string_view name)
{
    // GoogleTest has a current test only while one runs, so this cannot be called outside of one.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    // The names of parameterized tests contain slashes, which would otherwise become folders in
    // the path.
    const auto fileName = [](std::string_view text) { return ReplaceAll(text, "/", "-"); };
    const std::filesystem::path folder =
        Resources::BuildFolder().parent_path() / "screenshots" / fileName(test.test_suite_name());
    Canvas::UpdateAll();
    // Pictures are made again by the next run: none waits for the disk.
    Files::Write(folder / fileName(Format("{0}{1}{2}.png", test.name(), name.empty() ? "" : "-", name)),
                 Screen::Capture().EncodePng(), Files::WriteMode::Cache);
}

std::string UiTest::DescribeState()
{
    Screenshot("failure");
    // A missing target outranks an obstacle. Its explanation is worked out here, from the nodes as
    // they are at the failure, and both reasons are then cleared for the next wait.
    const std::string why = missing.empty() ? obstacle : UiSearch::ExplainAbsence(missing);
    obstacle.clear();
    missing.clear();
    return Format("{0}\nThe screen reads: {1}", why, Join(ShownTexts(), " | "));
}

void UiTest::WaitForGone(std::string_view target)
{
    // A target that was not shown to begin with counts as gone, so this does not prove that it
    // ever appeared.
    RunUntil([&] { return !IsShown(target); }, Quoted(target) + " to go");
}

Ref<Component> UiTest::WaitForComponent(const std::type_info& type, bool (*matches)(const Component&))
{
    Ref<Component> found;
    // Each frame of the wait looks at every component: in place, without gathering them first.
    const auto isRunning = [&] {
        Scenes::ForEachRoot([&](Node& root) {
            root.Visit(
                [&](Node& node) {
                    for (const Ref<Component>& component : node.Components()) {
                        // Later matches overwrite earlier ones: of several in one frame, the last
                        // visited is returned.
                        if (component && component->IsActiveAndEnabled() && matches(*component))
                            found = component;
                    }
                },
                Search::ActiveOnly);
        });
        return !!found;
    };
    RunUntil(isRunning, Format("a {0}", type.name()));
    return found;
}

void UiTest::WaitForText(std::string_view part)
{
    LooksForText(part);
    RunUntil([&] { return ShowsText(part); }, "a text with " + Quoted(part));
}

void UiTest::WaitForText(std::string_view target, std::string_view text)
{
    LooksForText(text);
    const auto readsSo = [&](const Ref<Node>& node) {
        const std::string whole = JoinedTexts(*node);
        // With the labels "Level" and "5" below it, a target reads "Level 5" as a whole, but "5"
        // alone is accepted too.
        const bool isThere =
            whole == text || std::ranges::count(UiSearch::ShownTexts(*node), text, &UiSearch::ShownText::text);
        obstacle = isThere ? "" : Format("It reads {0}.", Quoted(whole));
        return isThere;
    };
    const auto anyReadsSo = [&] {
        // Looked up anew at each check, as the interface may replace its nodes during the wait.
        const std::vector<Ref<Node>> nodes = FindAll(target);
        missing = nodes.empty() ? target : "";
        return std::ranges::any_of(nodes, readsSo);
    };
    RunUntil(anyReadsSo, Format("{0} to read {1}", Quoted(target), Quoted(text)));
}

Vec2 UiTest::Reach(std::string_view target)
{
    const auto candidates = [&] {
        std::vector<Ref<Node>> nodes = FindAll(target);
        missing = nodes.empty() ? target : "";
        return nodes;
    };
    return Reach(candidates, Quoted(target));
}

std::optional<Vec2> UiTest::TouchPointOf(std::string_view target)
{
    // One hit map serves all the nodes, since nothing is scrolled here. TapHeldBack is not asked
    // either, so Reach may still hold back from a point that this returns.
    UiSearch::Touches touches;
    for (const Ref<Node>& node : FindAll(target)) {
        if (const auto point = UiSearch::AccessTo(*node, touches).point)
            return point;
    }
    return std::nullopt;
}

Vec2 UiTest::Reach(Candidates candidates, std::string_view description)
{
    const auto findPoint = [&]() -> std::optional<Vec2> {
        const std::vector<Ref<Node>> nodes = candidates();
        std::optional<UiSearch::Touches> touches;
        // Tries every candidate where it stands before scrolling to any, so that one already
        // within reach wins and the screen is not moved without need.
        for (const bool mayScroll : {false, true}) {
            for (const Ref<Node>& node : nodes) {
                // Scrolling moves what the touches reach.
                if (mayScroll && UiSearch::ScrollTo(*node))
                    touches.reset();
                if (!touches)
                    touches.emplace();
                UiSearch::Access access = UiSearch::AccessTo(*node, *touches);
                obstacle = std::move(access.obstacle);
                if (access.point) {
                    // A point alone is not enough: the game may still leave a tap unanswered. The
                    // reason then stands as the obstacle, and the search goes on with the next
                    // candidate.
                    obstacle = TapHeldBack(*node);
                    if (obstacle.empty())
                        return access.point;
                }
            }
        }
        return std::nullopt;
    };
    std::optional<Vec2> point;
    int movingFrames = 0;
    // A still target needs two checks in a row that give the same point. Only checks that find a
    // different point count as moving; those that find none neither add to the count nor reset it.
    // With a limit of 45, a target that keeps moving is accepted at its 46th new point.
    const auto isStill = [&] {
        const std::optional<Vec2> before = std::exchange(point, findPoint());
        return point && (point == before || ++movingFrames > LongestWaitForStillness);
    };
    RunUntil(isStill, Format("a way to touch {0}", description));
    return *point;
}

void UiTest::Tap(std::string_view target)
{
    TapAt(Reach(target));
    Advance(PauseSeconds);
}

void UiTest::Tap(Node& node)
{
    const Ref<Node> held = node;
    // Offers just this node instead of searching by its path, so a namesake cannot be tapped in
    // its place; the path serves only the message.
    TapAt(Reach([&] { return std::vector{held}; }, node.Path()));
    Advance(PauseSeconds);
}

void UiTest::TapText(std::string_view text)
{
    LooksForText(text);
    const auto candidates = [&] {
        std::vector<Ref<Node>> exact;
        std::vector<Ref<Node>> partial;
        for (const UiSearch::ShownText& shown : UiSearch::ShownTexts()) {
            if (Contains(shown.text, text))
                (shown.text == text ? exact : partial).push_back(shown.node);
        }
        // A title often reads the same as the button below it.
        std::vector<Ref<Node>> nodes = exact.empty() ? partial : exact;
        // Texts with a pointer handler on or above them come first. The partition is stable, so
        // each half keeps the order of the hierarchy.
        std::ranges::stable_partition(nodes,
                                      [](const Ref<Node>& node) { return !!node->GetInParents<IPointerHandler>(); });
        if (nodes.empty())
            obstacle = "No such text is shown.";
        return nodes;
    };
    TapAt(Reach(candidates, "the text " + Quoted(text)));
    Advance(PauseSeconds);
}

void UiTest::TapAt(Vec2 screen)
{
    PressPointer(screen);
    // Gives the press a frame of its own, so that press and release do not arrive together.
    Step();
    ReleasePointer();
    Step();
}

void UiTest::LongPress(std::string_view target, double seconds)
{
    PressPointer(Reach(target));
    Advance(seconds);
    ReleasePointer();
    Advance(PauseSeconds);
}

void UiTest::Drag(std::string_view target, Vec2 way)
{
    const Vec2 from = Reach(target);
    Drag(from, from + way);
}

void UiTest::DragOnto(std::string_view target, std::string_view destination)
{
    const Vec2 from = Reach(target);
    // Read only after Reach, which may have scrolled and so moved the destination. The destination
    // itself is waited for but not scrolled to.
    Drag(from, BoundsOf(destination).Center());
}

void UiTest::Drag(Vec2 from, Vec2 to)
{
    PressPointer(from);
    MovePointer(to, DragFrames);
    // The rest takes the speed out of the pointer before the release; Flick leaves it out to keep
    // that speed.
    Advance(RestSeconds);
    ReleasePointer();
    Advance(PauseSeconds);
}

void UiTest::Flick(std::string_view target, Vec2 way)
{
    const Vec2 from = Reach(target);
    PressPointer(from);
    MovePointer(from + way, FlickFrames);
    ReleasePointer();
    Advance(PauseSeconds);
}

void UiTest::Pinch(Vec2 center, float factor)
{
    const auto finger = [&](int id, float scale) { return center + Vec2(id == 0 ? -1 : 1, 0) * PinchRadius * scale; };
    for (const int id : {0, 1})
        PressPointer(finger(id, 1), id);
    for (int frame = 1; frame <= DragFrames; ++frame) {
        // Each call steps one frame, so the fingers move in turn and the pinch takes 24 frames.
        // With a factor of 2, the sixth round puts each finger 150 from the centre.
        for (const int id : {0, 1})
            MovePointer(finger(id, Lerp(1.0f, factor, static_cast<float>(frame) / DragFrames)), 1, id);
    }
    for (const int id : {0, 1})
        ReleasePointer(id);
    Advance(PauseSeconds);
}

void UiTest::Wheel(std::string_view target, float notches)
{
    WheelAt(Reach(target), notches);
}

void UiTest::WheelAt(Vec2 screen, float notches)
{
    Input::Send(WheelInput{screen, {0, notches}});
    Advance(PauseSeconds);
}

void UiTest::Type(std::string_view target, const std::string& text)
{
    Tap(target);
    // Relies on the tap having made the field take keys. Clearing it explicitly also makes an
    // empty text work, which leaves the field empty.
    Input::Send(KeyInput{Key::SelectAll});
    Input::Send(KeyInput{Key::Backspace});
    Input::SendText(text);
    Advance(PauseSeconds);
}

void UiTest::PressBack()
{
    // Applications drop a press of the back key that follows another within half a second.
    constexpr double BackPauseSeconds = 0.55;
    Input::Send(KeyInput{Key::Escape});
    Advance(BackPauseSeconds);
}

Vec2 UiTest::HeldPosition(int id) const
{
    const auto held = Input::HeldPointers();
    const auto pointer = std::ranges::find(held, id, &PointerInput::id);
    if (pointer == held.end())
        throw Error("Pointer {0} is not down.", id);
    return pointer->position;
}

void UiTest::MovePointer(Vec2 screen, int frames, int id)
{
    // Read once, before the loop: every move sent changes the held position, and starting from
    // that would bend the even steps. From 0 to 100 in 4 frames gives 25, 50, 75 and 100.
    const Vec2 from = HeldPosition(id);
    for (int frame = 1; frame <= frames; ++frame) {
        const float fraction = static_cast<float>(frame) / static_cast<float>(frames);
        Input::Send(PointerInput{PointerPhase::Move, Lerp(from, screen, fraction), id});
        Step();
    }
}

void UiTest::ReleasePointer(int id)
{
    // Lets go where the pointer is held, without a jump, and throws if it is not down. No frame
    // passes here, so the caller must step.
    Input::Send(PointerInput{PointerPhase::Up, HeldPosition(id), id});
}

} // namespace Engine
