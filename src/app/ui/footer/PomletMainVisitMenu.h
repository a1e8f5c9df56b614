#pragma once

#include "app/ui/footer/PomletMainFooterSubMenu.h"

#include <string>

namespace master {
class ChatSetting;
}
namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;

/// What the hub gives the visit menu.
class PomletMainVisitMenuParams {
public:
    using Select = Callback<void(PomletDefine::FooterVisitType)>;

    /// `chatSetting` may be null; it must outlive the menu.
    explicit PomletMainVisitMenuParams(const ::master::ChatSetting* chatSetting) : chat(chatSetting) {}

    void SetCallbacks(Select select, Callback<> close, Callback<> moveStreet)
    {
        OnSelect = std::move(select);
        OnClose = std::move(close);
        MoveStreet = std::move(moveStreet);
    }
    void SetNotice(bool hasVisitNotice, bool hasStreetSelectNotice)
    {
        HasVisitNotice = hasVisitNotice;
        HasStreetSelectNotice = hasStreetSelectNotice;
    }
    void SetSkin(const PomletSkinSetting* skin) { Skin = skin; }
    /// An empty text shows no balloon.
    void SetBalloonText(std::string text)
    {
        IsShowNoticeBalloon = !text.empty();
        NoticeBalloonText = std::move(text);
    }
    const ::master::ChatSetting* ChatSetting() const { return chat; }

    Select OnSelect;
    Callback<> OnClose;
    Callback<> MoveStreet;
    bool HasVisitNotice = false;
    bool HasStreetSelectNotice = false;
    const PomletSkinSetting* Skin = nullptr;
    bool IsShowNoticeBalloon = false;
    std::string NoticeBalloonText;

private:
    const ::master::ChatSetting* chat = nullptr;
};

/// The ways off the island: a random visit, friends, the return visit, footprints, official islands and the park.
///
///     const auto menu = co_await PomletMainVisitMenu::Open(LayerHandler(), params);
class PomletMainVisitMenu : public PomletMainFooterSubMenu {
public:
    static Task<Ref<PomletMainVisitMenu>> Open(ILayerHandler& layers, PomletMainVisitMenuParams params);
    void Setup(const PomletMainVisitMenuParams& params);
    /// The balloon that says the park is closed, for 3.6 s.
    void ShowBalloon();
    void OnClickButton(PomletDefine::FooterVisitType type);
    /// Where the tutorial points: the park button, or the official one while the park is hidden.
    Vec2 TutorialPosition() const;
    /// Where the official islands' button stands now, in world units.
    Vec2 OfficialButtonPosition() const;

    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;

private:
    static Task<Ref<PomletMainVisitMenu>> SetupOpened(Task<Ref<PomletMainVisitMenu>> opening,
                                                      PomletMainVisitMenuParams params);
    void SetupParkButton(const ::master::ChatSetting* chat);
    Task<> ShowNoticeBalloon(std::string text);

    Ref<Q7Button> randomButton, friendButton, friendListButton, returnButton, footprintButton, officialButton,
        parkButton, streetSelectButton;
    Ref<Node> footprintBadgeObj, streetSelectBadge;
    /// The closed-state looks laid over the park and street buttons.
    Ref<Node> parkButtonDisableImage, streetSelectDisableImage;
    Ref<CanvasGroup> parkBalloonObjectCanvasGroup;
    Ref<Node> noticeBalloon;
    Ref<Text> noticeBalloonText;
    Ref<Node> friendContainer, returnContainer, parkContainer;
    PomletMainVisitMenuParams::Select onSelect;
    Callback<> moveStreet;
    bool playingBalloonAnimation = false;
    bool pointAtOfficial = false;
};

} // namespace Verant::Pomlet
