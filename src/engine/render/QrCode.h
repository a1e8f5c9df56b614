#pragma once

#include "engine/render/Bitmap.h"

#include <optional>
#include <string>

namespace Engine {

/// The error-correction code of a QR code's format information: 0 is level M, 1 L, 2 H and 3 Q.
enum class QrErrorCorrection { M = 0, L = 1, H = 2, Q = 3 };

/// Whether a symbol may be smaller than the version asked for.
enum class QrVersionRule { AtMost, Exactly };

/// Draws `content` as a QR code of `size` × `size` pixels, black on white, with the standard quiet zone. The symbol is
/// the smallest that holds the content, up to `version` (1 to 40); or, `Exactly`, of that version (1 to 6), so that
/// every code of one kind looks alike. Nothing when the content is empty or the version cannot hold it.
std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int version, QrErrorCorrection level,
                                   QrVersionRule rule = QrVersionRule::AtMost);

/// The text of the first QR code found in the picture.
std::optional<std::string> DecodeQrCode(const Bitmap& picture);

} // namespace Engine
