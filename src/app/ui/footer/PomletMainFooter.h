#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/model/notices/NoticeType.h"
#include "app/ui/footer/FooterDefine.h"
#include "engine/core/Color.h"

#include <vector>

namespace Engine {
class Animator;
class Graphic;
} // namespace Engine

namespace Verant::Pomlet {

class IUserNoticeModel;
class PomletNotificationBadge;
class PomletToggle;
struct PomletSkinSetting;

/// The bar of six toggles along the bottom of the player's island. A toggle turned on asks the hub to open its menu;
/// turned off, to close it. It shows notice badges and takes the season's colours.
///
/// The island's hub opens it once and sets it up:
///     footer = co_await LayerHandler().AddLayerAsync<PomletMainFooter>(LayerType::Back,
///                                                                      SubLayerType::PomletMainFooter);
///     footer->Setup({this, [this](PomletDefine::FooterMenuType menu, bool on) { OnFooter(menu, on); }},
///                   &UserModel().Notice(), skin);
/// A menu that closes turns its toggle off again with `SetIsOn(menu, false)`.
class PomletMainFooter : public AbstractSubLayer {
public:
    using SelectCallback = Callback<void(PomletDefine::FooterMenuType, bool)>;

    /// `notices` must outlive the footer; `skin` may be null.
    void Setup(SelectCallback onSelect, const IUserNoticeModel* notices, const PomletSkinSetting* skin);
    void SetIsOn(PomletDefine::FooterMenuType menu, bool on);
    bool IsOn(PomletDefine::FooterMenuType menu) const;
    void AllToggleOff();
    void SetColor(Color bgColor, Color normalIconColor, Color selectedIconColor, Color normalTextColor,
                  Color selectedTextColor);
    /// The colours the footer is drawn in now, in an order of its own, for `SetLook` to put back once a passing grey
    /// is over.
    std::vector<Color> CurrentLook() const;
    void SetLook(const std::vector<Color>& look);
    /// Colours the images among these whose names begin with "bg".
    static void SetTargetImageColor(const std::vector<Ref<Graphic>>& images, Color color);
    void UpdateButtonBadge(bool show, NoticeType type);
    void PlayBbsEffect();

    /// For the tutorial: every toggle greyed out, then one at a time enabled.
    void SetAllDisabled();
    void SetShopEnabled(bool enabled);
    void SetRecipeEnabled(bool enabled);
    void SetVisitEnabled(bool enabled);

    Vec2 ShopPosition() const;
    Vec2 RecipePosition() const;
    Vec2 VisitPosition() const;
    Vec2 MenuPosition() const;

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;

private:
    void Update() override;
    PomletToggle* ToggleOf(PomletDefine::FooterMenuType menu) const;
    void EnableOne(PomletToggle& toggle, bool enabled);
    /// What `SetColor` colours, in the order of `CurrentLook`: the bar, its toggles, and the animators' "bg" images.
    std::vector<Ref<PomletToggle>> Toggles() const;
    std::vector<Ref<Graphic>> AnimatorImages() const;

    Ref<Graphic> bg;
    Ref<RectTransform> shadow;
    Ref<PomletToggle> shopToggle, coordToggle, recipeToggle, visitToggle, bbsToggle, menuToggle;
    Ref<Animator> shopAnimator, coordAnimator, recipeAnimator, visitAnimator, bbsAnimator, menuAnimator;
    Ref<Animator> bbsEffect;
    std::vector<Ref<PomletNotificationBadge>> buttons;
    SelectCallback onSelect;
    bool checkingEffect = false;
};

} // namespace Verant::Pomlet
