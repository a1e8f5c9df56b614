/*
 * Builds the tween sequences that push a receipt up in steps: its header, one line, and its
 * footer. Each builder returns a Sequence, made of slides from MoveReceipt with pauses between
 * them, and the receipt's offsets are absolute, so each part has to start where the last one
 * ended. A line's steps depend on its rarity, and its reveal callback is part of the sequence.
 * Sounds are not: they play at the moment a function is called.
 */
#include "app/gacha/GachaReceiptPush.h"

#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {
void PlaySe(ISoundHandler* sound, SeType type)
{
    // A null handler means silence, so callers need no check of their own.
    if (sound)
        sound->PlaySystemSe(type);
}
} // namespace

Tween MoveReceipt(RectTransform& receipt, float offset, float seconds)
{
    return Tweens::SlideY(receipt, offset, seconds, Ease::InSine);
}

Sequence PushReceiptHeader(RectTransform& receipt, float target)
{
    Sequence sequence = Tweens::NewSequence().Wait(1.0f);
    // The last step leaves the receipt at 680, from where the closing slide goes to `target`. With
    // the first wait of 1 second, the whole header takes about 5.16 seconds.
    for (const ReceiptStep& step : ReceiptHeaderSteps)
        sequence = sequence.Append(MoveReceipt(receipt, step.offset, step.seconds)).Wait(step.wait);
    return sequence.Append(MoveReceipt(receipt, target, 0.3f)).Wait(0.3f);
}

Sequence PushReceiptLine(RectTransform& receipt, ISoundHandler* sound, ::item_enum::ItemRarity rarity, float from,
                         const ReceiptLineStops& stops, float end, Owner owner, Callback<void()> reveal)
{
    const auto printed = [reveal = std::move(reveal)] { reveal(); };
    Sequence sequence = Tweens::NewSequence();
    switch (rarity) {
    case ::item_enum::SUPER_RARE:
    case ::item_enum::RARE: {
        const bool superRare = rarity == ::item_enum::SUPER_RARE;
        // The fanfare plays while the sequence is being built, so build a line only when it is
        // about to run.
        PlaySe(sound, superRare ? SeType::GachaAnnounceSR : SeType::GachaAnnounceR);
        sequence = sequence.Wait(0.2f)
                       .Append(MoveReceipt(receipt, from + stops.rareFirst, 0.8f))
                       .Wait(0.3f)
                       .Append(MoveReceipt(receipt, from + stops.rareSecond, 0.1f))
                       .Wait(0.5f)
                       .Append(MoveReceipt(receipt, from + stops.rareLast, 0.1f))
                       .Wait(0.5f);
        // The jump ends on the last stop again, so the final slide starts from the same place for
        // both rarities.
        if (superRare)
            sequence = sequence.Append(Tweens::Jump(receipt, {0, from + stops.rareLast}, -20, 8, 1.0f)).Wait(0.5f);
        // The reveal comes 2.9 seconds in for a rare line and 4.4 for a super rare one, whose jump
        // and pause add 1.5; a normal line needs 1.3.
        return sequence.Append(MoveReceipt(receipt, end, 0.3f)).Wait(0.1f).Call(owner, printed).Wait(0.5f);
    }
    case ::item_enum::NORMAL:
        return sequence.Wait(0.2f)
            .Append(MoveReceipt(receipt, from + stops.normal, 0.8f))
            .Append(MoveReceipt(receipt, end, 0.3f))
            .Call(owner, printed)
            .Wait(0.5f);
    default:
        // The sequence is empty and `reveal` is not called, so a caller must not rely on it to
        // move on.
        return sequence;
    }
}

Sequence PushReceiptFooter(RectTransform& receipt, float footer)
{
    // The stops are counted back from the end: with `footer` at 1000 the receipt pauses at 620,
    // 710 and 830 before reaching 1000.
    return Tweens::NewSequence()
        .Wait(0.2f)
        .Append(MoveReceipt(receipt, footer - 380, 0.3f))
        .Wait(0.1f)
        .Append(MoveReceipt(receipt, footer - 290, 0.3f))
        .Wait(0.1f)
        .Append(MoveReceipt(receipt, footer - 170, 0.3f))
        .Wait(0.2f)
        .Append(MoveReceipt(receipt, footer, 0.3f))
        .Wait(0.3f);
}

void PlayReceiptLineSe(ISoundHandler* sound, ::item_enum::ItemRarity rarity)
{
    // Kept apart from PushReceiptLine, so the caller chooses the moment; a normal line has a sound
    // here but no fanfare there.
    switch (rarity) {
    case ::item_enum::SUPER_RARE:
        PlaySe(sound, SeType::ItemGetSuperRare);
        break;
    case ::item_enum::RARE:
        PlaySe(sound, SeType::ItemGetRare);
        break;
    case ::item_enum::NORMAL:
        PlaySe(sound, SeType::ItemGetNormal);
        break;
    default:
        break;
    }
}

} // namespace Verant::Pomlet
