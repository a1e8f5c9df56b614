#pragma once

// What the guaranteed picks of the gachas and the lucky-bag shops share: the gift that brings the picked item, and
// the player's last words to the character, which the server keeps as they were typed.

#include "engine/core/Unicode.h"
#include "giftbox/giftbox.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/state/gacha.pb.h"

#include <string>

namespace Sandbox::GuaranteeRules {

/// The longest comment, in UTF-16 units.
inline constexpr int MostCommentUnits = 200;

/// Whether the code point is a pictograph, a flag half or a sign that turns a character into one.
inline bool IsEmoji(char32_t codePoint)
{
    return (codePoint >= 0x1F000 && codePoint <= 0x1FAFF) || (codePoint >= 0x2600 && codePoint <= 0x27BF) ||
           codePoint == 0xFE0F || codePoint == 0x20E3 || (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

/// Refuses a comment that is empty, too long or holds emoji; it is stored as text and never read as anything else.
inline void RequireComment(const std::string& text)
{
    bool blank = true;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = Engine::NextCodePoint(text, offset);
        if (IsEmoji(codePoint))
            throw Refusal("InvalidMessage", "{{絵文字は使えません|Emoji can't be used.|無法使用表情符號}}");
        blank = blank && (codePoint == U' ' || codePoint == U'\u3000' || codePoint == U'\n');
    }
    if (blank || Engine::Utf16Length(text) > MostCommentUnits)
        throw Refusal::BadRequest();
}

/// Keeps a comment with what it answered: "gacha:<id>" or "luckybag:<shop id>".
inline void KeepComment(Context& context, stored::GuaranteeComments& comments, std::string about, std::string text)
{
    auto& comment = *comments.add_comments();
    comment.set_about(std::move(about));
    comment.set_text(std::move(text));
    comment.set_at(context.Now());
}

/// Sends the picked item to the player's present box, and marks the box.
inline void DeliverPick(Context& context, const Player& receiver, const std::string& title, const std::string& itemId,
                        int qty)
{
    ::giftbox::GiftboxItem gift;
    gift.set_title(title);
    gift.set_text("{{えらんだアイテムです|The item you chose.|你選擇的道具}}");
    gift.set_item_id(itemId);
    gift.set_qty(qty);
    GiftboxRules::Deliver(context, receiver, std::move(gift));
}

} // namespace Sandbox::GuaranteeRules
