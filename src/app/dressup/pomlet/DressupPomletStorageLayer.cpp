/*
 * Draws a scrolling picker of creatures and reports the player's choice through callbacks given at
 * setup. A setup call stores the mode and callbacks first and then hands the creatures to
 * UpdateList, which turns them into rows and makes the grid draw its cells from them. The rows
 * hold the true state of the checks, because a cell is reused for other creatures and keeps
 * nothing of its own. A tap goes from the cell back to the layer, which either passes on one
 * creature and closes, or changes a row, asks whether that is allowed and redraws.
 */
#include "app/dressup/pomlet/DressupPomletStorageLayer.h"

#include "app/assets/SpriteWaiter.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroupGrid.h"

#include "enum/pomlet_enum.pb.h"
#include "master/pomlet_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletStorageListLayoutItem);
REGISTER_COMPONENT(DressupPomletStorageLayer);

namespace {

constexpr float StorageGridExtraHeight = 60;

} // namespace

// One cell

void DressupPomletStorageListLayoutItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(selectButton, pomletName, selectFrame, thumbnail, defaultThumbnail, checkbox, checkboxOnBg, checkboxOffBg,
           checkboxDisable, bgYamiObject, stayingIcon);
}

// Runs each time the grid gives this cell a creature, so it sets every visible part again.
// Anything left out would still show the previous creature's state.
void DressupPomletStorageListLayoutItem::Setup(Ref<PomletProperty> shownPomlet, bool yami, bool selected,
                                               bool checkableCell, Callback<> tap, Callback<bool(bool)> check)
{
    pomlet = std::move(shownPomlet);
    onTap = std::move(tap);
    onCheck = std::move(check);
    checkable = checkableCell;
    // The handlers are attached once, on the first call, since a second subscription would answer
    // one tap twice. They read `checkable`, `onTap` and `onCheck` from the cell at the time of the
    // tap, so they act for the creature shown then. The name colour is read here too, before the
    // first SetColor below can change it.
    if (!wired) {
        wired = true;
        nameColor = pomletName->GetColor();
        checkbox->OnValueChanged(this, [this](bool on) {
            if (!checkable)
                return;
            checkboxOnBg->SetActive(on);
            // A refused check is taken back without a notification. With one, this handler would
            // run again and report an uncheck the player never made.
            if (!onCheck(on)) {
                checkbox->SetIsOnWithoutNotify(false);
                checkboxOnBg->SetActive(false);
            }
        });
        // In a take-off the whole cell works as the box: flipping the toggle leads to the handler
        // above, so both ways of checking pass the same question.
        selectButton->OnClick(this, [this] {
            if (checkable)
                checkbox->SetIsOn(!checkbox->IsOn());
            else
                onTap();
        });
    }

    GetNode().SetName(pomlet->PomletUid());
    selectFrame->SetActive(selected);
    stayingIcon->SetActive(pomlet->IsStayingHotel());
    pomletName->SetText(OthersText(pomlet->Name()));
    pomletName->SetColor(StringExtentions::ToPomletNameDisplayColor(pomlet->Name(), nameColor));
    bgYamiObject->SetActive(yami);
    checkbox->GetNode().SetActive(checkable);

    // The species' picture stands in until the creature's own has come, and whenever it cannot.
    thumbnail->GetNode().SetActive(false);
    // The number marks this call. If a picture is asked for at 3 and the cell is set up again
    // before it comes, `shown` is 4 and the late answer no longer matches.
    const int showing = ++shown;
    defaultThumbnail->SetPomletThumbnailAsync(
        pomlet->PomletId(), false, IconSize::S,
        {this, [this, showing] {
             // Tested after each of the two loads, since the cell can pass to another creature
             // during either. A creature without an image address keeps the species' picture.
             if (showing != shown || pomlet->ImageUrl().empty())
                 return;
             thumbnail->SetTextureAsync(pomlet->ImageUrl(), 0, false, {this, [this, showing] {
                                                                           if (showing == shown)
                                                                               thumbnail->GetNode().SetActive(true);
                                                                       }});
         }});
}

