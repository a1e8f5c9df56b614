#include "engine/online/QrCode.h"

#include "engine/core/Log.h"

#include <algorithm>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace Engine::Qr {

namespace {

/// The writer's scale of error correction: 2, 4, 6 and 8 stand for L, M, Q and H.
int WriterLevel(QrErrorCorrection level)
{
    switch (level) {
    case QrErrorCorrection::L:
        return 2;
    case QrErrorCorrection::M:
        return 4;
    case QrErrorCorrection::Q:
        return 6;
    case QrErrorCorrection::H:
        return 8;
    }
    return 8;
}

/// Modules on a side of a symbol of this version.
int ModulesOf(int version)
{
    return 17 + 4 * version;
}

} // namespace

std::optional<Bitmap> Encode(const std::string& content, int size, int maxVersion, QrErrorCorrection level)
{
    if (content.empty() || size <= 0 || size > Bitmap::MaxSide)
        return std::nullopt;
    try {
        // Plain ASCII needs no character set named in the symbol, which would cost it 12 bits; the writer names one
        // whenever it is given one.
        const bool ascii = std::ranges::all_of(content, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEccLevel(WriterLevel(level));
        if (!ascii)
            writer.setEncoding(ZXing::CharacterSet::UTF8);
        // The bare symbol, one pixel a module, tells the version.
        const ZXing::BitMatrix symbol = ZXing::MultiFormatWriter(writer).setMargin(0).encode(content, 0, 0);
        if (symbol.width() > ModulesOf(maxVersion))
            return std::nullopt;
        const ZXing::BitMatrix matrix = writer.encode(content, size, size);
        if (matrix.width() != size || matrix.height() != size)
            return std::nullopt;
        Bitmap picture(size, size, {255, 255, 255, 255});
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (matrix.get(x, y))
                    picture.At(x, y) = {0, 0, 0, 255};
            }
        }
        return picture;
    } catch (const std::exception& error) {
        Log::Warning("A QR code could not be made: {0}", error.what());
        return std::nullopt;
    }
}

std::optional<std::string> Decode(const Bitmap& picture)
{
    if (picture.Width() == 0 || picture.Height() == 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.Pixels().data());
    const ZXing::ImageView view(bytes, picture.Width(), picture.Height(), ZXing::ImageFormat::RGBX);
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid())
        return std::nullopt;
    return result.text().empty() ? std::nullopt : std::optional(result.text());
}

} // namespace Engine::Qr
