/*
 * Shows one step as a tab with a number, a lock, an on state and, for each of the two owners, a
 * look picked by SetSide. Setup stores the number and the tap callback and then draws both sides;
 * SetProgressIcon can redraw them alone. Lock and on state are stored apart, and only OnTapOn
 * weighs one against the other.
 */
#include "app/pairwork/screens/PairWorkMissionTabItem.h"

#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkMissionTabItem);

void PairWorkMissionTabItem::Describe(Fields& fields)
{
    FIELDS(button, tabDefaultNo, tabSelectNo, defaultSelectObj, selectObj, seniorBg, seniorCheck, seniorFaceObj,
           seniorCheckObj, seniorThumbnail, rookieBg, rookieCheck, rookieFaceObj, rookieCheckObj, rookieThumbnail);
    OPTIONAL_FIELDS(lockObj, defaultTexture);
}

void PairWorkMissionTabItem::OnCreate()
{
    button->OnClick(this, [this] {
        // The lock is not looked at here. The number passed counts from 0, though the label adds
        // one: tab 0 reads 1.
        if (onTap)
            onTap(tabNo);
    });
}

bool PairWorkMissionTabItem::Setup(int number, const PairWorkAccountLayoutData& seniorData,
                                   const PairWorkAccountLayoutData& rookieData, Callback<void(int)> tap)
{
    tabNo = number;
    onTap = std::move(tap);
    tabDefaultNo->SetText(std::to_string(number + 1));
    tabSelectNo->SetText(std::to_string(number + 1));
    return SetProgressIcon(number, seniorData, rookieData);
}

bool PairWorkMissionTabItem::SetSide(const Side& side, int number, const PairWorkAccountLayoutData& owner)
{
    const auto at = [&](const std::vector<bool>& flags) {
        // A number outside the list counts as false, so a short list reads as steps not done.
        return number >= 0 && number < std::ssize(flags) && flags[number];
    };
    const bool done = at(owner.NowProgress);
    const bool seen = at(owner.PrevCheckProgress);
    bool newlyDone = false;
    // Tested first, so the current step shows the face whatever its flags say. With NowProgress
    // {true, true, false}, PrevCheckProgress {true, false, false} and current id 2, tab 0 gets the
    // seen check, tab 1 the new mark and tab 2 the face.
    if (number == owner.GetCurrentProgressId()) {
        // The step that the owner is on: their face.
        side.bg->SetActive(true);
        side.faceObj->SetActive(true);
        side.thumbnail->GetNode().SetActive(true);
    } else if (done && seen) {
        side.bg->SetActive(true);
        side.faceObj->SetActive(false);
        side.thumbnail->GetNode().SetActive(false);
        side.check->SetActive(true);
        side.checkObj->SetActive(false);
    } else if (done) {
        side.bg->SetActive(false);
        side.faceObj->SetActive(false);
        side.thumbnail->GetNode().SetActive(false);
        side.check->SetActive(false);
        side.checkObj->SetActive(true);
        newlyDone = true;
    } else {
        side.bg->SetActive(true);
        side.faceObj->SetActive(true);
        side.thumbnail->GetNode().SetActive(false);
    }
    // Only a side whose face picture is on starts a load.
    if (side.thumbnail->GetNode().IsActiveSelf()) {
        if (defaultTexture)
            side.thumbnail->SetTexture(defaultTexture);
        side.thumbnail->SetTextureAsync(owner.HomThumbUrl);
    }
    return newlyDone;
}

bool PairWorkMissionTabItem::SetProgressIcon(int number, const PairWorkAccountLayoutData& seniorData,
                                             const PairWorkAccountLayoutData& rookieData)
{
    // Both sides are drawn before the results are joined: calling SetSide inside the || would skip
    // the rookie side whenever the senior one answered true.
    const bool senior =
        SetSide({seniorBg, seniorCheck, seniorFaceObj, seniorCheckObj, seniorThumbnail}, number, seniorData);
    const bool rookie =
        SetSide({rookieBg, rookieCheck, rookieFaceObj, rookieCheckObj, rookieThumbnail}, number, rookieData);
    return senior || rookie;
}

void PairWorkMissionTabItem::SetOn(bool on)
{
    isOn = on;
    selectObj->SetActive(on);
    defaultSelectObj->SetActive(!on);
}

void PairWorkMissionTabItem::OnTapOn(bool on)
{
    // A locked tab ignores off as well as on, while SetOn changes it regardless.
    if (!isLock)
        SetOn(on);
}

void PairWorkMissionTabItem::SetLock(bool locked)
{
    isLock = locked;
    if (lockObj)
        lockObj->SetActive(locked);
}

} // namespace Verant::Pomlet
