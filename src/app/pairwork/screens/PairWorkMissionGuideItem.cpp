/*
 * Fills one guide page with its picture, step label and text.
 */
#include "app/pairwork/screens/PairWorkMissionGuideItem.h"

#include "app/localization/LocalizeManager.h"
#include "app/pairwork/screens/PairWorkImageLoader.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkMissionGuideItem);

void PairWorkMissionGuideItem::Describe(Fields& fields)
{
    FIELDS(guideImage, guideImageLoader, stepNoText, guideText);
}

void PairWorkMissionGuideItem::Setup(int stepNo, const std::string& imageUrl, const std::string& text)
{
    // An empty address hides the picture and starts no load, so an item set up again does not keep
    // showing its last picture.
    guideImage->GetNode().SetActive(!imageUrl.empty());
    if (!imageUrl.empty())
        guideImageLoader->ImageLoadAsync(imageUrl);
    // stepNo counts from 0, so 0 reads STEP.1.
    stepNoText->SetText(Localize("STEP.{0}", stepNo + 1));
    guideText->SetText(text);
}

} // namespace Verant::Pomlet
