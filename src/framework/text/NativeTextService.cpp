/*
 * Collects what changed in the registered texts and containers and sends it to the plugin as three
 * JSON batches: removals, layouts and texts. The functions are static and share one global state.
 * Adding and removing only change the registries and queue removals, which wait for the next
 * Update. There a changed real-time text becomes a record, while an image text is queued with the
 * image maker, which serves it from the frame loop. The measuring functions ask the plugin at once
 * and change no registry.
 */
#include "framework/text/NativeTextService.h"

#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/device/NativeTextPlugin.h"
#include "engine/ui/Canvas.h"
#include "framework/text/NativeText.h"
#include "framework/text/NativeTextImages.h"
#include "framework/text/NativeTextRect.h"

#include <map>
#include <set>

namespace Trellis {

namespace {

/// The plugin's font sizes are in points of two pixels.
constexpr float NativeFontScale = 0.5f;

using LayoutRegistry = OrderedMap<int, Ref<NativeTextRect>>;

// The image maker refers to the texts beside it, so a copy of this state would still read the
// original's registry.
struct ServiceState {
    LayoutRegistry& LayoutsOf(RectType type) { return type == RectType::Mask ? maskLayouts : clipLayouts; }

    /// The registered texts of a group.
    std::vector<Ref<NativeText>> TextsOf(int groupId) const
    {
        // Holds references of its own, so a caller may remove texts while it loops over the
        // result. Ids that RemoveText took from the registry stay in the group's set and are
        // skipped here.
        std::vector<Ref<NativeText>> members;
        if (const auto ids = group.find(groupId); ids != group.end()) {
            for (const int id : ids->second) {
                if (const Ref<NativeText>* text = texts.Find(id))
                    members.push_back(*text);
            }
        }
        return members;
    }

