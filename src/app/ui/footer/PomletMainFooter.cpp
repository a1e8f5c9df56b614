/*
 * Runs the home footer: its menu toggles, the notice badges on them, its colours and its
 * restricted look in the tutorial. A toggle's change goes first to the callback given to Setup and
 * then to that menu's open or close animation. OnOpen gathers the badges, so notices that Setup
 * finds show only if OnOpen has run before it. Colours reach the toggles through the background's
 * child nodes and reach the menus through images whose names start with "bg".
 */
#include "app/ui/footer/PomletMainFooter.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "framework/data/EnumExtension.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletMainFooter);

using PomletDefine::FooterMenuType;

namespace {

/// The tutorial's colours of the menu.
const Color TutorialWhite = Color::White();
const Color TutorialNormal = Color::FromBytes(200, 166, 94);
const Color TutorialSelected = Color::FromBytes(255, 151, 59);
const Color TutorialDisabled = Color::FromBytes(213, 213, 213);

Vec2 WorldXY(const Ref<PomletToggle>& toggle)
{
    const Vec3 position = toggle->GetNode().WorldPosition();
    return {position.x, position.y};
}

} // namespace

void PomletMainFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, shadow, shopToggle, coordToggle, recipeToggle, visitToggle, bbsToggle, menuToggle);
    // The animators and the effect may be absent, so each use tests them first; the toggles and
    // backgrounds are used without a test.
    OPTIONAL_FIELDS(shopAnimator, coordAnimator, recipeAnimator, visitAnimator, bbsAnimator, menuAnimator, bbsEffect);
}

void PomletMainFooter::OnCreate()
{
    AbstractSubLayer::OnCreate();
    const std::pair<PomletToggle*, FooterMenuType> toggles[] = {
        {shopToggle.Get(), FooterMenuType::Shop},     {coordToggle.Get(), FooterMenuType::Coord},
        {recipeToggle.Get(), FooterMenuType::Recipe}, {visitToggle.Get(), FooterMenuType::Visit},
        {bbsToggle.Get(), FooterMenuType::Bbs},       {menuToggle.Get(), FooterMenuType::Menu},
    };
    // Matched to the toggles above by index, so both arrays have to keep the same order. The
    // listener captures its own Ref, since the array ends with this function.
    const Ref<Animator> animators[] = {shopAnimator,  coordAnimator, recipeAnimator,
                                       visitAnimator, bbsAnimator,   menuAnimator};
    for (std::size_t index = 0; index < std::size(toggles); ++index) {
        const auto [toggle, menu] = toggles[index];
        toggle->OnValueChanged(this, [this, menu, animator = animators[index]](bool on) {
            // A copy: the hub may set the footer up again from inside.
            const SelectCallback select = onSelect;
            select(menu, on);
            // An animator without the wanted state is left as it is.
            if (animator && animator->HasState(on ? "open" : "close"))
                animator->Play(on ? "open" : "close");
        });
    }
}

Task<> PomletMainFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*shadow);
    // Badges that are inactive at this moment are not gathered, and UpdateButtonBadge will not
    // reach them later.
    buttons = GetNode().GetAllInChildren<PomletNotificationBadge>(Search::ActiveOnly);
    co_await AbstractSubLayer::OnOpen();
}

void PomletMainFooter::Setup(SelectCallback select, const IUserNoticeModel* notices, const PomletSkinSetting* skin)
{
    onSelect = std::move(select);
    // Without notices the badges stay as they are, and without a skin the colours do.
    if (notices) {
        // Notices that exist already are shown here, because the subscriptions below report only
        // later changes.
        for (const NoticeType key :
             Trellis::EnumExtension::ToEnumerable<NoticeType>([&](NoticeType key) { return notices->Exists(key); }))
            UpdateButtonBadge(true, key);
        notices->AddSubject().Subscribe(this, [this](NoticeType type) { UpdateButtonBadge(true, type); });
        notices->RemoveSubject().Subscribe(this, [this](NoticeType type) { UpdateButtonBadge(false, type); });
    }
    if (skin)
        SetColor(skin->bgColor, skin->baseColor, skin->selectedColor, skin->baseColor, skin->selectedColor);
}

