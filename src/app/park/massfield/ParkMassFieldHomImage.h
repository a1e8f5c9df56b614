#pragma once

#include "app/field/PotObject.h"
#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {
class RawImageLoader;
}

namespace Verant::Pomlet::Park {

class ParkMassFieldHomDoll;

/// The picture of one user's Diz in a slot of the mass field, downloaded from the user's thumbnail address. Over it
/// lies a second renderer that shows a recoloured copy of the picture's pixels: the flashes, the white blink and the
/// stone look of the tricks.
class ParkMassFieldHomImage final : public PotObject {
public:
    static constexpr float Opaque = 1.0f;
    static constexpr float Transparent = 0.0f;
    static constexpr float PixelsPerUnit = 100;
    static constexpr Vec2 Pivot{0.5f, 0.5f};
    /// Bottom centre: the picture stands on the slot.
    static constexpr Vec2 BasePivot{0.5f, 0.0f};
    static constexpr Vec3 LuminosityGrayscaleConversionWeights{0.3f, 0.59f, 0.11f};
    static constexpr float GrayScaleAdjustRate = 0.9f;

    enum class ColorMode { Overlay = 0, FillColor = 1, Stone = 2 };

    /// One flash of the overlay, in seconds.
    struct FadeInfo {
        float FadeInDuration = 0;
        float Duration = 0;
        float FadeOutDuration = 0;
    };

    void Describe(Fields& fields) override;

    /// Reads the stone pattern once.
    void Init();
    /// Where the pictures are downloaded, revalidated and kept.
    void SetLoader(Weak<RawImageLoader> value);
    /// Downloads the picture and shows it, or keeps it hidden until a jump-in; none when the download failed, which
    /// leaves the empty picture.
    /// Whether the picture kept in memory may stand for the one at its address: another player's new look is uploaded
    /// to the address of the picture before it, so theirs is asked of the server again.
    enum class Kept { Trusted, AskedAgain };

    Task<Ref<Sprite>> SetImage(std::string thumbUrl, bool show, Kept kept = Kept::Trusted);
    Task<Ref<Sprite>> DownloadAndDisplayImageAsync(std::string thumbUrl, bool show, Kept kept);
    /// Puts the picture in the slot, and gives its sprite.
    Ref<Sprite> PutPicture(const Ref<Texture>& texture);
    /// Puts an already loaded picture on, at the renderer's size.
    void SetSprite(Ref<Sprite> sprite);
    void SetEmptySprite();
    void SetFlip(bool flip);
    bool IsFlipped() const { return flipped; }
    /// Releases the picture.
    void DestroyHomSprite();

    void StartOverlapColorFade(Color overlayColor, const std::vector<FadeInfo>& fadeInfo, ColorMode mode,
                               Callback<> onFinish);
    /// Builds the recoloured copy on the overlay; nothing when the picture has no readable pixels.
    void SetOverlayTexColor(Color color, ColorMode mode);
    void FadeOverlayImage(const std::vector<FadeInfo>& fadeInfo, Callback<> onFinish);
    void StartStoneEffect(float fadeInDuration);
    void EndStoneEffect(float fadeOutDuration);
    void HideZodOvodiObjects();

    /// The colour of one pixel in a mode; the stone pattern is laid over afterwards by `ConvertToStoneImage`.
    static Color CalculateFinalColor(Color originalColor, Color targetColor, ColorMode mode);
    /// The source darkened by the square of the stone pattern's red at `index`, wrapping over the pattern.
    static Color ConvertToStoneImage(Color source, std::size_t index, const std::vector<Color>& stonePixels);
    /// Every pixel of `original`, in the bitmap's order, recoloured as `mode` says.
    static Bitmap ModifyOverlayTexColor(const Bitmap& original, Color targetColor, ColorMode mode,
                                        const std::vector<Color>& stonePixels);

    bool IsStone() const { return isStone; }
    const std::vector<Ref<ParkMassFieldHomDoll>>& HomDolls() const { return homDolls; }
    bool IsHomDollActive() const;
    Node* SkillEffParent() const { return skillEffParent.Get(); }
    Node* ZodOvodiParent() const { return zodOvodiParent.Get(); }
    SpriteRenderer* HomSprite() const { return homImage.Get(); }
    /// The node that pops in and out with the user; the dolls stand beside it.
    Node& Figure() const { return *figure; }
    SpriteRenderer* OverlaySprite() const { return overlayImage.Get(); }
    const Ref<Sprite>& CurrentSprite() const { return sprite; }
    /// Any sprite put on it, the empty one included.
    bool ExistsSprite() const { return spriteAssigned; }
    /// A picture stands in the slot.
    bool HasPicture() const { return static_cast<bool>(sprite); }
    /// The stone pattern's pixels, read from its sprite when a picture first turns to stone: most slots never do.
    const std::vector<Color>& StonePixels();

private:
    /// Scales the renderer's node so that the sprite shows at the slot's size, mirrored when flipped.
    void FitToDisplaySize(SpriteRenderer& renderer, const Ref<Sprite>& shown) const;
    void ClearOverlayTexture();

    Ref<Node> figure;
    Ref<SpriteRenderer> homImage;
    Ref<SpriteRenderer> overlayImage;
    Ref<Sprite> stoneTexture;
    std::vector<Ref<ParkMassFieldHomDoll>> homDolls;
    Ref<Node> skillEffParent;
    Ref<Node> zodOvodiParent;
    /// The picture's size in the slot, in world units.
    Vec2 displaySize{1.6f, 1.6f};

    Ref<Sprite> sprite;
    bool spriteAssigned = false;
    bool flipped = false;
    Ref<Texture> originalTexture;
    Ref<Texture> newTexture;
    std::vector<Color> stoneTexturePixels;
    bool isStone = false;
    /// The picture as it was downloaded, whose pixels the overlay copies.
    std::optional<Bitmap> picturePixels;
    std::optional<Tween> overlayFade;
    /// Only the newest download shows.
    int downloadSerial = 0;
    Weak<RawImageLoader> loader;
};

} // namespace Verant::Pomlet::Park
