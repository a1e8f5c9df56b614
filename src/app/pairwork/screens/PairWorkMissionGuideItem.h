#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class PairWorkImageLoader;
class Q7RawImage;

/// One page of a step's guide: a picture and what to do.
class PairWorkMissionGuideItem : public UiComponent {
public:
    void Setup(int stepNo, const std::string& imageUrl, const std::string& guideText);
    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> guideImage;
    Ref<PairWorkImageLoader> guideImageLoader;
    Ref<Text> stepNoText;
    Ref<Text> guideText;
};

} // namespace Verant::Pomlet
