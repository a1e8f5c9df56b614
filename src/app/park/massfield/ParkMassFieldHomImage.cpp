/*
 * Downloads one picture into a slot's renderer and lays recoloured copies of it over that on a
 * second renderer. A request runs through the download to `PutPicture`, which keeps both the
 * sprite and its texture; a recoloured copy can be built only while both are held. The pixels are
 * read at the first recolouring and kept until the picture changes. `downloadSerial` ties each
 * running download to the request that began it. Flashes and the stone look share one overlay
 * renderer, one texture and one tween, so starting either ends the other's fade.
 */
#include "app/park/massfield/ParkMassFieldHomImage.h"

#include "app/assets/RawImageLoader.h"
#include "app/park/massfield/ParkMassFieldHomDoll.h"
#include "engine/animation/Tweens.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkMassFieldHomImage);

void ParkMassFieldHomImage::Describe(Fields& fields)
{
    PotObject::Describe(fields);
    FIELDS(figure, homImage, overlayImage, skillEffParent, zodOvodiParent);
    // The code copes without these: no pattern leaves the stone a plain grey, no dolls means none
    // is active, and the size has its default.
    OPTIONAL_FIELDS(stoneTexture, homDolls, displaySize);
}

void ParkMassFieldHomImage::Init()
{
    // Only empties the kept pixels; `StonePixels` reads the pattern at its next call.
    stoneTexturePixels.clear();
}

const std::vector<Color>& ParkMassFieldHomImage::StonePixels()
{
    if (!stoneTexturePixels.empty() || !stoneTexture)
        return stoneTexturePixels;
    const Bitmap pattern = stoneTexture->Rasterize();
    stoneTexturePixels.reserve(pattern.Pixels().size());
    for (const Rgba8 pixel : pattern.Pixels())
        stoneTexturePixels.push_back(pixel.ToColor());
    return stoneTexturePixels;
}

void ParkMassFieldHomImage::SetLoader(Weak<RawImageLoader> value)
{
    loader = std::move(value);
}

Task<Ref<Sprite>> ParkMassFieldHomImage::SetImage(std::string thumbUrl, bool show, Kept kept)
{
    return DownloadAndDisplayImageAsync(std::move(thumbUrl), show, kept);
}

Task<Ref<Sprite>> ParkMassFieldHomImage::DownloadAndDisplayImageAsync(std::string thumbUrl, bool show, Kept kept)
{
    // Request 1 may still be waiting when request 2 raises the counter to 2; on waking, 1 no
    // longer matches and its result is dropped.
    const int serial = ++downloadSerial;
    const Ref<RawImageLoader> images = loader.Lock();
    Ref<Texture> texture;
    if (images && !thumbUrl.empty()) {
        // A picture not trusted is loaded from the copy on disk, which the server is asked about: a newer picture that
        // it sends afterwards takes the slot.
        if (kept == Kept::AskedAgain)
            images->RemoveCache(RawImageLoader::KeyOf(thumbUrl));
        const Observable<Ref<Texture>> load = images->LoadAsync(thumbUrl);
        // The first value is left to the await below. A later one replaces the picture without
        // touching the figure's visibility, and the test of `sprite` keeps it out of a slot that
        // was left empty.
        load.Skip(1).Subscribe(this, [this, serial](const Ref<Texture>& newer) {
            if (newer && serial == downloadSerial && sprite)
                PutPicture(newer);
        });
        try {
            texture = co_await load.FirstAsync(Lifetime());
        } catch (const std::exception& error) {
            Log::Warning("park: the picture at {0} could not be had: {1}", thumbUrl, error.what());
        }
    }
    // Tested before the failure branch too, so that an old download that failed can't wipe out a
    // newer picture.
    if (serial != downloadSerial || IsDestroyed())
        co_return nullptr; // A newer picture was asked for meanwhile, or the slot has gone.
    if (!texture) {
        SetEmptySprite();
        co_return nullptr;
    }
    const Ref<Sprite> downloaded = PutPicture(texture);
    // Reached only with a picture: after a failed download `show` is not applied and the figure
    // keeps its state.
    figure->SetActive(show);
    co_return downloaded;
}

Ref<Sprite> ParkMassFieldHomImage::PutPicture(const Ref<Texture>& texture)
{
    texture->SetFilter(TextureFilter::Nearest);
    const Ref<Sprite> downloaded =
        Sprite::FromTexture(texture, SpriteLayout{.pivot = BasePivot, .pixelsPerUnit = PixelsPerUnit});
    // These pixels belong to the picture before; kept, they would be what the next overlay
    // recolours.
    picturePixels.reset();
    SetSprite(downloaded);
    originalTexture = texture;
    return downloaded;
}

