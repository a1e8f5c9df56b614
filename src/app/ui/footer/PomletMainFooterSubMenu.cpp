/*
 * Animates a column of menu items in and out above the footer, and lets four menus fill that
 * column with their own buttons. `GetButtonList` gives the order both animations follow: the first
 * item grows in place and the others rise after it, while on closing the first leaves last. Each
 * menu's `OnOpen` wires its taps and then runs the shared opening; its `Setup` stores the
 * callbacks and passes the close callback and skin to the base. A tap reports the choice and then
 * closes the menu.
 */
#include "app/ui/footer/PomletMainFooterSubMenu.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/footer/PomletColorChangeableItem.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletMainCoordMenu);
REGISTER_COMPONENT(PomletMainBbsMenu);
REGISTER_COMPONENT(PomletMainRecipeMenu);
REGISTER_COMPONENT(PomletMainShopMenu);

namespace {

/// When the first item starts to grow, and how far apart the others rise.
constexpr float OpenDelay = 0.35f;
constexpr float ItemStep = 0.1f;
constexpr float GrowSeconds = 0.5f;
constexpr float RiseSeconds = 0.1f;
constexpr float LeaveSeconds = 0.2f;
constexpr Ease MenuEase = Ease::OutCirc;

} // namespace

void PomletMainFooterSubMenu::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    // Optional, so `OnOpen` tests it before wiring the tap that closes the menu.
    OPTIONAL_FIELDS(bgButton);
}

Task<> PomletMainFooterSubMenu::OnOpen()
{
    if (const Ref<Node> backdrop = GetNode().Find("bg"))
        SafeAreaExpansion(*backdrop->Get<RectTransform>());
    if (bgButton)
        bgButton->SetOnClick(this, [this] { Close(); });
    // Not awaited: the items are hidden and their tweens set going here, and the base layer's
    // opening goes on while they run.
    PlayOpenAnimation();
    co_await AbstractSubLayer::OnOpen();
}

// Hides the items, then gives each its own sequence. Item 0 grows from scale 0 at 0.35 s; item n
// slides up by its own height from 0.35 + 0.1 * n, so the second starts at 0.45 s and the fourth
// at 0.65 s.
void PomletMainFooterSubMenu::PlayOpenAnimation()
{
    const std::vector<Ref<Node>> items = GetButtonList();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Ref<Node>& item = items[index];
        const Ref<RectTransform> rectangle = RectTransform::Of(*item);
        CanvasGroup::Of(*item)->SetAlpha(0);
        if (index == 0) {
            item->SetLocalScale(0.0f);
            Tweens::NewSequence()
                .Insert(OpenDelay, Tweens::Scale(item, 1.0f, GrowSeconds, MenuEase))
                .Insert(OpenDelay, Tweens::FadeGroup(item, 1, GrowSeconds, MenuEase));
            continue;
        }
        // The resting height has to be read before the item is lowered below. It is also kept for
        // `PlaceOf`, which needs it while the item is on its way.
        const float targetY = rectangle->AnchoredPosition().y;
        risingItems.emplace_back(item, targetY);
        item->SetLocalScale(1.0f);
        rectangle->SetAnchoredY(targetY - rectangle->Height());
        const float start = OpenDelay + ItemStep * static_cast<float>(index);
        Tweens::NewSequence()
            .Insert(start, Tweens::SlideY(item, targetY, RiseSeconds, MenuEase))
            .Insert(start, Tweens::FadeGroup(item, 1, RiseSeconds, MenuEase));
    }
    // Measured to the end of the last rise: four items give 3 * 0.1 + 0.35 + 0.1 = 0.75 s. The
    // test for an empty list keeps `size() - 1` from wrapping round.
    totalAnimationTime = items.empty() ? 0 : static_cast<float>(items.size() - 1) * ItemStep + OpenDelay + RiseSeconds;
}