    bool initialized = false;
    /// Canvas units for each pixel of the screen.
    Vec2 screenRatio{1};
    std::map<int, std::set<int>> group;
    NativeTextRegistry texts;
    LayoutRegistry maskLayouts;
    LayoutRegistry clipLayouts;
    std::vector<RemoveRequest> removeRequests;
    RequestList removeParams;
    RequestList layoutParams;
    RequestList textParams;
    NativeTextImages images{texts};
};

ServiceState& State()
{
    return Global<ServiceState>();
}

void CollectLayouts(const LayoutRegistry& layouts)
{
    for (const auto& [id, rectangle] : layouts) {
        if (rectangle && rectangle->IsDirty())
            State().layoutParams.Add(rectangle->GetLayoutJson());
    }
}

void CollectText(NativeText& text)
{
    if (text.IsLayoutDirty() && text.IsRealTime())
        State().layoutParams.Add(text.GetLayoutJson());
    if (!text.IsTextDirty())
        return;
    text.ResetChange();
    if (text.IsRealTime())
        State().textParams.Add(text.GetTextJson(text.GetText()));
    else if (text.DisplayEnable())
        State().images.Request(text.Id());
}

void RemoveAll(auto& registry, int type)
{
    // The ids come from the registry, so the requests are queued before it is emptied.
    for (const int id : registry.Keys())
        State().removeRequests.push_back({id, type});
    registry.Clear();
}

} // namespace

bool NativeTextService::Initialized()
{
    return State().initialized;
}

void NativeTextService::Init(Vec2 canvasSize)
{
    if (Initialized())
        return;
    // A canvas 1080 wide on a screen of 2160 pixels gives 0.5 canvas units a pixel.
    State().screenRatio = canvasSize / Screen::Size();
    NativeTextPlugin::Get().Init();
    State().initialized = true;
}

void NativeTextService::Dispose()
{
    ServiceState& state = State();
    state.texts.Clear();
    state.clipLayouts.Clear();
    state.maskLayouts.Clear();
    NativeTextPlugin::Get().DestroyViews();
    state.initialized = false;
}

void NativeTextService::Update()
{
    if (!Initialized())
        return;
    ServiceState& state = State();
    state.removeParams.Clear();
    state.layoutParams.Clear();
    state.textParams.Clear();

    // The exchange leaves the list empty, so each removal is sent once.
    for (const RemoveRequest& request : std::exchange(state.removeRequests, {}))
        state.removeParams.Add(request.ToJson());
    // Runs before the texts are collected: if the image maker is idle and its queue empty, a
    // request from this call waits for the next Update to start it.
    state.images.StartCreateUpdate();
    // The layout batch lists masks first, then texts, then clips.
    CollectLayouts(state.maskLayouts);
    for (const auto& [id, text] : state.texts) {
        if (text)
            CollectText(*text);
    }
    CollectLayouts(state.clipLayouts);

    // One record in any batch sends all three, the empty ones as []; with none, the plugin is not
    // called.
    if (state.removeParams.Any() || state.layoutParams.Any() || state.textParams.Any())
        NativeTextPlugin::Get().Update(state.removeParams.ToJson(), state.layoutParams.ToJson(),
                                       state.textParams.ToJson());
}

void NativeTextService::Clear()
{
    ServiceState& state = State();
    state.group.clear();
    RemoveAll(state.texts, TextRecordType);
    RemoveAll(state.maskLayouts, static_cast<int>(RectType::Mask));
    RemoveAll(state.clipLayouts, static_cast<int>(RectType::Clip));
    state.images.Clear();
    // Comes last, once the registries and the image cache have let go of what they held.
    Resources::BuiltIn().ReleaseUnused();
}

void NativeTextService::SetActiveGroup(int groupId, bool active)
{
    for (const Ref<NativeText>& text : State().TextsOf(groupId))
        text->SetDisplayEnable(active);
}

void NativeTextService::DestroyGroup(int groupId)
{
    // RemoveText leaves the group's set alone, so the whole entry is erased after the loop.
    for (const Ref<NativeText>& text : State().TextsOf(groupId))
        RemoveText(*text);
    State().group.erase(groupId);
}

void NativeTextService::AddText(NativeText& text, int groupId)
{
    // A text that is already registered keeps its first group, whatever id a later call brings.
    if (!Initialized() || State().texts.Contains(text.Id()))
        return;
    State().texts.Set(text.Id(), text);
    State().group[groupId].insert(text.Id());
}

void NativeTextService::RemoveText(const NativeText& text)
{
    // Removing a text twice queues one request, since the second call finds nothing in the
    // registry.
    if (const int id = text.Id(); Initialized() && State().texts.Remove(id))
        State().removeRequests.push_back({id, TextRecordType});
}

void NativeTextService::AddLayout(NativeTextRect& rectangle)
{
    LayoutRegistry& layouts = State().LayoutsOf(rectangle.Type());
    if (Initialized() && !layouts.Contains(rectangle.Id()))
        layouts.Set(rectangle.Id(), rectangle);
}

void NativeTextService::RemoveLayout(const NativeTextRect& rectangle)
{
    const RemoveRequest request{rectangle.Id(), static_cast<int>(rectangle.Type())};
    if (Initialized() && State().LayoutsOf(rectangle.Type()).Remove(request.id))
        State().removeRequests.push_back(request);
}

float NativeTextService::GetNativeFontSize(const NativeText& text)
{
    // A font size of 28 becomes 14.
    return text.FontSize() * NativeFontScale;
}

float NativeTextService::GetDisplayWidth(NativeText& text)
{
    return GetDisplayWidth(text, text.GetText());
}

float NativeTextService::GetDisplayWidth(NativeText& text, const std::string& value)
{
    return NativeTextPlugin::Get().GetDisplayWidth(text.GetTextJson(value, GetFontScale(text)));
}

float NativeTextService::GetDisplayHeight(NativeText& text)
{
    return GetDisplayHeight(text, text.GetText());
}

float NativeTextService::GetDisplayHeight(NativeText& text, const std::string& value)
{
    const Vec2 size = text.Rectangle().Size();
    return NativeTextPlugin::Get().GetDisplayHeight(text.GetTextJson(value, GetFontScale(text)), size.x, size.y);
}

int NativeTextService::GetLineCount(NativeText& text)
{
    return NativeTextPlugin::Get().GetLineCount(text.GetTextJson(text.GetText(), GetFontScale(text)),
                                                text.Rectangle().Size().x);
}

Rect NativeTextService::GetNativeRect(RectTransform& rectangle)
{
    // Screen bounds count y upwards: on a screen 1920 high, a top edge at 300 becomes 1620.
    const Rect area = rectangle.ScreenBounds();
    return {area.x, Screen::Size().y - area.Max().y, area.width, area.height};
}

float NativeTextService::GetFontScale(const NativeText& text)
{
    // The text's own rectangle would not do: it may be empty, or shrunk by a popup that is still opening.
    const Ref<Canvas> canvas = text.Rectangle().GetCanvas();
    // A canvas scaled by 2 gives 0.5. Without a canvas the ratio from Init serves, which is 1
    // before that.
    return canvas ? 1 / canvas->ScaleFactor() : State().screenRatio.x;
}

} // namespace Trellis