// Leaves `originalTexture` alone: `PutPicture` sets it, and the recolouring needs it.
void ParkMassFieldHomImage::SetSprite(Ref<Sprite> shown)
{
    sprite = std::move(shown);
    spriteAssigned = true;
    homImage->SetSprite(sprite);
    FitToDisplaySize(*homImage, sprite);
}

void ParkMassFieldHomImage::SetEmptySprite()
{
    sprite = nullptr;
    originalTexture = nullptr;
    // The empty picture counts as assigned: `ExistsSprite` is true while `HasPicture` is false.
    spriteAssigned = true;
    homImage->SetSprite(nullptr);
    homImage->GetNode().SetActive(true);
}

void ParkMassFieldHomImage::SetFlip(bool flip)
{
    flipped = flip;
    FitToDisplaySize(*homImage, sprite);
    FitToDisplaySize(*overlayImage, overlayImage->GetSprite());
}

// Width and height are scaled separately, so a picture that isn't square is stretched to the slot.
// One 64 pixels wide is 0.64 units at 100 pixels per unit, giving 1.6 / 0.64 = 2.5, or -2.5 when
// flipped. A missing or zero size gives 1 instead of a division by zero.
void ParkMassFieldHomImage::FitToDisplaySize(SpriteRenderer& renderer, const Ref<Sprite>& shown) const
{
    const Vec2 size = shown ? Vec2(shown->Bounds().width, shown->Bounds().height) : Vec2(0);
    const float x = size.x > 0 ? displaySize.x / size.x : 1;
    const float y = size.y > 0 ? displaySize.y / size.y : 1;
    renderer.GetNode().SetLocalScale({flipped ? -x : x, y, 1});
}

// Raising the serial makes a download still under way drop its result instead of filling the slot
// again.
void ParkMassFieldHomImage::DestroyHomSprite()
{
    // Downloaded pictures belong to the image cache, which lets them go; only the slot's hold on them ends here.
    ++downloadSerial;
    sprite = nullptr;
    spriteAssigned = false;
    originalTexture = nullptr;
    picturePixels.reset();
    homImage->SetSprite(nullptr);
}

bool ParkMassFieldHomImage::IsHomDollActive() const
{
    return std::ranges::any_of(homDolls,
                               [](const Ref<ParkMassFieldHomDoll>& doll) { return doll && doll->IsActive(); });
}

void ParkMassFieldHomImage::HideZodOvodiObjects()
{
    if (zodOvodiParent)
        for (const Ref<Node>& child : zodOvodiParent->Children())
            child->SetActive(false);
}

Color ParkMassFieldHomImage::CalculateFinalColor(Color original, Color target, ColorMode mode)
{
    // Comes before the modes because stone and fill return full alpha, which would turn the clear
    // surroundings of the figure into a solid block.
    if (original.a <= 0)
        return {1, 1, 1, 0};
    switch (mode) {
    case ColorMode::Stone: {
        // The weights add up to 1, so white gives 0.9, and (1, 0.5, 0) gives 0.595 * 0.9 = 0.5355.
        const float grey =
            (LuminosityGrayscaleConversionWeights.x * original.r + LuminosityGrayscaleConversionWeights.y * original.g +
             LuminosityGrayscaleConversionWeights.z * original.b) *
            GrayScaleAdjustRate;
        return {grey, grey, grey, 1};
    }
    case ColorMode::FillColor:
        return {target.r, target.g, target.b, 1};
    case ColorMode::Overlay:
        return {original.r * target.r, original.g * target.g, original.b * target.b, original.a * target.a};
    }
    return original;
}

Color ParkMassFieldHomImage::ConvertToStoneImage(Color source, std::size_t index, const std::vector<Color>& stonePixels)
{
    // Also keeps the modulo below from dividing by zero.
    if (stonePixels.empty())
        return source;
    // The index counts pixels through the whole bitmap: with a pattern of 64 pixels, index 70
    // takes pixel 6. Rows line up only when pattern and picture are equally wide. A red of 0.5
    // leaves a quarter of the brightness.
    const float s = stonePixels[index % stonePixels.size()].r;
    return {source.r * s * s, source.g * s * s, source.b * s * s, source.a};
}

