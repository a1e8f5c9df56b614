/*
 * Drives a row of category tabs whose node names are parsed into integer keys, and slides a
 * highlight to the chosen one. Setup must run first: it fills the map from toggle to key, connects
 * the toggles and reports the starting tab. A tap then goes through OnChangeCategoryInternal,
 * which drops repeats, tells the owner and starts SelectTab for the highlight. The footers below
 * supply the name parsing for item types and, for hair, a highlight of their own.
 */
#include "app/dressup/DressupCategorySelectLayer.h"

#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_type.pb.h"

#include <array>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupItemTypeFooter);
REGISTER_COMPONENT(DressupHairFooter);

namespace {

// Searched in both directions, so names and values must each stay unique. The names must match the
// tab nodes letter for letter, and the array size has to change along with the rows.
constexpr std::array<std::pair<std::string_view, ::item_type_enum::ItemType>, 24> ItemTypeNames{{
    {"Face", ::item_type_enum::FACE},
    {"Eye", ::item_type_enum::EYE},
    {"EyeBrow", ::item_type_enum::EYE_BROW},
    {"Nose", ::item_type_enum::NOSE},
    {"Mouth", ::item_type_enum::MOUTH},
    {"Cheek", ::item_type_enum::CHEEK},
    {"Hair", ::item_type_enum::HAIR},
    {"FrontHair", ::item_type_enum::FRONT_HAIR},
    {"BackHair", ::item_type_enum::BACK_HAIR},
    {"Tops", ::item_type_enum::TOPS},
    {"Bottoms", ::item_type_enum::BOTTOMS},
    {"Onepiece", ::item_type_enum::ONEPIECE},
    {"Outer", ::item_type_enum::OUTER},
    {"Inner", ::item_type_enum::INNER},
    {"Shoes", ::item_type_enum::SHOES},
    {"AccessoryHead", ::item_type_enum::ACCESSORY_HEAD},
    {"AccessoryHair", ::item_type_enum::ACCESSORY_HAIR},
    {"AccessoryFace", ::item_type_enum::ACCESSORY_FACE},
    {"AccessoryRight", ::item_type_enum::ACCESSORY_RIGHT},
    {"AccessoryLeft", ::item_type_enum::ACCESSORY_LEFT},
    {"AccessoryBody", ::item_type_enum::ACCESSORY_BODY},
    {"AccessoryBack", ::item_type_enum::ACCESSORY_BACK},
    {"AccessorySkin", ::item_type_enum::ACCESSORY_SKIN},
    {"PomletAccessory", ::item_type_enum::POMLET_ACCESSORY},
}};

} // namespace

std::string_view Dressup::ItemTypeName(ItemType type)
{
    for (const auto& [name, value] : ItemTypeNames)
        if (value == type)
            return name;
    return "None";
}

Dressup::ItemType Dressup::ParseItemTypeName(std::string_view name)
{
    for (const auto& [entry, value] : ItemTypeNames)
        if (entry == name)
            return value;
    // "None" has no row, so what ItemTypeName gives for an unlisted type comes back as
    // ITEM_TYPE_NONE.
    return ::item_type_enum::ITEM_TYPE_NONE;
}

void DressupCategorySelectLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(toggles);
    OPTIONAL_FIELDS(normalTabCategory, selectTab, selectMoreTab);
}

void DressupCategorySelectLayer::Setup(MainCategory mainCategory, int defaultTab, ChangeCallback onChange,
                                       std::function<bool(int)> existsNew, bool showNewItemBadge)
{
    mainCaterogy = mainCategory;
    onChangeCategory = std::move(onChange);
    currentCategory = defaultTab;
    // The map is keyed by raw pointers, so entries from an earlier Setup are dropped first.
    keyValuePairs.clear();
    for (const Ref<Q7Toggle>& toggle : toggles) {
        const int key = Parse(toggle->GetNode().Name());
        keyValuePairs[toggle.Get()] = key;
        // Set silently, because the starting tab is reported once, after the loop.
        toggle->SetIsOnWithoutNotify(key == defaultTab);
        if (key == defaultTab) {
            lastToggle = Weak<Q7Toggle>(toggle);
            SelectTab(key, Weak<Q7Toggle>(toggle), 0).Forget();
        }
        // The badge node is optional, and a missing existsNew hides it just as showNewItemBadge
        // being false does.
        if (const Ref<Node> badge = toggle->GetNode().Find("newBadge"))
            badge->SetActive(showNewItemBadge && existsNew && existsNew(key));
        // The toggle is held weakly so that its own handler does not keep it alive. The tab being
        // switched off reports a change too, which is ignored.
        toggle->OnValueChanged(this, [this, target = Weak<Q7Toggle>(toggle)](bool on) {
            if (const Ref<Q7Toggle> live = target.Lock(); live && on)
                OnChangeCategoryInternal(*live);
        });
    }
    if (onChangeCategory)
        onChangeCategory(mainCaterogy, defaultTab);
}

