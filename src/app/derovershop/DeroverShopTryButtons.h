#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Verant::Pomlet {

class DeroverShopIslandController;
class DeroverShopTryProxy;
class DressupPomletChangePanel;
class IUserModel;
class PomletColorDefine;
class PomletProperty;
class Q7Button;
class Q7Image;
class Q7Toggle;
namespace ShopBackdrop {
struct Stage;
}

/// The undo and reset buttons of one row of the try-on screen. Either may be missing from the row; each has a cover
/// that takes its taps while there is nothing to undo or to reset.
class DeroverShopTryUndoButton final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// Either callback may be empty; both buttons start unavailable.
    void Init(Callback<> onUndo, Callback<> onReset);
    void SetEnableUndo(bool enable);
    void SetEnableReset(bool enable);

private:
    Ref<Q7Button> undoButton;
    Ref<Node> undoButtonDisableObject;
    Ref<Q7Button> resetButton;
    Ref<Node> resetButtonDisableObject;
    Callback<> onUndo;
    Callback<> onReset;
};

/// The row of the try-on screen for avatar fashion: undo the last try, or take the avatar's clothes off. While it
/// shows, the stage shows the avatar alone.
class DeroverShopTryHomButtonController : public UiComponent {
public:
    void Describe(Fields& fields) override;
    virtual void Init(Weak<DeroverShopIslandController> islandController, Weak<DeroverShopTryProxy> proxy);
    /// The stage shows the figure of this row alone.
    virtual void Refresh();
    virtual Task<> OnClickUndo();
    /// Takes off what can come off, as one step to undo; a refusal leaves the history as it was.
    virtual Task<> OnClickReset();
    /// The stage tells the buttons whether there is anything to undo or to reset.
    virtual void SetDelegateUndoEnable();

protected:
    void BindUndoButton();

    Ref<DeroverShopTryUndoButton> undoButton;
    Weak<DeroverShopIslandController> islandController;
    Weak<DeroverShopTryProxy> proxy;
};

/// The row of the try-on screen for creature accessories: undo, take everything off, and choose the creature to try
/// on, from the island's or from the storage cages. The creature shown changes only once the new one stands.
class DeroverShopTryPomletButtonController final : public DeroverShopTryHomButtonController {
public:
    void Describe(Fields& fields) override;
    void Init(const IUserModel& userModel, Weak<DeroverShopIslandController> islandController,
              Weak<DeroverShopTryProxy> proxy);
    void Refresh() override;
    Task<> OnClickUndo() override;
    Task<> OnClickReset() override;
    void SetDelegateUndoEnable() override;

    /// Puts another creature on the stage; the one shown already is left as it is.
    Task<> OnSelectPomlet(Ref<PomletProperty> pomlet);
    void OpenPomletStorage();
    /// A creature chosen in the storage cages stands on the stage, and the switcher marks its storage entry.
    void OnSelectPomletFromStorage(Ref<PomletProperty> pomlet);
    /// The creature on the stage; empty for a player without creatures on the island.
    const std::string& CurrentUid() const { return currentUid; }

private:
    using DeroverShopTryHomButtonController::Init;

    Ref<DressupPomletChangePanel> panel;
    std::string currentUid;
};

/// The row of the try-on screen for island items: undo the last try, and show or hide the avatar and the creature in
/// front of the island.
class DeroverShopTryIslandButtonController final : public UiComponent {
public:
    /// How much of an icon shows while its figure is hidden.
    static constexpr float DisableAlph = 0.7f;

    void Describe(Fields& fields) override;
    /// Without a creature on the stage the creature's switch is left out.
    void Init(Weak<DeroverShopIslandController> islandController, Weak<DeroverShopTryProxy> proxy, bool hasPomlet);
    /// Both figures stand in front of the island again.
    void Refresh();
    Task<> OnClickUndo();

private:
    void ShowHom(bool isShow);
    void ShowPomlet(bool isShow);

    Ref<Q7Toggle> homVisibleToggle;
    Ref<Q7Image> homVisibleIcon;
    Ref<Q7Toggle> pomletVisibleToggle;
    Ref<Q7Image> pomletVisibleIcon;
    Ref<DeroverShopTryUndoButton> undoButton;
    Weak<DeroverShopIslandController> islandController;
    Weak<DeroverShopTryProxy> proxy;
};

/// Changes the colour behind the figures through the screen's list of colours; with items on the island the island's
/// own background and items come round in the cycle too.
class DeroverShopTryBgColorController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<DeroverShopIslandController> islandController);
    /// Back to the start of the cycle: the island and its background, or the first colour.
    void Refresh();
    void OnClick();
    int Index() const { return index; }

private:
    ShopBackdrop::Stage Backdrop() const;

    Ref<PomletColorDefine> colorDefine;
    Ref<Q7Button> button;
    Weak<DeroverShopIslandController> islandController;
    int index = 0;
};

} // namespace Verant::Pomlet
