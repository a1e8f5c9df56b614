#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class PomletProperty;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// One creature of the change panel: its uploaded picture, or its species' while there is none.
class DressupPomletChangeButton final : public Component {
public:
    void Describe(Fields& fields) override;

    void Setup(Ref<PomletProperty> pomlet, Callback<void(Ref<PomletProperty>)> onTap);
    void RefreshThumbnail();
    void SetSelected(bool selected);
    const Ref<PomletProperty>& Pomlet() const { return pomletProperty; }

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> thumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Node> selectedFrame;
    Callback<void(Ref<PomletProperty>)> onTap;
    Ref<PomletProperty> pomletProperty;
};

/// Switches the creature shown: a button that opens a row with a button for each creature given, and one for any
/// creature of the storage cages. It frames the one shown, or the storage button when that is not in the row, and
/// leaves every decision to its owner.
class DressupPomletChangePanel final : public Component {
public:
    static constexpr float duration = 0.3f;

    void Describe(Fields& fields) override;

    /// Adds a button for each creature after those of earlier calls, and frames `selectedUid`.
    void Setup(const std::vector<Ref<PomletProperty>>& pomlets, Callback<void(Ref<PomletProperty>)> onSelectPomlet,
               Callback<> onSelectStorage, const std::string& selectedUid);
    /// Frames the storage button alone.
    void SelectedInStorage();
    /// Frames the button of that creature, or the storage button when none has it.
    void MarkPomlet(const std::string& uid);
    void ToggleShow();
    void RefreshPomletButtons();
    bool Opened() const { return opened; }
    const std::optional<std::string>& SelectedPomletUid() const { return selectedPomletUid; }

protected:
    void OnCreate() override;

private:
    void OnTapPomlet(const Ref<PomletProperty>& pomlet);

    Ref<Q7Button> openButton;
    Ref<Q7Button> pomletStorageButton;
    Ref<Node> pomletStorageSelectedFrame;
    Ref<Node> pomletSelectParent;
    Ref<DressupPomletChangeButton> pomletSelectButton;
    Ref<Node> canvasGroup;

    std::vector<Ref<DressupPomletChangeButton>> pomletSelectButtons;
    Callback<void(Ref<PomletProperty>)> onSelectPomlet;
    Callback<> onSelectStorage;
    bool opened = false;
    std::optional<std::string> selectedPomletUid;
    std::optional<Sequence> sequence;
};

} // namespace Verant::Pomlet
