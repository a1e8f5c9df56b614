/*
 * Draws one row of the room's chat log and runs the small menu a row can open. The list gives a
 * row an index, the row passes it to its observer, and Apply stores a comment's data and has
 * Refresh draw it as a deletion notice, a system comment or a normal one. Translation and its
 * undoing change the row at once and are then reported through OnUpdateItem, because the row
 * itself is reused for other comments. Initialize has to come first, as it supplies the observer,
 * the shared parameters and the menu button's action.
 */
#include "app/park/log/ParkChatLogLayoutItemCell.h"

#include "app/localization/LocalizeManager.h"
#include "app/park/log/ILogLayerController.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "chatgen1/chatlog/chatlog.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkChatLogMenu);
REGISTER_COMPONENT(ParkChatLogLayoutItemCell);

namespace {

void Show(const auto& part, bool active)
{
    if (part)
        part->GetNode().SetActive(active);
}

// For a Ref<Node> both overloads match equally well and the non-template one wins, so the node is
// switched directly instead of being asked for GetNode().
void Show(const Ref<Node>& node, bool active)
{
    if (node)
        node->SetActive(active);
}

} // namespace

void ParkChatLogUIColorSetting::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(baseTextColor, selfColor, otherColor, officialColor);
}

// The menu

namespace {

using enum ParkLogMenuType;
using Controller = ILogLayerController;
using Comment = ChatLogComment;

// clang-format off
constexpr ParkChatLogMenuItem MenuRows[] = {
    {Copy, {"copyButton", "content_copy", "gold", "コピー"}, true, true,
     [](Controller& c, const Comment& comment, const std::string&) { c.Copy(comment->message()); }},
    {Reply, {"replyButton", "reply", "gold", "返信"}, false, true,
     [](Controller& c, const Comment& comment, const std::string&) {
         c.Reply({comment->user_info().mycode(), comment->user_info().hom().name()}); }},
    {Report, {"reportButton", "flag", "alert", "通報"}, false, true,
     [](Controller& c, const Comment& comment, const std::string&) { c.OpenReportLayer(comment); }},
    {Delete, {"deleteButton", "delete", "alert", "削除"}, true, false,
     [](Controller& c, const Comment& comment, const std::string& room) { c.Delete(comment->comment_id(), room); }},
};
// clang-format on

} // namespace

// The span views a constant array that lives as long as the program. Its order matters:
// ParkChatLogMenu::Setup pairs button and entry by index.
std::span<const ParkChatLogMenuItem> ParkChatLogMenuRows()
{
    return MenuRows;
}

void ParkChatLogMenu::Describe(Fields& fields)
{
    FIELDS(rowPrototype, canvasGroup);
}

void ParkChatLogMenu::OnCreate()
{
    UiComponent::OnCreate();
    items = MakeMenuRows(rowPrototype, ParkChatLogMenuRows());
    // A press that begins outside the menu closes it.
    outsideTouches = Input::OnPointer().Connect(this, [this](const PointerInput& pointer) {
        if (pointer.phase == PointerPhase::Down && !Rectangle().ContainsScreenPoint(pointer.position))
            FadeAndDestroy(0, DurationS);
    });
}

void ParkChatLogMenu::Setup(const ParkLogCommentItemDefaultParams& params, const ChatLogComment& comment)
{
    // With the current table, the player's own comment offers Copy and Delete, and another
    // player's offers Copy, Reply and Report.
    const bool own = comment->user_info().mycode() == params.SelfMycode;
    ILogLayerController* controller = params.LogLayerController;
    // Hidden rows are wired all the same.
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ParkChatLogMenuItem& row = MenuRows[index];
        items[index]->GetNode().SetActive(own ? row.showInSelfMenu : row.showInOtherMenu);
        // The comment and the room id are captured by value, so the action still concerns the
        // comment the menu was opened on after the row is bound to another. The controller is a
        // plain pointer and must outlive the menu.
        items[index]->SetOnClick(this, [this, run = row.run, controller, comment, room = params.RoomId] {
            if (controller)
                run(*controller, comment, room);
            // Waiting 0.3 s and fading for 0.3 s, the menu goes about 0.6 s after the tap. A press
            // outside it at 0.1 s starts a 0.15 s fade that ends first.
            FadeAndDestroy(DurationM, DurationM);
        });
    }
}

void ParkChatLogMenu::FadeAndDestroy(float wait, float duration)
{
    FadeAfter(wait, duration).Forget();
}

