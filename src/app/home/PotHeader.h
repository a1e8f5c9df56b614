#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/home/MainMenuType.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class IUserModel;
class Q7Button;

/// The home island's menus over the island: the player's level, Diz Power and purses along the top, the main menu
/// along the bottom. A tap on a menu names its command to the scene.
class PotHeader : public AbstractSubLayer {
public:
    /// What the footer's buttons open; the main menu's commands go by `MainMenuType`.
    enum class FooterMenu { Coord, Pomlet, Island, Shop, Visit };

    struct Callbacks {
        Callback<void(Pot::MainMenuType)> onMenu;
        Callback<void(FooterMenu)> onFooter;
    };

    void Describe(Fields& fields) override;
    void Setup(const IUserModel& userModel, Callbacks callbacks);
    /// Shows or hides the whole strip, as when the heart link is off.
    void ShowMenus(bool show);

protected:
    /// The back key goes to the scene.
    bool IgnoreBack() const override { return true; }

private:
    void Bind(const Ref<Q7Button>& button, Pot::MainMenuType type);
    void Bind(const Ref<Q7Button>& button, FooterMenu menu);

    Ref<Node> topRoot;
    Ref<Node> footerRoot;
    Ref<Engine::Text> levelText;
    Ref<Engine::Text> hpText;
    Ref<Engine::Text> gpText;
    Ref<Engine::Text> ddText;
    Ref<Q7Button> reloadButton;
    Ref<Q7Button> settingButton;
    Ref<Q7Button> questButton;
    Ref<Q7Button> giftboxButton;
    Ref<Q7Button> inventoryButton;
    Ref<Q7Button> coordButton;
    Ref<Q7Button> pomletButton;
    Ref<Q7Button> islandButton;
    Ref<Q7Button> shopButton;
    Ref<Q7Button> friendButton;
    Callbacks callbacks;
    SubscriptionGroup subscriptions;
};

} // namespace Verant::Pomlet
