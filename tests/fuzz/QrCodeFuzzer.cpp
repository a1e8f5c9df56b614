// The profile card carries a QR code of the player's link, drawn by the game as a symbol of one fixed version, and the
// code reader reads such codes back from the camera and from the photos a player picks. An even first byte has the
// rest of the input drawn as a card's code, of the version and level that the byte gives, and read back, damaged by
// nothing, as the text it holds; an odd one reads the rest as a photo.

#include "engine/core/Unicode.h"
#include "engine/render/QrCode.h"
#include "engine/render/QrSymbol.h"
#include "fuzz/Fuzz.h"

using namespace Engine;

namespace {

/// As small as the symbols allow, so that a run tries many of them.
constexpr int CodeSize = 128;
constexpr int HighestVersion = 6;

void DrawAndRead(std::uint8_t choice, const std::string& content)
{
    const int version = 1 + (choice >> 1) % HighestVersion;
    const auto level = static_cast<QrErrorCorrection>((choice >> 4) % 4);
    const std::optional<Bitmap> code = QrSymbol::Encode(content, CodeSize, version, level);
    if (!code)
        return;
    Fuzz::Expect(code->Width() == CodeSize && code->Height() == CodeSize, "a code is drawn at the size asked for");
    // Bytes that are no UTF-8 are no text to read back.
    if (IsValidUtf8(content))
        Fuzz::Expect(DecodeQrCode(*code) == content, "a drawn code reads back as its text");
    else
        DecodeQrCode(*code);
}

} // namespace

FUZZ_INPUT(data, size)
{
    if (size == 0)
        return 0;
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    Fuzz::Rejecting([&] {
        if (data[0] % 2 == 0)
            DrawAndRead(data[0], std::string(rest));
        else
            DecodeQrCode(Bitmap::Decode(rest));
    });
    return 0;
}