// The first call reports the close and plays the leaving animation; a later one goes straight to
// the base layer. A forced close still reports but skips the animation.
Task<> PomletMainFooterSubMenu::OnClose(CloseMode mode)
{
    if (!closeStarted) {
        // Set before the callback runs, so a close asked for from inside it neither reports again
        // nor starts a second animation. Nothing resets it, so a menu reports its close once.
        closeStarted = true;
        // Copies: the hub's callback turns the footer toggle off, which asks for this close again.
        const Callback<> closed = onClose;
        closed();
        if (mode != CloseMode::Force)
            co_await PlayCloseAnimation();
    }
    co_await AbstractSubLayer::OnClose(mode);
}

// The items leave from the far end, 0.1 s apart, and the first shrinks when the others are gone.
// With four items the slides start at 0, 0.1 and 0.2 s, the last of them ends at 0.4 s, and the
// first shrinks from 0.4 to 0.6 s.
Task<> PomletMainFooterSubMenu::PlayCloseAnimation()
{
    const std::vector<Ref<Node>> items = GetButtonList();
    if (items.empty())
        co_return;
    const std::size_t count = items.size();
    // Stopping at 1 leaves item 0 for the end and keeps the unsigned index from passing below
    // zero. A single item skips the loop.
    for (std::size_t index = count - 1; index >= 1; --index) {
        const Ref<Node>& item = items[index];
        const Ref<RectTransform> rectangle = RectTransform::Of(*item);
        // The menu may close while it is still opening, so the old tweens are ended before alpha
        // and scale are set, or they could write over them. The slide then starts from wherever
        // the item has got to.
        Tweens::Kill(item);
        CanvasGroup::Of(*item)->SetAlpha(1);
        item->SetLocalScale(1.0f);
        const float start = static_cast<float>(count - 1 - index) * ItemStep;
        Tweens::NewSequence()
            .Insert(start,
                    Tweens::SlideY(item, rectangle->AnchoredPosition().y - rectangle->Height(), LeaveSeconds, MenuEase))
            .Insert(start, Tweens::FadeGroup(item, 0, LeaveSeconds, MenuEase));
    }
    const Ref<Node>& first = items[0];
    Tweens::Kill(first);
    CanvasGroup::Of(*first)->SetAlpha(1);
    first->SetLocalScale(1.0f);
    const float start = static_cast<float>(count) * ItemStep;
    // Awaiting this one sequence is enough, as it is the last to finish.
    co_await Tweens::NewSequence()
        .Insert(start, Tweens::Scale(first, 0.0f, LeaveSeconds, MenuEase))
        .Insert(start, Tweens::FadeGroup(first, 0, LeaveSeconds, MenuEase));
}

void PomletMainFooterSubMenu::OnBack(BackReason)
{
    Close();
}

// A null skin leaves the colours as they are. The skin's selected colour serves for both icons and
// texts.
void PomletMainFooterSubMenu::SetupBase(Callback<> close, const PomletSkinSetting* skin)
{
    onClose = std::move(close);
    if (skin)
        SetColor(skin->bgColor, skin->selectedColor, skin->selectedColor);
}

// Walks up from the button to find the rising item that is the button or holds it, and adds the
// way that item still has to go. With a target of 40, a present y of -60 and a scale of 0.5, the
// button is placed (40 + 60) * 0.5 = 50 units higher than it stands. The first item is not among
// the rising ones, as it grows in place, so a button in it is given where it stands.
Vec2 PomletMainFooterSubMenu::PlaceOf(const Q7Button& button) const
{
    const Node& node = button.GetNode();
    const Vec3 world = node.WorldPosition();
    for (const auto& [rising, targetY] : risingItems) {
        const Ref<Node> item = rising.Lock();
        if (!item)
            continue;
        const Node* around = &node;
        while (around && around != item.Get())
            around = around->ParentPointer();
        // An item without height is passed over, since the scale below divides by it.
        const Ref<RectTransform> rectangle = RectTransform::Of(*item);
        if (!around || rectangle->Height() <= 0)
            continue;
        // The rise moves the item along its parent's y, which the canvas scales as it scales the item.
        const float scale = rectangle->WorldBounds().height / rectangle->Height();
        return {world.x, world.y + (targetY - rectangle->AnchoredPosition().y) * scale};
    }
    return {world.x, world.y};
}