Task<> ParkChatLogMenu::FadeAfter(float wait, float duration)
{
    co_await Delay(wait, Lifetime());
    if (IsDestroyed())
        co_return;
    // The fade starts from the current alpha, so a close that overlaps another carries on from
    // there instead of flashing back to full.
    co_await Tweens::Value(GetNode(), canvasGroup->Alpha(), 0.0f, duration,
                           [group = Weak<CanvasGroup>(canvasGroup)](float alpha) {
                               if (group)
                                   group->SetAlpha(alpha);
                           });
    // Several closes may overlap: the first to end takes the menu away.
    if (!IsDestroyed())
        GetNode().Destroy();
}

// The row

void ParkChatLogLayoutItemCell::Describe(Fields& fields)
{
    FIELDS(homThumbnail, pomletThumbnail, nickName, comment, commentObject, deletedText, systemText, menu, menuButton,
           menuTemplate, menuPosition, mentionText, translationObject, translationButton, verificationIcon,
           verificationIconSpriteHolder);
    OPTIONAL_FIELDS(defaultTexture, setting);
}

void ParkChatLogLayoutItemCell::Initialize(ILogListUpdateObserver& listObserver,
                                           const ParkLogCommentItemDefaultParams& params, Ref<Node> parentOfMenus)
{
    observer = &listObserver;
    defaultParams = params;
    menuParent = std::move(parentOfMenus);
    menuButton->SetOnClick(this, [this] { GenerateMenu(); });
}

// Stores the index before asking the observer, since translation later reports its result under
// that index. Without an observer the row keeps its old content.
bool ParkChatLogLayoutItemCell::UpdateData(int index)
{
    currentIndex = index;
    if (observer)
        observer->OnUpdateIndex(*this, index);
    return true;
}

void ParkChatLogLayoutItemCell::UpdateDataToMeasure(int index)
{
    // The flag holds only for the duration of this call, so the observer has to bind the row
    // before returning; a later draw would load pictures as usual.
    measuring = true;
    UpdateData(index);
    measuring = false;
}

void ParkChatLogLayoutItemCell::Apply(ParkLogCommentItemUniqueParams params)
{
    data = std::move(params);
    Refresh();
}

// Without a comment the row is left as it stands. Deletion outranks the other kinds: a deleted
// system comment shows the deletion notice, not its text.
bool ParkChatLogLayoutItemCell::Refresh()
{
    if (!data.CommentInfo)
        return true;
    const ::chatlog::CommentInfo& shown = *data.CommentInfo;
    const bool deleted = shown.is_delete();
    const bool system = !deleted && shown.comment_type() == ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_SYSTEM;
    const bool normal = !deleted && !system;
    Show(deletedText, deleted);
    Show(systemText, system);
    Show(commentObject, normal);
    Show(menu, normal);
    Show(nickName, normal);
    // These three start hidden for every kind of comment. The setup methods below bring back what
    // applies, and SetupTranslation relies on this when it returns early.
    Show(translationObject, false);
    Show(verificationIcon, false);
    Show(mentionText, false);
    if (deleted) {
        SetTexture(shown, true);
        return true;
    }
    if (system) {
        SetTexture(shown, false);
        // The server's own words, though they name players: shown as they came.
        systemText->SetText(OthersText(shown.message()));
        return true;
    }
    comment->SetColor(setting.baseTextColor);
    comment->SetText(OthersText(shown.message()));
    SetupHeader(shown);
    SetupMentionText(shown);
    SetupTranslation(shown, shown.comment_type() == ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_HOM_TRICK);
    return true;
}

// The default picture stays on beneath the thumbnails, so something shows where they are missing.
// When measuring, the thumbnail nodes are still switched on, but no load is started.
void ParkChatLogLayoutItemCell::SetTexture(const ::chatlog::CommentInfo& shown, bool defaultOnly)
{
    Show(defaultTexture, true);
    Show(homThumbnail, !defaultOnly);
    Show(pomletThumbnail, !defaultOnly);
    if (defaultOnly || measuring)
        return;
    ShowThumbnail(*homThumbnail, shown.user_info().hom().thumb_url());
    ShowThumbnail(*pomletThumbnail, shown.user_info().pomlet().thumb_url());
}

void ParkChatLogLayoutItemCell::ShowThumbnail(Q7RawImage& thumbnail, const std::string& url)
{
    // A reused row keeps the picture of the comment it showed before: an author without one, such as a resident,
    // shows the default face beneath instead.
    if (url.empty()) {
        thumbnail.SetTexture(nullptr);
        thumbnail.GetNode().SetActive(false);
        return;
    }
    thumbnail.SetTextureAsync(url, false, {}, false);
}

