#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <optional>
#include <string>

namespace Engine {
class Bitmap;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

/// The game's QR codes: dark brown on white, with a player's icon as a silhouette in the middle, and read back from the
/// camera.
namespace QRCodeUtils {

/// As the symbol's format information codes it: `Low` is level M, `Middle` L, `High` H and `Max` Q.
enum class ErrorCorrectionLevel { Low = 0, Middle = 1, High = 2, Max = 3 };

inline constexpr int DefautTextureSize = 512;
inline constexpr int DefaultQRCodeVersion = 5;
inline constexpr ErrorCorrectionLevel DefaultErrorCorrection = ErrorCorrectionLevel::High;
inline constexpr Color QRCodeColor{104.0f / 255, 75.0f / 255, 9.0f / 255, 1};

/// A symbol of exactly that version (1 to 6), so that every card's code looks alike. Nothing for empty content, a size
/// that is no power of two, or content that the version cannot hold.
Ref<Texture> GenerateQRCode(const std::string& content, int textureSize = DefautTextureSize,
                            int version = DefaultQRCodeVersion,
                            ErrorCorrectionLevel errorCorrection = DefaultErrorCorrection);
std::optional<std::string> ReadQRCode(const Ref<Texture>& texture);
std::optional<std::string> ReadQRCode(const Bitmap& pixels);
/// The code in the game's colour with the icon's silhouette on a white box in its middle. Nothing when the icon is
/// larger than the code.
Ref<Texture> GenerateMixIcon(const Ref<Texture>& qrCode, const Ref<Texture>& icon);

/// White at 0, the code's colour at 1.
Color GetGradientedQRCodeColorAndWhite(float ratio);
int GetQRTextureIndex(int iconIndex, int iconWidth, int qrWidth, int pivotX, int pivotY);

} // namespace QRCodeUtils

} // namespace Verant::Pomlet
