#pragma once

#include "app/friend/FriendDefine.h"
#include "app/ui/header/TabbedListHeader.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7Toggle;
class ToggleSwitch;

/// The title bar of the friend lists: the title with close and help buttons, and, as the list needs them, the tabs
/// of the friend list with a marker under the chosen one, or the switch of automatic blocking. The news ticker runs
/// in a band under the title, which the heights below leave out: the ticker counts its own.
class FriendListHeader final : public TabbedListHeader<FriendCategory> {
public:
    using FriendCategory = Verant::Pomlet::FriendCategory;

    void Describe(Fields& fields) override;

    /// With tabs: `defaultCategory` is chosen at once, before the call returns, and each tab that turns on chooses
    /// its own.
    void Setup(Callback<> onClose, Callback<void(FriendCategory)> onChangeCategory, FriendCategory defaultCategory,
               Callback<> onHelp);
    /// Without tabs; the help button shows only with `onHelp`.
    void Setup(Callback<> onClose, Callback<> onHelp);
    /// Without tabs, and with the switch of automatic blocking, shown as `isAutoBlock` says.
    void Setup(Callback<> onClose, Callback<> onHelp, Callback<Task<>()> openAutoBlockPopUp, bool isAutoBlock);
    /// A close button only.
    void Setup(Callback<> onClose);
    void SetTitleText(const std::string& title, bool isOfficial);
    void SetToggleWithoutNotify(bool on);
    /// The whole header, the title with the rows shown under it; less the tab row; less the row of automatic blocking.
    float ContentHeight() const;
    float TitleHeight() const;
    float AutoBlockHeight() const;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Task<> FinishSetupLater(bool withTabs, FriendCategory category);
    void HideTabs();
    float TabHeight() const;
    float BlockRowHeight() const;
    static float Height(RectTransform& rect);

    Ref<Node> bg;
    Ref<Text> titleText;
    Ref<Q7Button> closeButton;
    Ref<Q7Toggle> friendTab;
    Ref<Q7Toggle> applyingTab;
    Ref<Q7Toggle> acceptingTab;
    Ref<Q7Toggle> searchTab;
    Ref<Node> tabBackground;
    Ref<RectTransform> headerRectTransform;
    Ref<RectTransform> titleRectTransform;
    Ref<RectTransform> tabRectTransform;
    Ref<Q7Button> helpButton;
    Ref<Node> officialIcon;
    Ref<RectTransform> autoBlockParent;
    Ref<ToggleSwitch> autoBlockToggle;
    Ref<Q7Button> openPopupButton;

    Callback<> onClose;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet
