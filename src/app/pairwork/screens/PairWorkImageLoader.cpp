/*
 * Starts loading a picture by url and, when the loader calls back, sets the image's height from
 * the texture's proportions.
 */
#include "app/pairwork/screens/PairWorkImageLoader.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkImageLoader);

void PairWorkImageLoader::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(rawImage);
}

void PairWorkImageLoader::ImageLoadAsync(const std::string& url)
{
    // The field is optional: without it the image on the same node is used, and with neither the
    // call does nothing.
    if (!rawImage)
        rawImage = GetNode().Get<Q7RawImage>();
    if (!rawImage)
        return;
    rawImage->SetTextureAsync(url, 0, false, {this, [this] { FitHeight(); }});
}

void PairWorkImageLoader::FitHeight()
{
    if (!rawImage)
        return;
    const Ref<Texture>& texture = rawImage->GetTexture();
    // A picture without a width keeps the height it had.
    if (!texture || texture->Width() <= 0)
        return;
    RectTransform& frame = rawImage->Rectangle();
    // A 600 by 400 texture in a frame 300 wide gives 300 * 400 / 600 = 200 high.
    frame.SetHeight(frame.Width() * static_cast<float>(texture->Height()) / static_cast<float>(texture->Width()));
}

} // namespace Verant::Pomlet
