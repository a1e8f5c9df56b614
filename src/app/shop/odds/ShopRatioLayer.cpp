/*
 * Shows the chances of the items in a gacha or a single-tab list, grouped by rarity, with one row
 * for each item shown. The layer's Setup stores the data and callbacks and prepares the tabs;
 * picking a tab clears the scroll area and starts a coroutine that adds one group a frame, and
 * each group clones its rows from a template. The same groups also serve a view of coordinates,
 * without rates. Two members tie this together: currentItems holds the nodes to destroy on the
 * next clear, and builds numbers each run, so that an older one stops once a newer has begun.
 */
#include "app/shop/odds/ShopRatioLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopRatioListItem);
REGISTER_COMPONENT(ShopRatioListGroup);
REGISTER_COMPONENT(ShopRatioLayer);

using ::gacha_enum::GachaType;

namespace {

// The same three categories that ShopRatioListGroup::Setup lets in; a new one has to be added in
// both places to get a row with its icon and wish button.
bool IsShownCategory(::item_enum::ItemCategory category)
{
    return category == ::item_enum::fashion || category == ::item_enum::island ||
           category == ::item_enum::pomlet_fashion;
}

// The name must match an enum value exactly, case included. The flag is needed beside the result,
// because a failed parse also returns GACHA_TYPE_UNKNOWN, which is a valid name itself.
GachaType TypeOfName(const std::string& name, bool& known)
{
    GachaType type = ::gacha_enum::GACHA_TYPE_UNKNOWN;
    known = ::gacha_enum::GachaType_Parse(name, &type);
    return type;
}

} // namespace

void ShopRatioListItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(getFrameObj, itemNameLabel, rateLabel, categoryLabel, categoryIcon, categoryIcons, strikethrough,
           ratio_arrow, ratio_change, wishlistButton, wishGraphic);
}

void ShopRatioListItem::OnCreate()
{
    ItemCell::OnCreate();
    // Set once per row; it reads onToggleWish at the time of the tap, so Setup can change the
    // callback freely. The graphic flips first, and its new state is what gets reported.
    wishlistButton->OnClick(this, [this] {
        wishGraphic->Toggle();
        if (onToggleWish)
            onToggleWish(CurrentItemId(), wishGraphic->Flag());
    });
}

void ShopRatioListItem::Setup(const ::master::ClientItemMst& master, const std::string& rate,
                              const std::string& rateChange, const ShopRatioCallbacks& callbacks)
{
    ItemCell::Setup(master, callbacks.onSelect,
                    {.setNativeSize = true, .isAllRarity = true, .thumbnailSize = IconSize::S});
    onToggleWish = callbacks.onWish;
    // The callback is optional; without it the frame stays hidden, as it does for a count of zero.
    getFrameObj->SetActive(callbacks.getItemHavingCount && callbacks.getItemHavingCount(master.id()) > 0);
    itemNameLabel->SetText(master.name());
    rateLabel->SetActive(!rate.empty());
    if (!rate.empty())
        rateLabel->SetText(rate + "%");
    categoryLabel->SetText(InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(master.type())));
    const bool shown = IsShownCategory(master.category());
    categoryIcon->SetActive(shown);
    wishlistButton->SetActive(shown);
    if (shown)
        categoryIcon->SetSprite(categoryIcons->Get(master.category()));
    // A changed rate is shown beside the old one: rate "0.5" with rateChange "1.0" gives "0.5%"
    // with the strikethrough and arrow, then "1.0%". An empty rateChange hides all three parts.
    const bool changed = !rateChange.empty();
    strikethrough->SetActive(changed);
    ratio_arrow->SetActive(changed);
    ratio_change->SetActive(changed);
    if (changed)
        ratio_change->SetText(rateChange + "%");

    // The earlier subscription has to go first, or another item's wish state would keep changing
    // this row's graphic.
    wishObserver.Dispose();
    const Ref<const ReactiveProperty<bool>> wished =
        callbacks.isWishedItem ? callbacks.isWishedItem(master.id()) : nullptr;
    if (wished) {
        wishObserver = wished->Subscribe(this, [this](bool value) { wishGraphic->SetFlag(value); });
        // Sets the present state directly, so the graphic does not depend on a later change of the
        // property.
        wishGraphic->SetFlag(wished->Value());
    } else {
        wishGraphic->SetFlag(false);
    }
}