void PomletMainFooterSubMenu::SetColor(Color bgColor, Color iconColor, Color textColor)
{
    for (const Ref<PomletColorChangeableItem>& item :
         GetNode().GetAllInChildren<PomletColorChangeableItem>(Search::IncludeInactive))
        item->SetColor(bgColor, iconColor, textColor);
}

// The check drops taps that arrive while the menu is leaving, so a quick second tap reports
// nothing.
void PomletMainFooterSubMenu::OnButton(Q7Button& button, Callback<> report)
{
    button.SetOnClick(this, [this, report] {
        if (HasBegunClosing())
            return;
        report();
        Close();
    });
}

// Dressing up.

void PomletMainCoordMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(itemButton, pomletFashionButton, fashionButton, islandButton);
}

// The order sets the timing: items rise first and the island last, settling at 0.75 s, and on
// closing the island leaves first.
std::vector<Ref<Node>> PomletMainCoordMenu::GetButtonList() const
{
    return {Ref<Node>(&itemButton->GetNode()), Ref<Node>(&pomletFashionButton->GetNode()),
            Ref<Node>(&fashionButton->GetNode()), Ref<Node>(&islandButton->GetNode())};
}

// The handlers read `onSelect` when tapped, not when wired, so `Setup` may follow the opening but
// must come before the first tap.
Task<> PomletMainCoordMenu::OnOpen()
{
    using PomletDefine::FooterCoordType;
    OnButton(*islandButton, {this, [this] { onSelect(FooterCoordType::Island); }});
    OnButton(*fashionButton, {this, [this] { onSelect(FooterCoordType::Fashion); }});
    OnButton(*pomletFashionButton, {this, [this] { onSelect(FooterCoordType::PomletFashion); }});
    OnButton(*itemButton, {this, [this] { onSelect(FooterCoordType::Item); }});
    co_await PomletMainFooterSubMenu::OnOpen();
}

void PomletMainCoordMenu::Setup(Select select, Callback<> close, Callback<bool(int)> newItems, bool tutorialCompleted,
                                bool showNewItemBadge, const PomletSkinSetting* skin)
{
    onSelect = std::move(select);
    existsNew = std::move(newItems);
    // Calls `existsNew`, so it has to come after the assignment above.
    SetNewBadge(tutorialCompleted, showNewItemBadge);
    SetupBase(std::move(close), skin);
}

// `existsNew` is asked only when both flags are true; otherwise the badges found are turned off.
// Items without a badge are passed over. The search includes inactive nodes, or a badge once
// hidden could not be found to show it again.
void PomletMainCoordMenu::SetNewBadge(bool tutorialCompleted, bool showNewItemBadge)
{
    for (const Ref<Node>& item : GetButtonList()) {
        if (const Ref<CategoryNotificationBadge> badge =
                item->GetInChildren<CategoryNotificationBadge>(Search::IncludeInactive)) {
            badge->SetBadgeActive(tutorialCompleted && showNewItemBadge && existsNew(badge->Category()));
        }
    }
}

Vec2 PomletMainCoordMenu::IslandButtonPosition() const
{
    return PlaceOf(*islandButton);
}

// The bulletin board.

void PomletMainBbsMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(threadButton, myselfButton, everyOneButton, myThreadBadge, replyBadge);
}

// Three items, so the last is in place at 0.65 s.
std::vector<Ref<Node>> PomletMainBbsMenu::GetButtonList() const
{
    return {Ref<Node>(&threadButton->GetNode()), Ref<Node>(&myselfButton->GetNode()),
            Ref<Node>(&everyOneButton->GetNode())};
}

Task<> PomletMainBbsMenu::OnOpen()
{
    using PomletDefine::FooterBbsType;
    OnButton(*threadButton, {this, [this] { onSelect(FooterBbsType::Thread); }});
    OnButton(*myselfButton, {this, [this] { onSelect(FooterBbsType::Myself); }});
    OnButton(*everyOneButton, {this, [this] { onSelect(FooterBbsType::EveryOne); }});
    co_await PomletMainFooterSubMenu::OnOpen();
}