void DressupPomletStorageListLayoutItem::ShowCheck(bool on, bool canSelect)
{
    // Set silently, because this is a redraw and not a tap. A notification would reach
    // OnCheckChanged, which redraws the cells and would come back here.
    checkbox->SetIsOnWithoutNotify(on);
    checkboxOnBg->SetActive(on);
    // Exactly one of the three backgrounds is active: checked, free, or refused. A checked box
    // never looks refused, so it can still be cleared when the limit is reached.
    checkboxOffBg->SetActive(!on && canSelect);
    checkboxDisable->SetActive(!on && !canSelect);
}

// The picker

void DressupPomletStorageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(layout, gridFrame, cellTemplate, titleText, descriptionText, indicatorText, sortButton, closeButton,
           submitButton, sortName, filterOnObject, ascIcon, descIcon);
}

// The mode, the framed uid and the test for the dark kind must be set before UpdateList, which
// draws cells that read them.
void DressupPomletStorageLayer::SetupForStorage(PomletProperties source, Callback<void(Ref<PomletProperty>)> onSelect,
                                                Callback<> onClickSortButton, const std::string& selectedUid,
                                                bool isOnFilter, int storagePomletCount,
                                                const PomletMasterRepository& species)
{
    operationType = Type::Storage;
    onSelectStoragePomlet = std::move(onSelect);
    selectedPomletUid = selectedUid;
    SetSpecies(species);
    titleText->SetText(Localize("保管ケージのポムレットを選ぶ"));
    descriptionText->SetText(Localize("保管ケージのポムレットを選んで着せ替えられます"));
    sortButton->OnClick(this, [onClickSortButton] { onClickSortButton(); });
    ShowSubmitButton(false);
    // Without the submit button the grid reaches further down, into the room the button leaves.
    const Ref<RectTransform> frame = RectTransform::Of(*gridFrame);
    frame->SetHeight(frame->PreferredHeight(frame->Width()) + StorageGridExtraHeight);
    closeButton->OnClick(this, [this] { Close(); });
    UpdateList(std::move(source));
    // Counted from the rows, as `source` has been moved away by now. This needs UpdateList to have
    // run.
    UpdatePomletIndicatorText(isOnFilter, static_cast<int>(rows.size()), storagePomletCount);
}

// The callbacks are stored before UpdateList because drawing a cell already asks
// `canSelectTakeOffPomlet`.
void DressupPomletStorageLayer::SetupForTakeOff(PomletProperties source,
                                                Callback<void(const PomletProperties&)> onSubmit,
                                                Callback<bool(int)> onSelectTakeOff, Callback<bool(int)> canSelect,
                                                const PomletMasterRepository&)
{
    operationType = Type::TakeOff;
    onSelectPomletList = std::move(onSubmit);
    onSelectTakeOffPomlet = std::move(onSelectTakeOff);
    canSelectTakeOffPomlet = std::move(canSelect);
    // The rows of creatures wearing an item carry no kind, so none of them sits on the dark background.
    isYami = nullptr;
    titleText->SetText(Localize("アイテムを外すポムレットを選ぶ"));
    descriptionText->SetText(Localize("アイテムを使用中のポムレット"));
    sortButton->GetNode().SetActive(false);
    ShowSubmitButton(true);
    submitButton->OnClick(this, [this] { Submit(); });
    // Nothing is checked at the start, so there is nothing to submit. The layer doesn't switch the
    // button on itself; that is left to the owner's answer to a check.
    UpdateSubmitButton(false);
    closeButton->OnClick(this, [this] { Close(); });
    UpdateList(std::move(source));
    UpdateTakeOffIndicator();
}

// The stored function keeps a reference to the repository, which must therefore outlive its use by
// this layer. An id without a master row counts as not dark.
void DressupPomletStorageLayer::SetSpecies(const PomletMasterRepository& species)
{
    // A creature of the dark kind sits on its own background among the stored ones.
    isYami = [&species](const std::string& pomletId) {
        const auto row = species.GetOrDefault(pomletId);
        return row && row->category() == ::pomlet_enum::YAMI;
    };
}

void DressupPomletStorageLayer::SetSortName(StorageDefine::SortType type)
{
    sortName->SetText(StorageDefine::Define::SortTypeName(type));
    const bool descending = StorageDefine::Define::IsDescending(type);
    descIcon->SetActive(descending);
    ascIcon->SetActive(!descending);
}

void DressupPomletStorageLayer::SetFilterOn(bool on)
{
    filterOnObject->SetActive(on);
}