void DressupCategorySelectLayer::OnChangeCategoryInternal(Q7Toggle& toggle)
{
    // Remembered even when the key is unchanged, since ReturnCategory goes back to this toggle.
    lastToggle = Weak<Q7Toggle>(toggle);
    const int key = keyValuePairs[&toggle];
    if (key == currentCategory)
        return;
    currentCategory = key;
    if (onChangeCategory)
        onChangeCategory(mainCaterogy, key);
    SelectTab(key, Weak<Q7Toggle>(toggle), SelectTabSeconds).Forget();
}

// Switches to a category without touching lastToggle or the highlight. From tab 7 to key 99,
// ReturnCategory later finds 7 different from 99 and reports 7 again; if currentCategory were left
// at 7, it would return early.
void DressupCategorySelectLayer::OnChangeCategoryToCoord(int key)
{
    currentCategory = key;
    if (onChangeCategory)
        onChangeCategory(mainCaterogy, key);
}

void DressupCategorySelectLayer::ReturnCategory()
{
    if (const Ref<Q7Toggle> toggle = lastToggle.Lock())
        OnChangeCategoryInternal(*toggle);
}

bool DressupCategorySelectLayer::IsNormalTab(int key) const
{
    // With no names listed, every tab counts as normal and selectTab is the highlight shown.
    return normalTabCategory.empty() ||
           std::ranges::any_of(normalTabCategory, [&](const std::string& name) { return Parse(name) == key; });
}

void DressupCategorySelectLayer::MoveRing(RectTransform& ring, RectTransform& toggle, float seconds)
{
    // The width comes first, so that MoveHighlight measures the ring's centre at its final size.
    ring.SetWidth(toggle.Width());
    MoveHighlight(ring, toggle, seconds);
}

void DressupCategorySelectLayer::MoveHighlight(RectTransform& highlight, RectTransform& toward, float seconds)
{
    RectTransform* space = highlight.Parent();
    if (!space)
        return;
    // Shifting by the distance between the centres works for any pivot or anchor: at anchored x
    // 100 with its centre at 120, a highlight bound for a tab centred at 300 goes to 280.
    const float target =
        highlight.AnchoredPosition().x + toward.BoundsIn(*space).Center().x - highlight.BoundsIn(*space).Center().x;
    highlight.GetNode().SetActive(true);
    if (seconds <= 0)
        highlight.SetAnchoredX(target);
    else
        Tweens::SlideX(highlight, target, seconds, Ease::OutQuart);
}

Task<> DressupCategorySelectLayer::SelectTab(int key, Weak<Q7Toggle> toggle, float seconds)
{
    // Slides and fades still running are stopped first, or they would pull against the new ones
    // when tabs are changed quickly.
    for (const Ref<Q7Image>& image : {selectTab, selectMoreTab})
        if (image)
            Tweens::Kill(image->GetNode());
    if (seconds <= 0)
        co_await Yield(Lifetime());
    // Locked after the wait, as the toggle may have gone in the meantime.
    const Ref<Q7Toggle> target = toggle.Lock();
    if (!target)
        co_return;
    const bool normal = IsNormalTab(key);
    // Both highlights move to the tab and only their alpha differs, so the one fading in is not
    // left behind at an older tab.
    for (const auto& [image, shown] : {std::pair{selectTab, normal}, std::pair{selectMoreTab, !normal}}) {
        if (!image)
            continue;
        MoveRing(image->Rectangle(), target->Rectangle(), seconds);
        if (seconds <= 0)
            image->SetAlpha(shown ? 1 : 0);
        else
            Tweens::Fade(image, shown ? 1.0f : 0.0f, seconds);
    }
}

void DressupCategorySelectLayer::UpdateSelect(int category)
{
    for (const Ref<Q7Toggle>& toggle : toggles) {
        if (keyValuePairs[toggle.Get()] != category)
            continue;
        // Comes before currentCategory is set: a change handler run by this call must still see
        // the old category, or it would take the switch for a repeat and report nothing.
        toggle->SetIsOn(true);
        currentCategory = category;
        return;
    }
}

int DressupItemTypeFooter::Parse(std::string_view name) const
{
    return Dressup::ParseItemTypeName(name);
}

void DressupHairFooter::Describe(Fields& fields)
{
    DressupItemTypeFooter::Describe(fields);
    FIELDS(hairTab, hairTabBacground);
}

Task<> DressupHairFooter::SelectTab(int key, Weak<Q7Toggle> toggle, float seconds)
{
    // Set before any wait, so the ground behind the hair tabs changes at once. This version moves
    // hairTab alone and does not fade it, in place of the base's pair of highlights.
    hairTabBacground->SetActive(key == ::item_type_enum::HAIR || key == ::item_type_enum::FRONT_HAIR ||
                                key == ::item_type_enum::BACK_HAIR);
    if (seconds <= 0)
        co_await Yield(Lifetime());
    if (const Ref<Q7Toggle> target = toggle.Lock())
        MoveRing(hairTab->Rectangle(), target->Rectangle(), seconds);
}

} // namespace Verant::Pomlet
