#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/field/PotLayoutDefine.h"
#include "app/redecoration/TabSelectLayer.h"

#include <functional>
#include <vector>

namespace Engine {
class Icon;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Toggle;

/// The controls of the redecoration screen: the main tabs, undo, apply and close, and in the saved-layout mode its
/// save, delete and back buttons. The scene decides what each does.
class RedecorateMainLayer final : public TabSelectLayer<PotLayout::MainCategory> {
public:
    struct Events {
        Callback<> undo, save, deleteMode, back, close, apply, coordList, hideUi, reload;
        /// The avatar and the creatures shown (true) or hidden on the island.
        Callback<void(bool)> homOnOff, pomletOnOff;
    };

    /// A toggle's icon is dimmed while what it shows is hidden.
    static constexpr float IconOffOpacity = 0.7f;

    void Describe(Fields& fields) override;

    void SetButtonEvents(Events events);
    void ModeToCoordList();
    void ModeToMain();
    void EnableUndo(bool enable);
    void SetTutorialMode();
    /// Hides every control but the one that brings them back, or shows them again.
    void ShowHideUI(bool show) override;
    bool IsCoordMode() const { return isCoordMode; }

protected:
    void OnBack(BackReason reason) override;

private:
    void UpdateMode();
    void WireToggle(const Ref<Q7Toggle>& toggle, const Ref<Icon>& icon, const Callback<void(bool)>& action);
    static void SetImageOpacity(const Ref<Icon>& icon, bool on);

    Ref<Q7Button> undoButton;
    Ref<Node> undoDisableObject;
    Ref<Q7Button> saveButton;
    Ref<Q7Button> deleteModeButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> coordButton;
    Ref<Node> coordButtonOff;
    Ref<Node> tabBar;
    Ref<Node> coordTitleBar;
    Ref<Q7Button> uiHideButton;
    Ref<Q7Button> reloadButton;
    Ref<Node> undoButtonObject;
    Ref<Q7Toggle> homOnOffButton;
    Ref<Q7Toggle> pomletOnOffButton;
    Ref<Icon> homOnOffIcon;
    Ref<Icon> pomletOnOffIcon;
    Events events;
    bool isCoordMode = false;
    bool isTutorial = false;
    bool isUiShown = true;
};

/// The sub-category tabs of the island items, over the item table. The back key passes it by, to the main layer.
class RedecorateIslandLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }
    /// `isNew` marks the tabs that hold new items, when badges are shown.
    void Setup(PotLayout::SubCategory defaultTab, Callback<void(PotLayout::SubCategory)> onChange,
               std::function<bool(PotLayout::SubCategory)> isNew, bool showNewBadge);

private:
    void Select(PotLayout::SubCategory tab);
    Task<> ReportLater(PotLayout::SubCategory tab);

    Ref<Node> tabParent;
    Ref<Q7Button> tabTemplate;
    std::vector<std::pair<PotLayout::SubCategory, Ref<Q7Button>>> tabs;
    Callback<void(PotLayout::SubCategory)> onChange;
    /// The kind told last; none until the first is told.
    PotLayout::SubCategory current = PotLayout::SubCategory::None;
};

} // namespace Verant::Pomlet
