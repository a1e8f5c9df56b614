#pragma once

#include "app/core/MainMenuType.h"
#include "app/model/notices/NoticeType.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/widgets/Q7ButtonEffect.h"
#include "engine/reactive/Observable.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IUserNoticeModel;
class Q7Image;
class Q7RawImage;

/// An entry of the side menu: its command, its badge and its button.
using MainMenuButtonEffect = Q7ButtonEffect<Pot::MainMenuType>;

/// The card that the footer's menu toggle opens: the player's summary and the ways to the rest of the game.
///
///     menu->Setup(mycode, homName, islandName, pomletName, treeName, homThumbUrl, pomletThumbUrl, isBirthday,
///                 treeName, pomletId, thumbnailUpdated, isYami, skin);
///     menu->SetDelegate(&UserModel().Notice(), {this, [this](Pot::MainMenuType type) { OnMenu(type); }},
///                       close, {this, [this] { OpenYamiShop(); }});
class PomletSubMenu : public PomletMainFooterSubMenu {
public:
    void Setup(const std::string& mycode, const std::string& homName, const std::string& islandName,
               const std::string& pomletName, const std::string& treeName, const std::string& homThumbUrl,
               const std::string& pomletThumbUrl, bool isBirthday, const std::string& treeText,
               const std::string& pomletId, const Observable<bool>* thumbnailUpdated, bool isYamiPomlet,
               const PomletSkinSetting* skin);
    /// `notices` must outlive the menu.
    void SetDelegate(const IUserNoticeModel* notices, Callback<void(Pot::MainMenuType)> buttonAction, Callback<> close,
                     Callback<> onTapStainButton);
    void SetColor(const PomletSkinSetting& skin);
    void UpdateButtonBadge(bool show, NoticeType key);
    void UpdateInformationBadge(bool show);
    void ShowStainButton(bool show);
    void UpdatePomletThumbnail(const std::string& url, const Observable<bool>* thumbnailUpdated);
    void RefreshPomletImage();

    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override { return {subMenuRoot}; }
    Task<> OnOpen() override;

private:
    void Update() override;
    const std::vector<Ref<MainMenuButtonEffect>>& ButtonEffects();
    /// The badge of an entry from the notices held, `changed` taken as `held`: some badges join several notices.
    bool BadgeShown(NoticeType key, NoticeType changed, bool held) const;

    Ref<Node> subMenuRoot, contentRoot;
    Ref<Graphic> bg;
    Ref<Text> mycodeLable, homName, pomletName, islandName, treeName;
    Ref<Text> homNameLabel, pomletNameLabel, islandNameLabel, treeNameLabel, title;
    Ref<Q7RawImage> homImage, pomletImage;
    Ref<Q7Image> defaultPomletImage;
    Ref<Node> birthIcon, birthYamiIcon;
    Ref<Q7Button> backButton, stainButton, wishListButton, moreButton, profileCardButton, informationButton,
        howToButton, refreshButton, returnTitleButton;
    Ref<Node> informationBadgeObject;
    /// What each of the season's colours paints.
    std::vector<Ref<Graphic>> bgColorTargets, baseColorTargets, captionColorTargets, textColorTargets, dotLines;

    std::vector<Ref<MainMenuButtonEffect>> buttonEffects;
    bool effectsFound = false;
    Callback<void(Pot::MainMenuType)> buttonAction;
    Callback<> onTapStainButton;
    const IUserNoticeModel* noticeModel = nullptr;
    bool isGiftboxNotice = false;
    std::string pomletThumbUrl;
    ScopedSubscription thumbnailListener;
};

} // namespace Verant::Pomlet
