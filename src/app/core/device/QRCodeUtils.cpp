/*
 * Turns text into QR textures, reads them back, and recolours a code with an icon's silhouette in
 * its centre. GenerateMixIcon works on pixels: it maps the code's brightness and then the icon's
 * alpha through the same white-to-brown ramp, placing icon pixels with GetQRTextureIndex.
 */
#include "app/core/device/QRCodeUtils.h"

#include "engine/render/QrCode.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>

namespace Verant::Pomlet::QRCodeUtils {

namespace {

Ref<Texture> MakeTexture(Bitmap pixels)
{
    const Ref<Texture> texture = Make<Texture>(std::move(pixels));
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

float Channel(std::uint8_t value)
{
    return static_cast<float>(value) / 255;
}

} // namespace

Ref<Texture> GenerateQRCode(const std::string& content, int textureSize, int version,
                            ErrorCorrectionLevel errorCorrection)
{
    // The sign is tested before the cast, since the lowest int would become an unsigned number
    // with a single bit set. 512 passes, 500 does not.
    if (content.empty() || textureSize <= 0 || !std::has_single_bit(static_cast<unsigned>(textureSize)))
        return nullptr;
    // The cast carries the number over, so both enums must keep the same values.
    std::optional<Bitmap> pixels = EncodeQrCode(
        content, textureSize, version, static_cast<QrErrorCorrection>(errorCorrection), QrVersionRule::Exactly);
    return pixels ? MakeTexture(std::move(*pixels)) : nullptr;
}

std::optional<std::string> ReadQRCode(const Ref<Texture>& texture)
{
    if (!texture)
        return std::nullopt;
    return ReadQRCode(texture->Read());
}

std::optional<std::string> ReadQRCode(const Bitmap& pixels)
{
    return DecodeQrCode(pixels);
}

Ref<Texture> GenerateMixIcon(const Ref<Texture>& qrCode, const Ref<Texture>& icon)
{
    // The size check also keeps the offsets below from going negative and the target index inside
    // the code.
    if (!qrCode || !icon || icon->Width() > qrCode->Width() || icon->Height() > qrCode->Height())
        return nullptr;
    Bitmap mixed = qrCode->Read();
    // Only red is read, which suits a black and white code: 0 gives ratio 1 and the brown, 255
    // gives white.
    for (Rgba8& pixel : mixed.Pixels())
        pixel = Rgba8::From(GetGradientedQRCodeColorAndWhite(1 - Channel(pixel.r)));

    const Bitmap iconPixels = icon->Read();
    const int x = (mixed.Width() - iconPixels.Width()) / 2;
    const int y = (mixed.Height() - iconPixels.Height()) / 2;
    const auto source = iconPixels.Pixels();
    const auto target = mixed.Pixels();
    for (std::size_t index = 0; index < source.size(); ++index) {
        const int at = GetQRTextureIndex(static_cast<int>(index), iconPixels.Width(), mixed.Width(), x, y);
        // Transparent icon pixels are written too, as white, which clears the code beneath the
        // whole icon rectangle.
        target[static_cast<std::size_t>(at)] = Rgba8::From(GetGradientedQRCodeColorAndWhite(Channel(source[index].a)));
    }
    return MakeTexture(std::move(mixed));
}

Color GetGradientedQRCodeColorAndWhite(float ratio)
{
    const float clamped = std::clamp(ratio, 0.0f, 1.0f);
    return {1 + (QRCodeColor.r - 1) * clamped, 1 + (QRCodeColor.g - 1) * clamped, 1 + (QRCodeColor.b - 1) * clamped, 1};
}

int GetQRTextureIndex(int iconIndex, int iconWidth, int qrWidth, int pivotX, int pivotY)
{
    // With a 100-wide icon at (206, 206) in a 512-wide code, index 205 is column 5 of row 2, so
    // the result is 211 + 512 * 208 = 106707.
    return pivotX + iconIndex % iconWidth + qrWidth * (pivotY + iconIndex / iconWidth);
}

} // namespace Verant::Pomlet::QRCodeUtils
