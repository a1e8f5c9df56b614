#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class IGetQRHandlers;

/// What a decoration of the card is; only frames and stamps are placed.
enum class DecoCategory { FRAME = 0, STICKER = 1, TEXT = 2, ALL = 3 };

/// One decoration that the player may place on the card.
struct QRDecoData {
    std::string Id;
    DecoCategory Category = DecoCategory::FRAME;
    /// A frame from a collaboration.
    bool IsCollab = false;

    /// From the server's type: a frame unless it is a stamp.
    static QRDecoData FromWire(std::string id, int wireType);
};

/// The decorations the player owns, in the server's order.
class QRDecoDataModel {
public:
    /// The frame that a card wears until the player picks another.
    static constexpr const char* DefaultFrameId = "4500-1-001-dc";
    static QRDecoData DefaultFrameData() { return {.Id = DefaultFrameId, .Category = DecoCategory::FRAME}; }

    explicit QRDecoDataModel(std::vector<QRDecoData> list) : list(std::move(list)) {}

    const std::vector<QRDecoData>& GetDecoList() const { return list; }
    /// Those of one category, in the list's order.
    std::vector<QRDecoData> CategoryFilteredList(DecoCategory category) const;

private:
    std::vector<QRDecoData> list;
};

/// The decorations the player owns, as the server lists them.
class QRDecoDataLoader final : public Object {
public:
    explicit QRDecoDataLoader(Ref<IGetQRHandlers> handlers);

    /// The call's failure has been told to the player by the time this ends.
    Task<> LoadAsync();
    bool IsFailed() const { return isFailed; }
    const std::optional<std::vector<QRDecoData>>& GetDecoDataList() const { return decoDataList; }

private:
    Ref<IGetQRHandlers> handlers;
    std::optional<std::vector<QRDecoData>> decoDataList;
    bool isFailed = false;
};

} // namespace Verant::Pomlet