// With the filter on, 12 matches out of 40 stored show 12; with it off, the text shows 40.
void DressupPomletStorageLayer::UpdatePomletIndicatorText(bool isOnFilter, int filteredCount, int storedCount)
{
    indicatorText->SetText(isOnFilter ? Localize("絞り込み： {0}匹", filteredCount)
                                      : Localize("保管ポムレット数： {0}匹", storedCount));
}

// Replaces all rows, so earlier checks are lost. An empty source leaves an empty grid.
void DressupPomletStorageLayer::UpdateList(PomletProperties source)
{
    rows.clear();
    for (Ref<PomletProperty>& pomlet : source) {
        // Worked out before the push, which moves the creature out of `source`. In a take-off
        // `isYami` is empty and is not called.
        const bool yami = isYami && isYami(pomlet->PomletId());
        rows.push_back({std::move(pomlet), yami, false});
    }
    Rebuild();
}

void DressupPomletStorageLayer::UpdateSubmitButton(bool interactable)
{
    SetSwitchedOn(*submitButton, interactable);
}

void DressupPomletStorageLayer::ShowSubmitButton(bool shown)
{
    submitButton->GetNode().SetActive(shown);
}

// Counts rows and not cells, so checked creatures that are scrolled out of sight are included.
int DressupPomletStorageLayer::CheckedCount() const
{
    return static_cast<int>(std::ranges::count_if(rows, [](const Row& row) { return row.isOn; }));
}

void DressupPomletStorageLayer::Rebuild()
{
    // The grid is bound to the template once; later lists only change the rows that ShowCell
    // reads.
    if (!bound) {
        bound = true;
        layout->Bind(cellTemplate, this,
                     [this](DressupPomletStorageListLayoutItem& cell, int index) { ShowCell(cell, index); });
    }
    // Every cell is drawn again from the top for the new creatures.
    layout->ForceUpdate(0);
    layout->ForceUpdate(static_cast<int>(rows.size()));
}

void DressupPomletStorageLayer::ShowCell(DressupPomletStorageListLayoutItem& cell, int index)
{
    // An index outside the current rows leaves the cell as it is.
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const Row& row = rows[static_cast<std::size_t>(index)];
    const bool takeOff = operationType == Type::TakeOff;
    // The tap keeps its own reference to the creature, since a later UpdateList destroys the row.
    // The check keeps the index instead, because it has to change the row itself.
    cell.Setup(row.pomlet, row.yami, !takeOff && row.pomlet->PomletUid() == selectedPomletUid, takeOff,
               {this,
                [this, pomlet = row.pomlet] {
                    onSelectStoragePomlet(pomlet);
                    Close();
                }},
               {this, [this, index](bool on) { return OnCheckChanged(static_cast<std::size_t>(index), on); }});
    // Asked only in a take-off; the storage mode sets no such callback.
    if (takeOff)
        cell.ShowCheck(row.isOn, canSelectTakeOffPomlet(CheckedCount()));
}

bool DressupPomletStorageLayer::OnCheckChanged(std::size_t index, bool on)
{
    if (index >= rows.size())
        return false;
    // The row changes before the question, so the count includes this check. With five checked, a
    // sixth asks with 6, is refused and is cleared again, which brings the count back to 5.
    rows[index].isOn = on;
    if (!onSelectTakeOffPomlet(CheckedCount())) {
        rows[index].isOn = false;
        return false;
    }
    UpdateTakeOffIndicator();
    // Every cell in sight redraws its box: a fifth check leaves the others refused.
    layout->ForceUpdate(static_cast<int>(rows.size()));
    return true;
}

void DressupPomletStorageLayer::UpdateTakeOffIndicator()
{
    // Shows how many would still wear the item: 8 wearers with 3 checked give 5/8.
    const int total = static_cast<int>(rows.size());
    indicatorText->SetText(Localize("アイテム使用中： {0}/{1}", total - CheckedCount(), total));
}

// The chosen creatures are passed on in row order, before the layer closes.
void DressupPomletStorageLayer::Submit()
{
    PomletProperties chosen;
    for (const Row& row : rows)
        if (row.isOn)
            chosen.push_back(row.pomlet);
    onSelectPomletList(chosen);
    Close();
}

} // namespace Verant::Pomlet
