/*
 * Sends texts that players wrote to the server for translation and keeps the replies in the
 * manager's table. Each public sender builds a request with its category and the ids of the place
 * the text comes from, then hands it to one shared coroutine. That coroutine looks in the table
 * first, and only on a miss sets the target language, awaits the network and stores the reply. The
 * table is keyed by language and text alone, so the senders share their results.
 */
#include "app/localization/LocalizeManager.h"

#include "app/localization/ITranslateCaller.h"
#include "app/localization/Languages.h"
#include "translate/translate.pb.h"

// Players' texts translated by the server, each once a run.
namespace Verant::Pomlet {

namespace {

using ::translate::TranslateRequest;

// Leaves the target language unset: SendTranslateRequest fills it in from the manager's current
// language, and only when the server has to be asked.
TranslateRequest RequestFor(std::string text, ::translate_enum::DataCategory category)
{
    TranslateRequest request;
    request.set_text(std::move(text));
    request.set_data_category(category);
    return request;
}

::translate_enum::Language TargetOf(std::string_view language)
{
    if (language == Q7Define::LanguageEnglish)
        return ::translate_enum::ENGLISH;
    // Japanese is the fallback, so a code that is neither "en" nor "zh-TW" also asks for Japanese.
    return language == Q7Define::LanguageChineseTraditional ? ::translate_enum::CHINESE_TRADITIONAL
                                                            : ::translate_enum::JAPAN;
}

} // namespace

struct TranslationCall {
    // The request is taken by value because the senders pass a local one and return at once; the
    // coroutine needs its own copy to outlive the first suspension.
    static Task<std::optional<std::string>>
    SendTranslateRequest(Ref<LocalizeManager> manager, Ref<ITranslateCaller> network, TranslateRequest request);
};

Task<std::optional<std::string>> TranslationCall::SendTranslateRequest(Ref<LocalizeManager> manager,
                                                                       Ref<ITranslateCaller> network,
                                                                       TranslateRequest request)
{
    // The language of the request, not of the reply: the player may have switched in between.
    const std::string language = manager->currentLang;
    // Ids and category play no part in the lookup: a text translated as board content is answered
    // from the table when the same text turns up in a chat log under the same language. The string
    // is copied into the result, so the caller holds no pointer into the table.
    if (const std::string* known = manager->KnownTranslation(language, request.text()))
        co_return *known;
    request.set_language(TargetOf(language));
    // Copied before the request is moved into the call below, since the text is still needed
    // afterwards as the key to store the reply under.
    const std::string text = request.text();
    const std::optional<std::string> translated = co_await network->TranslateAsync(std::move(request));
    // A failed call stores nothing, so asking again for the same text goes to the server again. An
    // empty reply still counts as a translation and is kept.
    if (translated)
        manager->RememberTranslation(language, text, *translated);
    co_return translated;
}

// Not a coroutine itself: it builds the request in full and returns the task of the shared call,
// as the other senders do.
Task<std::optional<std::string>> LocalizeManager::SendBoardContentTranslateRequest(ITranslateCaller& network,
                                                                                   std::string text,
                                                                                   std::string threadId,
                                                                                   std::string commentId)
{
    auto request = RequestFor(std::move(text), ::translate_enum::BOARD_CONTENT);
    // The first mutable call creates the parameter message and later ones return the same message,
    // so both ids end up together.
    request.mutable_board_param()->set_thread_id(std::move(threadId));
    request.mutable_board_param()->set_comment_id(std::move(commentId));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

// Fills the same board parameters as the content sender; only the category tells the server which
// of the two it is.
Task<std::optional<std::string>> LocalizeManager::SendBoardReplyTranslateRequest(ITranslateCaller& network,
                                                                                 std::string text, std::string threadId,
                                                                                 std::string commentId)
{
    auto request = RequestFor(std::move(text), ::translate_enum::BOARD_REPLY);
    request.mutable_board_param()->set_thread_id(std::move(threadId));
    request.mutable_board_param()->set_comment_id(std::move(commentId));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

Task<std::optional<std::string>> LocalizeManager::SendHomeProfileTranslateRequest(ITranslateCaller& network,
                                                                                  std::string text, std::string mycode)
{
    auto request = RequestFor(std::move(text), ::translate_enum::HOME_PROFILE);
    request.mutable_user_param()->set_mycode(std::move(mycode));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

// The owner's code goes into the pomlet parameters beside the uid, not into the user parameters
// that the home profile uses.
Task<std::optional<std::string>> LocalizeManager::SendPomletProfileTranslateRequest(ITranslateCaller& network,
                                                                                    std::string text,
                                                                                    std::string mycode,
                                                                                    std::string pomletUid)
{
    auto request = RequestFor(std::move(text), ::translate_enum::POMLET_PROFILE);
    request.mutable_pomlet_param()->set_mycode(std::move(mycode));
    request.mutable_pomlet_param()->set_pomlet_uid(std::move(pomletUid));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

Task<std::optional<std::string>>
LocalizeManager::SendFriendRequestTranslateRequest(ITranslateCaller& network, std::string text, std::string mycode)
{
    auto request = RequestFor(std::move(text), ::translate_enum::FRIEND_REQUEST);
    request.mutable_user_param()->set_mycode(std::move(mycode));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

// The category comes from the caller and is passed on unchecked, while the trade parameters are
// filled whatever it is.
Task<std::optional<std::string>> LocalizeManager::SendTradeTranslateRequest(ITranslateCaller& network, std::string text,
                                                                            std::string dataId, bool isSender,
                                                                            ::translate_enum::DataCategory category)
{
    auto request = RequestFor(std::move(text), category);
    request.mutable_trade_param()->set_data_id(std::move(dataId));
    request.mutable_trade_param()->set_is_sender(isSender);
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

// The category is the same for either value of isHistory; the flag itself travels in the gift box
// parameters.
Task<std::optional<std::string>> LocalizeManager::SendGiftboxTranslateRequest(ITranslateCaller& network,
                                                                              std::string text, std::string key,
                                                                              bool isHistory, bool isPresent)
{
    auto request = RequestFor(std::move(text), ::translate_enum::GIFTBOX_HISTORY);
    request.mutable_gift_box_param()->set_key(std::move(key));
    request.mutable_gift_box_param()->set_is_history(isHistory);
    request.mutable_gift_box_param()->set_is_present(isPresent);
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

Task<std::optional<std::string>> LocalizeManager::SendMyShopTranslateRequest(ITranslateCaller& network,
                                                                             std::string text, std::string mycode,
                                                                             ::translate_enum::DataCategory category)
{
    auto request = RequestFor(std::move(text), category);
    request.mutable_user_param()->set_mycode(std::move(mycode));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

// Writes to two parameter messages: the player's code goes into the user parameters, the room and
// comment into the chat log's own.
Task<std::optional<std::string>> LocalizeManager::SendChatLogTranslateRequest(ITranslateCaller& network,
                                                                              std::string text, std::string mycode,
                                                                              std::string roomId, std::string commentId,
                                                                              ::translate_enum::DataCategory category)
{
    auto request = RequestFor(std::move(text), category);
    request.mutable_user_param()->set_mycode(std::move(mycode));
    request.mutable_chat_log_param()->set_room_id(std::move(roomId));
    request.mutable_chat_log_param()->set_comment_id(std::move(commentId));
    return TranslationCall::SendTranslateRequest(this, &network, std::move(request));
}

} // namespace Verant::Pomlet