void ShopRatioListItem::SetItemName(const std::string& name)
{
    itemNameLabel->SetText(name);
}

void ShopRatioListGroup::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(titleLabel, rowTemplate);
}

void ShopRatioListGroup::Setup(const std::string& title, const std::vector<RatioParam>& items,
                               const ShopRatioCallbacks& callbacks)
{
    rowTemplate->SetActive(false);
    titleLabel->SetText(title);
    titleLabel->SetActive(!title.empty());
    // Island items first, then avatar fashion, then creature accessories; nothing else.
    for (const ::item_enum::ItemCategory category :
         {::item_enum::island, ::item_enum::fashion, ::item_enum::pomlet_fashion}) {
        // The input order holds within a category: fashion A, island B, fashion C come out as B,
        // A, C. Only the first entry of Master counts, and an item whose Master is empty or starts
        // with a null row is skipped.
        for (const RatioParam& item : items) {
            if (!item.Master.empty() && item.Master.front() && item.Master.front()->category() == category)
                AddSingle(item, callbacks);
        }
    }
}

// Needs an item whose Master starts with a valid row, which Setup has checked. The copy is
// switched on by hand because the template is inactive.
void ShopRatioListGroup::AddSingle(const RatioParam& item, const ShopRatioCallbacks& callbacks)
{
    const Ref<ShopRatioListItem> row = Instantiate(rowTemplate, Ref<Node>(rowTemplate->GetNode().Parent()));
    row->SetActive(true);
    row->Setup(*item.Master.front(), item.Ratio, item.ChangeRatio, callbacks);
}

void ShopRatioLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contents, footer, closeButton, themeNameLabel, ratioIcon, scrollRect, groupTemplate, tabRoot, singleTabRoot,
           singleTabText, gachaNote, luckyBagNote);
}

Task<> ShopRatioLayer::OnOpen()
{
    SafeAreaExpansionBottom(*contents);
    SafeAreaExpansionBottom(*footer);
    // The group template and both notes are only cloned from, so the originals stay hidden.
    ratioIcon->SetActive(false);
    groupTemplate->SetActive(false);
    gachaNote->SetActive(false);
    luckyBagNote->SetActive(false);
    closeButton->OnClick(this, [this] { CloseLayer(); });
    co_await AbstractSubLayer::OnOpen();
}

void ShopRatioLayer::Setup(bool gacha, GachaType defaultType, Ratio ratio, ShopRatioCallbacks given, bool tryMode,
                           Callback<> music)
{
    isGacha = gacha;
    currentType = defaultType;
    ratioParam = std::move(ratio);
    callbacks = std::move(given);
    isTryMode = tryMode;
    playShopTopMusic = std::move(music);
    themeNameLabel->SetText(ratioParam.ThemeName);
    tabRoot->SetActive(isGacha);
    singleTabRoot->SetActive(!isGacha);
    // The gacha branch only prepares the tabs; its first list is built a frame later by
    // SetupLater. The other branch builds its list at once, and SetupLater then changes nothing,
    // since SelectMainCategory acts on rewards only for a gacha.
    if (isGacha) {
        SetupTypeCategory();
    } else if (!ratioParam.RatioLists.empty()) {
        singleTabText->SetText(GetSinbleTabText(ratioParam.RatioLists.front()));
        UpdateRatioList(ratioParam.RatioLists.front());
    }
    SetupLater().Forget();
}

Task<> ShopRatioLayer::SetupLater()
{
    co_await NextFrame(Lifetime());
    SelectMainCategory(true, true);
}

