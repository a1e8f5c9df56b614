#pragma once

// Private to the engine's QR codes: a symbol of one given version, which the general writer cannot promise.

#include "engine/render/QrCode.h"

namespace Engine::QrSymbol {

/// The content in byte mode as a symbol of exactly `version` (1 to 6), drawn as `EncodeQrCode` draws; nothing when it
/// does not fit.
std::optional<Bitmap> Encode(const std::string& content, int size, int version, QrErrorCorrection level);

} // namespace Engine::QrSymbol
