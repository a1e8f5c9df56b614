/*
 * Builds a list of receivable creatures in up to two groups, limited first and normal second. Data
 * passes from the layer to a cloned group and on to cloned cells, being moved at each step, while
 * the selection callback is copied down to each cell. A tap sends the creature's id back up
 * through it.
 */
#include "app/storage/ReceivableListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ReceivableListLayoutCell);
REGISTER_COMPONENT(ReceivableListLayoutGroup);
REGISTER_COMPONENT(ReceivableListLayer);

void ReceivableListLayoutCell::Describe(Fields& fields)
{
    FIELDS(selectButton, deadlineBadge, deadlineImage, deadlineText, background, limitedTimeStamp, limitedQuantityStamp,
           nameText, scientificNameText, thumbnail);
}

void ReceivableListLayoutCell::OnCreate()
{
    UiComponent::OnCreate();
    limitedTimeStamp->SetActive(false);
    limitedQuantityStamp->SetActive(false);
    deadlineBadge->SetActive(false);
    // Wired at creation, before there is any data. The handler looks at `data` and `onSelect` when
    // tapped, so a tap before `Setup` does nothing.
    selectButton->OnClick(this, [this] {
        if (data && onSelect)
            onSelect(data->pomletId);
    });
}

void ReceivableListLayoutCell::Setup(ReceivableListLayoutCellData given, Callback<void(std::string)> select,
                                     bool isLimited)
{
    onSelect = std::move(select);
    data = std::move(given);
    // Only a positive time can bring up the stamp and the deadline badge. With 0, even a cell of
    // the limited group keeps them hidden as `OnCreate` left them.
    if (data->activateTime > 0) {
        limitedTimeStamp->SetActive(isLimited);
        if (isLimited) {
            deadlineBadge->SetActive(true);
            deadlineImage->SetColor(StorageDefine::Define::STORAGE_LIMITED_RED);
            deadlineText->SetText(
                Localize("{0}まで", TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(data->activateTime)));
        }
    }
    background->SetColor(data->color);
    nameText->SetText(data->pomletName);
    scientificNameText->SetText(Localize("【<i>{0}</i>】", data->scientificName));
    thumbnail->SetPomletThumbnailAsync(data->pomletId, false, IconSize::L);
}

void ReceivableListLayoutGroup::Describe(Fields& fields)
{
    FIELDS(titleText, noteText, cellTemplate, cellParent);
}

void ReceivableListLayoutGroup::Setup(ReceivableListLayoutGroupData group, Callback<void(std::string)> onSelect,
                                      bool isLimited)
{
    titleText->SetText(group.title);
    noteText->SetText(group.note);
    cellTemplate->GetNode().SetActive(false);
    // The group is this method's own, so its records are taken by mutable reference and can be
    // moved into the cells.
    for (ReceivableListLayoutCellData& cellData : group.cellDatas) {
        const Ref<Node> copy = Instantiate(&cellTemplate->GetNode(), cellParent);
        copy->SetActive(true);
        // `OnCreate` has to come before this call, as it hides the stamp and badge that `Setup`
        // may show.
        copy->Get<ReceivableListLayoutCell>()->Setup(std::move(cellData), onSelect, isLimited);
    }
}

void ReceivableListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(header, bg, scrollArea, closeButton, helpButton, content, limitedGroupTemplate, normalGroupTemplate);
}

void ReceivableListLayer::Setup(std::vector<ReceivableListLayoutGroupData> groups, Callback<void(std::string)> onSelect,
                                Callback<> help, Callback<> close)
{
    onClose = std::move(close);
    onHelp = std::move(help);
    // Capturing by reference holds because `add` is called only within this method, while
    // `onSelect` is alive.
    const auto add = [&](const Ref<ReceivableListLayoutGroup>& prototype, ReceivableListLayoutGroupData group,
                         bool isLimited) {
        const Ref<Node> copy = Instantiate(&prototype->GetNode(), content);
        copy->SetActive(true);
        copy->Get<ReceivableListLayoutGroup>()->Setup(std::move(group), onSelect, isLimited);
    };
    // Groups are told apart by position alone. An empty limited group is left out together with
    // its title and note.
    if (!groups.empty() && !groups[0].cellDatas.empty())
        add(limitedGroupTemplate, std::move(groups[0]), true);
    // The normal group is added even without cells, so its title and note still appear. Given
    // three groups, the third is not shown.
    if (groups.size() > 1)
        add(normalGroupTemplate, std::move(groups[1]), false);
}

Task<> ReceivableListLayer::OnOpen()
{
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*scrollArea->Get<RectTransform>());
    // Both templates are hidden before the opening is awaited, so only their filled copies remain
    // in the list.
    limitedGroupTemplate->GetNode().SetActive(false);
    normalGroupTemplate->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    helpButton->OnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
}

Task<> ReceivableListLayer::OnClose(CloseMode mode)
{
    if (onClose)
        onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