// Tabs are matched by node name, which must be the name of a GachaType value. A tab whose name
// does not parse, or whose type has no list in ratioParam, is hidden, so renaming a node in the
// layout can remove its tab.
void ShopRatioLayer::SetupTypeCategory()
{
    typeToToggle.clear();
    tabListeners.Clear();
    for (const Ref<PomletToggle>& toggle : tabRoot->GetAllInChildren<PomletToggle>(Search::IncludeInactive)) {
        bool known = false;
        const GachaType type = TypeOfName(toggle->GetNode().Name(), known);
        if (known && FindList(type)) {
            toggle->SetActive(true);
            typeToToggle[type] = toggle;
            // Set without notifying, so that preparing the tabs does not start a build.
            toggle->SetIsOnWithoutNotify(type == currentType);
        } else {
            toggle->SetActive(false);
        }
    }
    // A default type without a tab falls back on the first list's, so that a list is shown from the start.
    if (!typeToToggle.contains(currentType) && !ratioParam.RatioLists.empty())
        currentType = ratioParam.RatioLists.front().GachaType;
    // Repeated because the fallback above may have changed currentType after the toggles were set.
    if (const auto found = typeToToggle.find(currentType); found != typeToToggle.end())
        found->second->SetIsOnWithoutNotify(true);
    for (const auto& [type, toggle] : typeToToggle) {
        const GachaType tabType = type;
        // Old listeners are dropped first, so a repeated setup does not make one tap select the
        // tab twice.
        toggle->onValueChanged.Clear();
        tabListeners.Add(toggle->OnValueChanged(this, [this, tabType](bool on) { SelectTypeCategory(on, tabType); }));
    }
    // Tabs follow the order of RatioLists, starting at sibling index 1: the list at index 0 goes
    // to 1, the one at 2 to 3. Index 0 is left to another child.
    for (int index = 0; index < std::ssize(ratioParam.RatioLists); ++index) {
        if (const auto found = typeToToggle.find(ratioParam.RatioLists[index].GachaType); found != typeToToggle.end())
            found->second->GetNode().SetSiblingIndex(index + 1);
    }
}

// The pointer leads into ratioParam and holds only until that is replaced. If a type occurs twice,
// the first list wins.
const RatioList* ShopRatioLayer::FindList(GachaType type) const
{
    const auto found =
        std::ranges::find_if(ratioParam.RatioLists, [type](const RatioList& list) { return list.GachaType == type; });
    return found == ratioParam.RatioLists.end() ? nullptr : &*found;
}

// Picks between the two views: reward shows the rates of the current tab, otherwise the
// coordinates. Calls for a toggle going off are ignored.
void ShopRatioLayer::SelectMainCategory(bool on, bool reward)
{
    if (!on)
        return;
    if (!reward) {
        UpdateCoordList();
        return;
    }
    if (isGacha && tabRoot->IsActiveSelf()) {
        if (const auto found = typeToToggle.find(currentType); found != typeToToggle.end()) {
            found->second->SetIsOnWithoutNotify(true);
            SelectTypeCategory(true, currentType);
        }
    }
}

void ShopRatioLayer::SelectTypeCategory(bool isOn, GachaType type)
{
    if (!isOn)
        return;
    if (const RatioList* list = FindList(type)) {
        // Changed only once a list is found, so currentType never moves to a type without one
        // here.
        currentType = type;
        UpdateRatioList(*list);
    }
}

// Destroys the groups and notes of the last build. Both callers raise builds right after, since a
// build still waiting for its frame would otherwise add to the emptied area.
void ShopRatioLayer::Clear()
{
    for (const Ref<Node>& item : currentItems)
        item->Destroy();
    currentItems.clear();
    scrollRect->ScrollToTop();
}

void ShopRatioLayer::UpdateRatioList(const RatioList& list)
{
    Clear();
    BuildRatioList(list, ++builds).Forget();
}

