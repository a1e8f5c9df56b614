/*
 * Shows a log that belongs to someone else in a scrolling list, with buttons to copy, clear,
 * resize and dock the view. The layer and its layout keep plain pointers to the deque given to
 * Setup, so that deque must outlive them. Rows fetch their entry by index when they are drawn, and
 * the layout refreshes itself once a second, so new lines appear without any call from the log's
 * owner.
 */
#include "app/debug/DebugLogLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Time.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugLogLayoutItem);
REGISTER_COMPONENT(DebugLogLayout);
REGISTER_COMPONENT(DebugLogLayer);

void DebugLogLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(label);
}

void DebugLogLayoutItem::Initialize(GetCellData get)
{
    getCellData = std::move(get);
}

bool DebugLogLayoutItem::UpdateData(int index)
{
    // A row without an entry is blanked, so that a reused row does not keep its old text, and the
    // false result reports it.
    const DebugHandler::LogItem* item = getCellData ? getCellData(index) : nullptr;
    label->SetText(item ? item->ToLogString() : std::string());
    return item != nullptr;
}

void DebugLogLayout::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(rowTemplate);
}

void DebugLogLayout::Setup(const std::deque<DebugHandler::LogItem>& log)
{
    source = &log;
    List().Bind(rowTemplate, this, [this](DebugLogLayoutItem& row, int index) {
        // Reads the field and not the parameter, and checks the range at each call, because the
        // log can shrink between the count given to the list and the drawing of a row.
        row.Initialize([this](int at) -> const DebugHandler::LogItem* {
            return source && at >= 0 && at < static_cast<int>(source->size()) ? &(*source)[at] : nullptr;
        });
        row.UpdateData(index);
    });
    UpdateList(log);
}

void DebugLogLayout::UpdateList(const std::deque<DebugHandler::LogItem>& log)
{
    source = &log;
    // A refresh by hand also restarts the second: one at 20.0 puts the next automatic one at 21.0.
    nextRefresh = Time::Real() + RefreshSeconds;
    List().ForceUpdate(static_cast<int>(log.size()));
}

void DebugLogLayout::Update()
{
    if (source && Time::Real() >= nextRefresh)
        UpdateList(*source);
}

void DebugLogLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(layout);
}

void DebugLogLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The result is used without a test, so the layer's template must hold a button under each of
    // these names.
    const auto button = [this](std::string_view name) { return GetNode().FindDescendant(name)->Get<Q7Button>(); };
    // Matches the state that Dock(true) leaves: at the top there is no way further up.
    button("UpButton")->GetNode().SetActive(false);
    button("CopyButton")->OnClick(this, [this] { CopyToClipBoard(); });
    button("SizeButton")->OnClick(this, [this] { ToggleSize(); });
    button("UpButton")->OnClick(this, [this] { Dock(true); });
    button("DownButton")->OnClick(this, [this] { Dock(false); });
    button("CloseButton")->OnClick(this, [this] { Close(); });
    button("ClearButton")->OnClick(this, [this] { OnClear(); });
}

void DebugLogLayer::Setup(Callback<> clear, Callback<> onOpenSelect, const std::deque<DebugHandler::LogItem>& log)
{
    onClear = std::move(clear);
    logItems = &log;
    layout->Setup(log);
    GetNode().FindDescendant("CopySelectButton")->Get<Q7Button>()->OnClick(this, std::move(onOpenSelect));
}

void DebugLogLayer::CopyToClipBoard()
{
    if (!logItems)
        return;
    std::string text;
    // The log has its newest line at the front, so it is walked backwards: the entries C, B, A are
    // copied as A, B, C, each followed by a line break.
    for (auto item = logItems->rbegin(); item != logItems->rend(); ++item)
        text += item->ToCopyString() + '\n';
    Clipboard::Get().SetText(text);
}

void DebugLogLayer::OnClear()
{
    if (onClear)
        onClear();
    // Shows the cleared log at once instead of at the next timed refresh.
    if (logItems)
        layout->UpdateList(*logItems);
}

void DebugLogLayer::ToggleSize()
{
    interact = !interact;
    GetCanvasGroup().SetAlpha(interact ? 1 : SeeThrough);
    // Cleared, the rows let touches through to the game below.
    for (const Ref<Graphic>& graphic : layout->GetNode().GetAllInChildren<Graphic>(Search::IncludeInactive))
        graphic->SetRaycastTarget(interact);
    // Kept in a field because Dock sets the size anew and must not undo the chosen height.
    height = interact ? FullHeight : SmallHeight;
    Rectangle().SetHeight(height);
}

void DebugLogLayer::Dock(bool top)
{
    RectTransform& rectangle = Rectangle();
    rectangle.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rectangle.SetPivot({0.5f, top ? 1.0f : 0.0f});
    // The anchors span the parent's width and meet in height, so a delta of 0 means full width,
    // while the second number is the height itself.
    rectangle.SetSizeDelta({0, height});
    rectangle.SetAnchoredPosition({0, top ? 0 : BottomLift});
    GetNode().FindDescendant("UpButton")->SetActive(!top);
    GetNode().FindDescendant("DownButton")->SetActive(top);
}

} // namespace Verant::Pomlet