PomletToggle* PomletMainFooter::ToggleOf(FooterMenuType menu) const
{
    switch (menu) {
    case FooterMenuType::Shop:
        return shopToggle.Get();
    case FooterMenuType::Coord:
        return coordToggle.Get();
    case FooterMenuType::Recipe:
        return recipeToggle.Get();
    case FooterMenuType::Visit:
        return visitToggle.Get();
    case FooterMenuType::Bbs:
        return bbsToggle.Get();
    case FooterMenuType::Menu:
        return menuToggle.Get();
    }
    // A value outside the enum gives null, which SetIsOn ignores and IsOn answers with false.
    return nullptr;
}

void PomletMainFooter::SetIsOn(FooterMenuType menu, bool on)
{
    if (PomletToggle* toggle = ToggleOf(menu))
        toggle->SetIsOn(on);
}

bool PomletMainFooter::IsOn(FooterMenuType menu) const
{
    const PomletToggle* toggle = ToggleOf(menu);
    return toggle && toggle->IsOn();
}

void PomletMainFooter::AllToggleOff()
{
    // Goes by the background's direct children rather than the named fields, so a toggle placed
    // deeper is not reached.
    for (const Ref<Node>& child : bg->GetNode().Children()) {
        if (const Ref<PomletToggle> toggle = child->Get<PomletToggle>())
            toggle->SetIsOn(false);
    }
}

void PomletMainFooter::SetColor(Color bgColor, Color normalIconColor, Color selectedIconColor, Color normalTextColor,
                                Color selectedTextColor)
{
    bg->SetColor(bgColor);
    for (const Ref<Node>& child : bg->GetNode().Children()) {
        if (const Ref<PomletToggle> toggle = child->Get<PomletToggle>())
            toggle->SetColor(bgColor, normalIconColor, selectedIconColor, normalTextColor, selectedTextColor);
    }
    // The menus' backgrounds take the footer's own background colour, so that they match when they
    // open.
    for (const Ref<Animator>& animator :
         {shopAnimator, coordAnimator, recipeAnimator, visitAnimator, bbsAnimator, menuAnimator}) {
        if (animator)
            SetTargetImageColor(animator->GetNode().GetAllInChildren<Graphic>(Search::ActiveOnly), bgColor);
    }
}

std::vector<Ref<PomletToggle>> PomletMainFooter::Toggles() const
{
    // The order is that of the child nodes. CurrentLook and SetLook both rely on it to pair
    // colours with toggles.
    std::vector<Ref<PomletToggle>> toggles;
    for (const Ref<Node>& child : bg->GetNode().Children())
        if (const Ref<PomletToggle> toggle = child->Get<PomletToggle>())
            toggles.push_back(toggle);
    return toggles;
}

std::vector<Ref<Graphic>> PomletMainFooter::AnimatorImages() const
{
    std::vector<Ref<Graphic>> images;
    for (const Ref<Animator>& animator :
         {shopAnimator, coordAnimator, recipeAnimator, visitAnimator, bbsAnimator, menuAnimator}) {
        if (!animator)
            continue;
        // Images inactive at the time of the call are left out, so the count can differ between
        // two calls on the same footer.
        for (const Ref<Graphic>& image : animator->GetNode().GetAllInChildren<Graphic>(Search::ActiveOnly))
            if (image->Name().starts_with("bg"))
                images.push_back(image);
    }
    return images;
}

std::vector<Color> PomletMainFooter::CurrentLook() const
{
    // The look is one flat list: the background, then each toggle's colours, then the menu images.
    // SetLook reads it back in exactly this order, so a change to one needs the same change in the
    // other.
    std::vector<Color> look{bg->GetColor()};
    for (const Ref<PomletToggle>& toggle : Toggles())
        for (const Color color : toggle->Colors())
            look.push_back(color);
    for (const Ref<Graphic>& image : AnimatorImages())
        look.push_back(image->GetColor());
    return look;
}

