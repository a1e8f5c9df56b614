#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"

namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class RectTransform;
}

// How the till pushes a receipt up, line by line, which a gacha's draw and a lucky bag's share.

namespace Verant::Pomlet {

class ISoundHandler;

/// One move of a receipt as the till pushes it up: the offset it reaches, how long it takes and the pause after it.
struct ReceiptStep {
    float offset;
    float seconds;
    float wait;
};

/// The push of a receipt's header.
inline constexpr ReceiptStep ReceiptHeaderSteps[] = {{80, 0.3f, 0.12f}, {200, 0.3f, 0.2f}, {250, 0.3f, 0.1f},
                                                     {280, 0.2f, 0.2f}, {400, 0.3f, 0.1f}, {440, 0.2f, 0.24f},
                                                     {520, 0.3f, 0.2f}, {680, 0.3f, 0.2f}};

/// Where a line's push pauses before the line is printed, as offsets from the place its screen counts them from: a
/// rare line pauses three times (a super rare one jumps at the last), a normal line once.
struct ReceiptLineStops {
    float rareFirst;
    float rareSecond;
    float rareLast;
    float normal;
};

/// Slides the receipt to `offset`.
Tween MoveReceipt(RectTransform& receipt, float offset, float seconds);

/// The header's push, from the start of the show to `target`.
Sequence PushReceiptHeader(RectTransform& receipt, float target);

/// One line's push: the rare lines' fanfare, the pauses at `from` plus each stop, the last move to `end`, then
/// `reveal` (for a line of no known rarity nothing at all).
Sequence PushReceiptLine(RectTransform& receipt, ISoundHandler* sound, ::item_enum::ItemRarity rarity, float from,
                         const ReceiptLineStops& stops, float end, Owner owner, Callback<void()> reveal);

/// The footer's push, ending at `footer`.
Sequence PushReceiptFooter(RectTransform& receipt, float footer);

/// The sound of a line being printed, by its rarity.
void PlayReceiptLineSe(ISoundHandler* sound, ::item_enum::ItemRarity rarity);

} // namespace Verant::Pomlet