// The list is taken by value because the coroutine runs on over many frames, after the caller's
// reference may have ended. If builds goes from 3 to 4 during a wait, run 3 sees the difference on
// resuming and stops.
Task<> ShopRatioLayer::BuildRatioList(RatioList list, int build)
{
    const Ref<Node> content(scrollRect->Content()->GetNode());
    for (const auto& [rarity, items] : list.ParamList) {
        const Ref<ShopRatioListGroup> group = Instantiate(groupTemplate, content);
        group->SetActive(true);
        // A rarity without a name gives a group without a title.
        group->Setup(InventoryDefine::GetItemRarityName(rarity), items, callbacks);
        // Recorded before the wait, so that a Clear during it removes this group too.
        currentItems.push_back(Ref<Node>(group->GetNode()));
        // One group a frame, so that a long list never holds a frame up.
        co_await NextFrame(Lifetime());
        if (build != builds)
            co_return;
    }
    // Added last to stand below the groups; a run that was overtaken never gets here.
    const Ref<Node> note = Instantiate(isGacha ? gachaNote : luckyBagNote, content);
    note->SetActive(true);
    currentItems.push_back(note);
}

void ShopRatioLayer::UpdateCoordList()
{
    Clear();
    BuildCoordList(++builds).Forget();
}

// Adds the island group first, if it has rows, then one group for each fashion model, under the
// same run check as BuildRatioList. No note is added in this view.
Task<> ShopRatioLayer::BuildCoordList(int build)
{
    const Ref<Node> content(scrollRect->Content()->GetNode());
    const auto addGroup = [&](const std::string& title, const std::vector<ItemRow>& rows) {
        std::vector<RatioParam> items;
        items.reserve(rows.size());
        // Each row is wrapped as a Master of one, as the group reads only the first entry. The
        // empty rate and change texts hide those labels.
        for (const ItemRow& row : rows)
            items.emplace_back(std::vector<ItemRow>{row}, std::string(), std::string());
        const Ref<ShopRatioListGroup> group = Instantiate(groupTemplate, content);
        group->SetActive(true);
        group->Setup(title, items, callbacks);
        currentItems.push_back(Ref<Node>(group->GetNode()));
    };
    if (ratioParam.PotCoord && !ratioParam.PotCoord->empty()) {
        addGroup(Localize("アイランド"), *ratioParam.PotCoord);
        co_await NextFrame(Lifetime());
        if (build != builds)
            co_return;
    }
    if (!ratioParam.FashionCoord)
        co_return;
    for (std::size_t model = 0; model < ratioParam.FashionCoord->size(); ++model) {
        // Titles count from one: model 0 fills the placeholder with 1.
        addGroup(Localize("モデル{0}", model + 1), (*ratioParam.FashionCoord)[model]);
        co_await NextFrame(Lifetime());
        if (build != builds)
            co_return;
    }
}

// Looks at every row of each Master, not just the first as the groups do. The parts come in a
// fixed order whatever the list's own: pomlet and island items give the localized "Island /
// Pomlet", and a list with none of the three gives an empty text.
std::string ShopRatioLayer::GetSinbleTabText(const RatioList& list)
{
    bool island = false;
    bool fashion = false;
    bool pomlet = false;
    for (const auto& [rarity, items] : list.ParamList) {
        for (const RatioParam& item : items) {
            for (const ItemRow& row : item.Master) {
                if (!row)
                    continue;
                island |= row->category() == ::item_enum::island;
                fashion |= row->category() == ::item_enum::fashion;
                pomlet |= row->category() == ::item_enum::pomlet_fashion;
            }
        }
    }
    std::string text;
    const auto add = [&text](bool present, const std::string& part) {
        if (present)
            text += (text.empty() ? "" : " / ") + part;
    };
    add(island, Localize("Island"));
    add(fashion, Localize("Fashion"));
    add(pomlet, Localize("Pomlet"));
    return text;
}

// The music callback runs only for a list that is not a gacha and not in try mode, and before
// Close. The close button and OnBack both come through here.
void ShopRatioLayer::CloseLayer()
{
    if (playShopTopMusic && !isGacha && !isTryMode)
        playShopTopMusic();
    Close();
}

void ShopRatioLayer::OnBack(BackReason)
{
    CloseLayer();
}

} // namespace Verant::Pomlet
