#pragma once

#include "app/Prelude.h"
#include "app/dressup/MainCategory.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

class Q7Button;

/// The save and the book's menu beside the closet: the one in the tabs of items, the other in the book of saved
/// outfits. An animator on its node, if any, reads which through the bool "save".
class DressupCoordGroupMenu final : public UiComponent {
public:
    bool SaveMode() const { return saveMode; }
    void SetSaveMode(bool value);

protected:
    void OnEnable() override;

private:
    void Publish();

    bool saveMode = true;
};

/// The column of buttons beside the closet that act on the whole outfit. Each press is reported as its type and
/// whether it turns something on; delete alternates between its normal form and the one that leaves delete mode. An
/// animator on its node, if any, lays the column out by tab through the int "tab".
class DressupSideMenu final : public UiComponent {
public:
    enum class ButtonType { Save = 0, Delete = 1, Undo = 2, Reset = 3, Switch = 4, Change = 5 };

    /// One button of the menu, as the template gives it.
    struct ButtonSet {
        /// For whoever reads the template.
        std::string name;
        ButtonType type = ButtonType::Save;
        Ref<Q7Button> on;
        /// The alternative form; without one the button is enabled and disabled as a whole.
        Ref<Node> off;

        void Describe(Fields& fields);
    };

    static constexpr int kClosetTab = 0;
    static constexpr int kNormalTab = 1;
    static constexpr int kFaceTab = 2;

    void SetOnButtonAction(Callback<void(ButtonType, bool)> action) { onButtonAction = std::move(action); }
    void SetButtonEnable(ButtonType type, bool enable);
    void SetButtonActive(ButtonType type, bool enable);
    /// Without a saved outfit there is nothing to delete: delete mode ends and the button is off.
    void EnableCoordDelete(bool enable);
    /// Lays the menu out for a main category; leaving the book ends its delete mode.
    void SetCategory(Dressup::MainCategory category);

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    ButtonSet* Find(ButtonType type);
    void Report(ButtonType type, bool on);

    std::vector<ButtonSet> buttonSet;
    Ref<DressupCoordGroupMenu> coordGroup;
    Callback<void(ButtonType, bool)> onButtonAction;
};

} // namespace Verant::Pomlet