void ParkChatLogLayoutItemCell::SetupHeader(const ::chatlog::CommentInfo& shown)
{
    SetTexture(shown, false);
    const auto& author = shown.user_info();
    nickName->SetText(OthersText(author.hom().name()));
    nickName->SetColor(GetColorByUserKind(author.is_mine(), author.verification_icon_type()));
    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(author.verification_icon_type());
    Show(verificationIcon, static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
}

// A mention needs both a name and a mycode; with one missing the text is emptied, which also
// clears what a reused row showed before, and the last line hides it.
void ParkChatLogLayoutItemCell::SetupMentionText(const ::chatlog::CommentInfo& shown)
{
    if (shown.mentioned_name().empty() || shown.mentioned_mycode().empty()) {
        mentionText->SetText({});
    } else {
        mentionText->SetText("@" + OthersText(shown.mentioned_name()));
        mentionText->SetColor(GetColorByUserKind(shown.mentioned_mycode() == defaultParams.SelfMycode,
                                                 shown.mentioned_verification_icon_type()));
    }
    Show(mentionText, !mentionText->GetText().empty());
}

void ParkChatLogLayoutItemCell::SetupTranslation(const ::chatlog::CommentInfo& shown, bool isTrick)
{
    // Kept before the early returns so that ShowOriginal has the text to go back to. Refresh has
    // already put the original into the row, so returning early leaves it untranslated.
    defaultTranslationText = shown.message();
    if (isTrick)
        return;
    if (!LocalizeManager::Instance().CheckTextTranslation(defaultTranslationText))
        return;
    Show(translationObject, true);
    translationButton->Setup({this, [this] { Translate().Forget(); }}, {this, [this] { ShowOriginal(); }});
    // Both are required: a flag without text would blank the comment, and text without the flag
    // belongs to a comment switched back to its original.
    const bool translated = data.IsTranslatedState && !data.TranslatedComment.empty();
    comment->SetText(OthersText(translated ? data.TranslatedComment : defaultTranslationText));
    translationButton->SetTranslationState(translated);
}

Task<> ParkChatLogLayoutItemCell::Translate()
{
    if (!data.CommentInfo || !defaultParams.LogLayerController)
        co_return;
    // Comment and index are taken before the wait, because the row may be bound to something else
    // while the request runs.
    const ChatLogComment shown = data.CommentInfo;
    const int index = currentIndex;
    const std::string translated =
        co_await defaultParams.LogLayerController->Translate(shown->message(), shown->comment_id());
    // The row may show another comment by now; the list keeps the translation for the one it was asked for.
    if (translated.empty() || IsDestroyed() || !observer)
        co_return;
    if (data.CommentInfo != shown)
        co_return;
    comment->SetText(OthersText(translated));
    translationButton->SetTranslationState(true);
    observer->OnUpdateItem(*this, {shown, translated, true}, index);
}

// Hands the translated text back with the flag off. Given {comment, "Hello", false}, the next
// binding picks the original but still holds "Hello".
void ParkChatLogLayoutItemCell::ShowOriginal()
{
    if (!data.CommentInfo || !observer)
        return;
    comment->SetText(OthersText(defaultTranslationText));
    translationButton->SetTranslationState(false);
    observer->OnUpdateItem(*this, {data.CommentInfo, data.TranslatedComment, false}, currentIndex);
}

void ParkChatLogLayoutItemCell::GenerateMenu()
{
    // One menu at a time for a row: pressing the button again while it is open does nothing.
    if (parkLogMenu || !data.CommentInfo)
        return;
    parkLogMenu = Instantiate(menuTemplate, menuParent ? menuParent : Ref<Node>(GetNode()));
    parkLogMenu->GetNode().SetActive(true);
    // Setup walks the buttons that OnCreate makes, so the menu has to be created by now; with no
    // buttons yet, nothing would be wired.
    parkLogMenu->Setup(defaultParams, data.CommentInfo);
    // Placed in world coordinates, since the menu may hang under a different parent from the
    // row's.
    parkLogMenu->GetNode().SetWorldPosition(menuPosition->GetNode().WorldPosition());
}

// A verification badge outranks ownership: the player's own name with a badge takes officialColor,
// not selfColor.
Color ParkChatLogLayoutItemCell::GetColorByUserKind(bool isMine, int verificationIconType) const
{
    if (verificationIconType != ::profile_enum::NONE)
        return setting.officialColor;
    return isMine ? setting.selfColor : setting.otherColor;
}

} // namespace Verant::Pomlet::Park
