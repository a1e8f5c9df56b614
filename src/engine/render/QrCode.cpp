/*
 * Sends a request for an exact version to the local `QrSymbol` writer, while requests with an
 * upper bound, and decoding, go to the object that `Online()` returns.
 */
#include "engine/render/QrCode.h"

#include "engine/net/OnlineParts.h"
#include "engine/render/QrSymbol.h"

namespace Engine {

std::optional<Bitmap> EncodeQrCode(const std::string& content, int size, int version, QrErrorCorrection level,
                                   QrVersionRule rule)
{
    if (rule == QrVersionRule::Exactly)
        return QrSymbol::Encode(content, size, version, level);
    return Online().EncodeQrCode(content, size, version, level);
}

std::optional<std::string> DecodeQrCode(const Bitmap& picture)
{
    return Online().DecodeQrCode(picture);
}

} // namespace Engine
