#pragma once

// Private to the network and web library: what QrCode.h offers the engine, done by ZXing.

#include "engine/render/QrCode.h"

namespace Engine::Qr {

std::optional<Bitmap> Encode(const std::string& content, int size, int maxVersion, QrErrorCorrection level);
std::optional<std::string> Decode(const Bitmap& picture);

} // namespace Engine::Qr