void PomletMainFooter::SetLook(const std::vector<Color>& look)
{
    // Both lists are gathered before anything is coloured, so that the size can be checked first.
    // With 6 toggles and 4 images the look must hold 1 + 30 + 4 = 35 colours; any other size
    // changes nothing.
    const std::vector<Ref<PomletToggle>> toggles = Toggles();
    const std::vector<Ref<Graphic>> images = AnimatorImages();
    // A look taken from a footer whose parts have changed since is not put on it.
    if (look.size() != 1 + toggles.size() * 5 + images.size())
        return;
    auto next = look.begin();
    bg->SetColor(*next++);
    for (const Ref<PomletToggle>& toggle : toggles) {
        // The five are the background, the normal and selected icon, then the normal and selected
        // text.
        toggle->SetColor(next[0], next[1], next[2], next[3], next[4]);
        next += 5;
    }
    for (const Ref<Graphic>& image : images)
        image->SetColor(*next++);
}

void PomletMainFooter::SetTargetImageColor(const std::vector<Ref<Graphic>>& images, Color color)
{
    for (const Ref<Graphic>& image : images) {
        if (image->Name().starts_with("bg"))
            image->SetColor(color);
    }
}

void PomletMainFooter::UpdateButtonBadge(bool show, NoticeType type)
{
    for (const Ref<PomletNotificationBadge>& badge : buttons) {
        // The search goes on after a match, so several badges with the same notice type change
        // together.
        if (badge && badge->NoticeTypeKey() == type)
            badge->SetBadgeActive(show);
    }
}

void PomletMainFooter::PlayBbsEffect()
{
    // An effect that is still showing is not started again.
    if (!bbsEffect || bbsEffect->GetNode().IsActiveSelf())
        return;
    bbsEffect->GetNode().SetActive(true);
    checkingEffect = true;
}

void PomletMainFooter::Update()
{
    if (!checkingEffect)
        return;
    // Ends the effect once it has played through, or when something else has hidden it. There is
    // no null test, because checkingEffect is set only after PlayBbsEffect has made one.
    if (!bbsEffect->GetNode().IsActiveSelf() || bbsEffect->NormalizedTime() >= 1) {
        bbsEffect->GetNode().SetActive(false);
        checkingEffect = false;
    }
}

void PomletMainFooter::SetAllDisabled()
{
    for (PomletToggle* toggle : {shopToggle.Get(), coordToggle.Get(), recipeToggle.Get(), visitToggle.Get(),
                                 bbsToggle.Get(), menuToggle.Get()})
        toggle->SetInteractable(false);
    // Normal and selected get the same grey, so a toggle that is on does not stand out. This has
    // to follow any colouring from a skin, which would replace it.
    SetColor(TutorialWhite, TutorialDisabled, TutorialDisabled, TutorialDisabled, TutorialDisabled);
}

void PomletMainFooter::EnableOne(PomletToggle& toggle, bool enabled)
{
    // Touches this toggle alone, so after SetAllDisabled the others stay grey and do not respond.
    toggle.SetInteractable(enabled);
    toggle.SetColor(TutorialWhite, TutorialNormal, TutorialSelected, TutorialNormal, TutorialSelected);
}

void PomletMainFooter::SetShopEnabled(bool enabled)
{
    EnableOne(*shopToggle, enabled);
}

void PomletMainFooter::SetRecipeEnabled(bool enabled)
{
    EnableOne(*recipeToggle, enabled);
}

void PomletMainFooter::SetVisitEnabled(bool enabled)
{
    EnableOne(*visitToggle, enabled);
}

Vec2 PomletMainFooter::ShopPosition() const
{
    // Read from the node at each call, so a caller should ask again after the footer has moved.
    return WorldXY(shopToggle);
}

Vec2 PomletMainFooter::RecipePosition() const
{
    return WorldXY(recipeToggle);
}

Vec2 PomletMainFooter::VisitPosition() const
{
    return WorldXY(visitToggle);
}

Vec2 PomletMainFooter::MenuPosition() const
{
    return WorldXY(menuToggle);
}

} // namespace Verant::Pomlet
