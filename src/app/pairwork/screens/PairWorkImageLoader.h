#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

namespace Verant::Pomlet {

class Q7RawImage;

/// Loads a guide picture from its address into the picture beside it, whose height then follows the picture's
/// proportions at the width it has. A failed load leaves it as it was.
class PairWorkImageLoader : public UiComponent {
public:
    void ImageLoadAsync(const std::string& url);
    void Describe(Fields& fields) override;

private:
    void FitHeight();

    Ref<Q7RawImage> rawImage;
};

} // namespace Verant::Pomlet
