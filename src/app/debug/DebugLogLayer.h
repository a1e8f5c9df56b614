#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/debug/DebugHandler.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <deque>
#include <functional>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

/// One line of the log view.
class DebugLogLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = std::function<const DebugHandler::LogItem*(int)>;

    void Describe(Fields& fields) override;
    void Initialize(GetCellData getCellData);
    bool UpdateData(int index) override;

private:
    Ref<Text> label;
    GetCellData getCellData;
};

/// The log view's list, newest first, which follows the log once a second.
class DebugLogLayout final : public Trellis::LayoutGroupScrollRect {
public:
    static constexpr double RefreshSeconds = 1;

    void Describe(Fields& fields) override;
    void Setup(const std::deque<DebugHandler::LogItem>& log);
    void UpdateList(const std::deque<DebugHandler::LogItem>& log);

protected:
    void Update() override;

private:
    Ref<DebugLogLayoutItem> rowTemplate;
    const std::deque<DebugHandler::LogItem>* source = nullptr;
    double nextRefresh = 0;
};

/// The developer's view of the log: it docks at the top or the bottom, turns see-through and lets touches reach the
/// game, copies the whole log or single lines, and clears it.
class DebugLogLayer final : public AbstractSubLayer {
public:
    static constexpr float FullHeight = 500;
    static constexpr float SmallHeight = 200;
    static constexpr float SeeThrough = 0.6f;
    /// How far the view stands above the bottom edge when docked there.
    static constexpr float BottomLift = 50;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<> onClear, Callback<> onOpenSelect, const std::deque<DebugHandler::LogItem>& log);
    /// The whole log on the clipboard, the oldest line first.
    void CopyToClipBoard();
    void OnClear();
    bool Interact() const { return interact; }

protected:
    void OnCreate() override;

private:
    void ToggleSize();
    void Dock(bool top);

    Ref<DebugLogLayout> layout;
    bool interact = true;
    float height = FullHeight;
    const std::deque<DebugHandler::LogItem>* logItems = nullptr;
    Callback<> onClear;
};

} // namespace Verant::Pomlet
