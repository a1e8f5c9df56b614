#pragma once

#include "engine/render/Bitmap.h"

#include <optional>
#include <string>

namespace Engine {

/// The error-correction code of a QR code's format information: 0 is level M, 1 L, 2 H and 3 Q.
enum class QrErrorCorrection { M = 0, L = 1, H = 2, Q = 3 };

/// Draws `content` as a QR code of `size` × `size` pixels, black on white, with the standard quiet zone. The symbol is
/// the smallest that holds the content; nothing when it needs more than `maxVersion` (1 to 40) or is empty.
std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int maxVersion, QrErrorCorrection level);

/// The text of the first QR code found in the picture.
std::optional<std::string> DecodeQrCode(const Bitmap& picture);

} // namespace Engine
