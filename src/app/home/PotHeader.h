#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/home/MainMenuType.h"

namespace eventmenu {
class EventMenuItem;
class GetEventMenuListReply;
} // namespace eventmenu

namespace Verant::Pomlet {

class PotMainEventHeader;
class Q7Button;

/// The home island's main menu over the island: a column of menu buttons under the status header. A tap on a button
/// names its command to the scene.
class PotHeader : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<void(Pot::MainMenuType)> onMenu);
    /// Shows or hides the buttons, as when the heart link is off.
    void ShowMenus(bool show);

    /// The event button and its strip of banners; a tap on a banner hands its entry on. No list hides the button.
    void SetupEvent(const ::eventmenu::GetEventMenuListReply* list,
                    Callback<void(const ::eventmenu::EventMenuItem&)> onEventItem);
    void UpdateEvent(const ::eventmenu::GetEventMenuListReply* list);
    void CloseEvent();

protected:
    /// The back key goes to the scene.
    bool IgnoreBack() const override { return true; }
    /// Hidden, the buttons wait beyond the right edge.
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::RIGHT_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::RIGHT_OUT; }

private:
    void Bind(const Ref<Q7Button>& button, Pot::MainMenuType type);

    Ref<Node> contentRoot;
    Ref<Node> menuColumn;
    Ref<PotMainEventHeader> eventHeader;
    Ref<Q7Button> settingButton;
    Ref<Q7Button> questButton;
    Ref<Q7Button> giftboxButton;
    Ref<Q7Button> inventoryButton;
    Ref<Q7Button> friendButton;
    Callback<void(Pot::MainMenuType)> onMenu;
};

} // namespace Verant::Pomlet