void PomletMainBbsMenu::Setup(Select select, Callback<> close, bool bbsMyThreadNotice, bool bbsReplyNotice,
                              const PomletSkinSetting* skin)
{
    onSelect = std::move(select);
    myThreadBadge->SetActive(bbsMyThreadNotice);
    replyBadge->SetActive(bbsReplyNotice);
    SetupBase(std::move(close), skin);
}

Vec2 PomletMainBbsMenu::EveryOneButtonPosition() const
{
    return PlaceOf(*everyOneButton);
}

// Cooking.

void PomletMainRecipeMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(recipeButton, storageButton, bioRecordButton);
    // The tutorial's menu has no aroma.
    OPTIONAL_FIELDS(aromaButton);
}

// The aroma goes last, farthest from the footer, so the timing of the other three is the same with
// or without it. A null button must stay out of the list, as the animations use each entry
// unchecked.
std::vector<Ref<Node>> PomletMainRecipeMenu::GetButtonList() const
{
    std::vector<Ref<Node>> buttons{Ref<Node>(&recipeButton->GetNode()), Ref<Node>(&storageButton->GetNode()),
                                   Ref<Node>(&bioRecordButton->GetNode())};
    if (aromaButton)
        buttons.emplace_back(&aromaButton->GetNode());
    return buttons;
}

Task<> PomletMainRecipeMenu::OnOpen()
{
    using PomletDefine::FooterRecipeType;
    OnButton(*recipeButton, {this, [this] { onSelect(FooterRecipeType::Recipe); }});
    OnButton(*storageButton, {this, [this] { onSelect(FooterRecipeType::Storage); }});
    OnButton(*bioRecordButton, {this, [this] { onSelect(FooterRecipeType::BioRecord); }});
    if (aromaButton)
        OnButton(*aromaButton, {this, [this] { onSelect(FooterRecipeType::Aroma); }});
    co_await PomletMainFooterSubMenu::OnOpen();
}

void PomletMainRecipeMenu::Setup(Select select, Callback<> close, const PomletSkinSetting* skin)
{
    onSelect = std::move(select);
    SetupBase(std::move(close), skin);
}

Vec2 PomletMainRecipeMenu::BioRecordButtonPosition() const
{
    return PlaceOf(*bioRecordButton);
}

Vec2 PomletMainRecipeMenu::RecipeButtonPosition() const
{
    // This is the first item, which grows in place, so `PlaceOf` has no rise to add.
    return PlaceOf(*recipeButton);
}

// The shops.

void PomletMainShopMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(foodShopButton, itemShopButton, itemShopBadge);
}

// With two items, closing slides the item shop away from 0 to 0.2 s and shrinks the food shop from
// 0.2 to 0.4 s.
std::vector<Ref<Node>> PomletMainShopMenu::GetButtonList() const
{
    return {Ref<Node>(&foodShopButton->GetNode()), Ref<Node>(&itemShopButton->GetNode())};
}

Task<> PomletMainShopMenu::OnOpen()
{
    using PomletDefine::FooterShopType;
    OnButton(*foodShopButton, {this, [this] { onSelect(FooterShopType::FoodShop); }});
    OnButton(*itemShopButton, {this, [this] { onSelect(FooterShopType::ItemShop); }});
    co_await PomletMainFooterSubMenu::OnOpen();
}

void PomletMainShopMenu::Setup(Select select, Callback<> close, bool showItemShopBadge, const PomletSkinSetting* skin)
{
    onSelect = std::move(select);
    itemShopBadge->SetActive(showItemShopBadge);
    SetupBase(std::move(close), skin);
}

Vec2 PomletMainShopMenu::ItemShopButtonPosition() const
{
    // The second item rises from 0.45 to 0.55 s; asked before that, this already gives its resting
    // place.
    return PlaceOf(*itemShopButton);
}

} // namespace Verant::Pomlet
