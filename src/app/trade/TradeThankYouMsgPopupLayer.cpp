/*
 * Turns a list of thank-you messages into the choices of the friend request popup and wraps the
 * caller's callbacks, so that a fixed choice arrives with its text and blank own words get a
 * notice of their own.
 */
#include "app/trade/TradeThankYouMsgPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "engine/scene/Fields.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeThankYouMsgPopupLayer);

void TradeThankYouMsgPopupLayer::SetUp(const std::string& message, const OnSelect& select, Callback<> cancel,
                                       Callback<void(const std::string&)> error,
                                       const std::vector<TradeDefine::SendMessage>& messages)
{
    std::vector<std::pair<std::string, std::string>> choices;
    choices.reserve(messages.size());
    for (const TradeDefine::SendMessage& entry : messages)
        choices.emplace_back(entry.apMessageId, entry.message);
    // The callback outlives this call and needs its own copy, because the choices themselves are
    // moved into the popup below.
    const auto texts = choices;
    // The popup hands back the player's own words only; a fixed choice is sent as its text.
    OnSelect withText{this, [select, texts](const std::string& id, const std::string& typed) {
                          // With entries a, b and c, choosing b sends b's text, while c, the last,
                          // sends what was typed. An id that is not in the list also keeps the
                          // typed words, and of equal ids the first one counts.
                          const bool last = !texts.empty() && texts.back().first == id;
                          std::string words = typed;
                          if (!last)
                              for (const auto& [entryId, text] : texts)
                                  if (entryId == id) {
                                      words = text;
                                      break;
                                  }
                          if (select)
                              select(id, words);
                      }};
    SetUpChoices(message, std::move(withText), std::move(cancel),
                 {this,
                  [error](const std::string& notice) {
                      // Blank words are told in the words of a thank-you.
                      if (error)
                          error(notice == Localize("申請する文章を入力してください")
                                    ? Localize("お礼の文章を入力してください")
                                    : notice);
                  }},
                 std::move(choices));
}

} // namespace Verant::Pomlet
