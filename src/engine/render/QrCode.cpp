#include "engine/render/QrCode.h"

#include "engine/net/OnlineParts.h"

namespace Engine {

std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int maxVersion, QrErrorCorrection level)
{
    return Online().EncodeQrCode(content, size, maxVersion, level);
}

std::optional<std::string> DecodeQrCode(const Bitmap& picture)
{
    return Online().DecodeQrCode(picture);
}

} // namespace Engine