Bitmap ParkMassFieldHomImage::ModifyOverlayTexColor(const Bitmap& original, Color targetColor, ColorMode mode,
                                                    const std::vector<Color>& stonePixels)
{
    // The bitmap's rows run from the top, so the stone pattern is laid over the picture as it reads, row by row.
    Bitmap result(original.Width(), original.Height());
    const auto source = original.Pixels();
    const auto target = result.Pixels();
    for (std::size_t i = 0; i < source.size(); ++i) {
        Color color = CalculateFinalColor(source[i].ToColor(), targetColor, mode);
        if (mode == ColorMode::Stone)
            color = ConvertToStoneImage(color, i, stonePixels);
        target[i] = Rgba8::From(color);
    }
    return result;
}

void ParkMassFieldHomImage::SetOverlayTexColor(Color color, ColorMode mode)
{
    if (!sprite || !originalTexture)
        return;
    // Read once per picture; later flashes reuse the pixels, and an empty result is kept as well.
    if (!picturePixels)
        picturePixels = originalTexture->Read();
    if (picturePixels->IsEmpty())
        return;
    // The old copy is destroyed before its only handle here is overwritten.
    ClearOverlayTexture();
    newTexture = Make<Texture>(ModifyOverlayTexColor(*picturePixels, color, mode, StonePixels()));
    newTexture->SetFilter(TextureFilter::Nearest);
    const Ref<Sprite> copy =
        Sprite::FromTexture(newTexture, SpriteLayout{.pivot = Pivot, .pixelsPerUnit = PixelsPerUnit});
    overlayImage->SetSprite(copy);
    FitToDisplaySize(*overlayImage, copy);
    // The copy is centred, the picture stands on its foot: the copy sits half a picture up.
    overlayImage->GetNode().SetLocalPosition({0, displaySize.y / 2, overlayImage->GetNode().LocalPosition().z});
}

// Destroys only the copy made by this slot, never the downloaded texture, which the image cache
// owns.
void ParkMassFieldHomImage::ClearOverlayTexture()
{
    if (newTexture)
        newTexture->Destroy();
    newTexture = nullptr;
}

void ParkMassFieldHomImage::StartOverlapColorFade(Color overlayColor, const std::vector<FadeInfo>& fadeInfo,
                                                  ColorMode mode, Callback<> onFinish)
{
    SetOverlayTexColor(overlayColor, mode);
    FadeOverlayImage(fadeInfo, std::move(onFinish));
}

void ParkMassFieldHomImage::FadeOverlayImage(const std::vector<FadeInfo>& fadeInfo, Callback<> onFinish)
{
    // Two running fades would both drive the alpha of the same renderer.
    if (overlayFade)
        overlayFade->Kill();
    overlayImage->SetAlpha(Transparent);
    overlayImage->GetNode().SetActive(true);
    Sequence sequence = Tweens::NewSequence();
    // The flashes run one after another: two of 0.1, 0.2 and 0.1 seconds take 0.8 in all.
    for (const FadeInfo& fade : fadeInfo)
        sequence = sequence.Append(Tweens::Fade(overlayImage, Opaque, fade.FadeInDuration))
                       .Wait(fade.Duration)
                       .Append(Tweens::Fade(overlayImage, Transparent, fade.FadeOutDuration));
    overlayFade = sequence.BoundTo(this).OnComplete(this, [this, onFinish = std::move(onFinish)] {
        overlayImage->GetNode().SetActive(false);
        ClearOverlayTexture();
        // Called last, so that a callback starting another flash doesn't have its new texture
        // cleared or its node switched off here.
        onFinish();
    });
}

void ParkMassFieldHomImage::StartStoneEffect(float fadeInDuration)
{
    isStone = true;
    // Stone mode ignores the target colour, so the white has no effect.
    SetOverlayTexColor({1, 1, 1, 1}, ColorMode::Stone);
    if (overlayFade)
        overlayFade->Kill();
    overlayImage->SetAlpha(Transparent);
    overlayImage->GetNode().SetActive(true);
    // Nothing is cleaned up on completion: the overlay and its texture must last until
    // `EndStoneEffect`.
    overlayFade = Tweens::Fade(overlayImage, Opaque, fadeInDuration).BoundTo(this);
}

void ParkMassFieldHomImage::EndStoneEffect(float fadeOutDuration)
{
    if (overlayFade)
        overlayFade->Kill();
    overlayFade = Tweens::Fade(overlayImage, Transparent, fadeOutDuration).BoundTo(this).OnComplete(this, [this] {
        // Cleared only when the fade-out completes, so `IsStone` stays true while the grey is
        // still fading.
        isStone = false;
        overlayImage->GetNode().SetActive(false);
        ClearOverlayTexture();
    });
}

} // namespace Verant::Pomlet::Park
