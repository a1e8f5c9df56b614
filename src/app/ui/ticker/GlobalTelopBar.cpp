/*
 * Runs a ticker: it chooses a message, places it at the far side of the bar, scrolls it across and
 * starts the next one when it has gone. ShowTelopBar, DelayShowMessage and Update all start a line
 * through ShowMessage, which goes through ChooseMessage, Present and ApplyBlinking in turn. Each
 * start raises messageRun, and a ShowMessage whose number is no longer current gives up after its
 * wait. telopStack keeps the requests, so that ShowBeforeTelop can go back to an earlier one.
 * Setup has to come first, since without the master table no message is chosen.
 */
#include "app/ui/ticker/GlobalTelopBar.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/network/ProtoExtension.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/telop_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TelopIconHolder);
REGISTER_COMPONENT(GlobalTelopBar);

using namespace ::telop_enum;

namespace {

constexpr std::string_view FileName = "GlobalTelopBar";
constexpr float BlinkFadeSeconds = 1.3f;
constexpr float BlinkWaitSeconds = 0.2f;
constexpr float BlinkLowestAlpha = 80.0f / 255;

std::string Localized(std::string_view text)
{
    return LocalizeManager::Instance().GetFromPath(text, FileName);
}

bool InPeriod(const ::master::ClientTelopMaster& entry, std::int64_t now)
{
    // A bound of 0 leaves that side open, and both bounds belong to the period: an entry from 100
    // to 200 counts at 100 and at 200, but not at 201. Callers pass 0 as now while the clock is
    // not synchronised; an entry with a later start is then out, and one with only an end is in.
    return !(entry.start_at() != 0 && entry.start_at() > now) && !(entry.end_at() != 0 && entry.end_at() < now);
}

std::string WithoutLineBreaks(const std::string& text)
{
    std::string joined;
    for (const char c : text) {
        if (c == '\n')
            joined += "  ";
        else
            joined += c;
    }
    return joined;
}

std::string WithoutSpaces(const std::string& link)
{
    std::string kept;
    for (std::size_t index = 0; index < link.size(); ++index) {
        if (link[index] == ' ')
            continue;
        // The ideographic space takes three bytes in UTF-8: two are skipped here and the third by
        // the loop's own step. Near the end of the string compare looks at the shorter rest, which
        // does not match.
        if (link.compare(index, 3, "\u3000") == 0) {
            index += 2;
            continue;
        }
        kept += link[index];
    }
    return kept;
}

} // namespace

void TelopIconHolder::Item::Describe(Fields& fields)
{
    FIELDS(iconType, icon);
}

void TelopIconHolder::Describe(Fields& fields)
{
    FIELDS(item);
}

Ref<Sprite> TelopIconHolder::Get(int iconType) const
{
    // The first entry of a type wins. An unknown type gives null, and Present then hides the icon.
    for (const Item& entry : item) {
        if (entry.iconType == iconType)
            return entry.icon;
    }
    return nullptr;
}

void GlobalTelopBar::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backgroundImage, message, textHolder, linkButton, telopIcon, iconHolder, defaultPomletImage, pomletImage);
    OPTIONAL_FIELDS(speed, defaltBackgroundColor, profileBackgroundColor, defaultBackgroundSprite,
                    mysteryFeedBackgroundSprite);
}

void GlobalTelopBar::Setup(TelopMasterRepository& master, UserPrefs& prefs, Callback<void(const std::string&)> click,
                           Vec2 resolution)
{
    // Only the addresses are kept, so the table and the prefs must outlive the bar's use of them.
    telopMaster = &master;
    userPrefs = &prefs;
    onClick = std::move(click);
    referenceResolution = resolution;
    telopStack.clear();
}

Task<> GlobalTelopBar::OnClose(CloseMode mode)
{
    telopStack.clear();
    co_await AbstractSubLayer::OnClose(mode);
}

float GlobalTelopBar::ContentHeight() const
{
    return Rectangle().Height();
}

float GlobalTelopBar::ScreenScale() const
{
    // A bar 1440 wide with a reference width of 720 gives 2. A reference width of 0 gives 1
    // instead of a division by zero.
    return referenceResolution.x > 0 ? Rectangle().Width() / referenceResolution.x : 1;
}

void GlobalTelopBar::ShowTelopBar(ShowType type, const IUserNoticeModel* notices, std::string comment, LayerType layer)
{
    // Outside Common a layer has at most one request on the stack, so its older one goes before
    // the new one is pushed. Requests on Common may pile up.
    if (layer != LayerType::Common)
        RemoveSameLayerTelop(layer);
    current = {type, notices, std::move(comment), layer};
    // Lowering the flag lets ChooseMessage announce friend news once more at a later line of the
    // Default type.
    if (type == ShowType::Friend && userPrefs)
        userPrefs->SetBool(LocalSaveKey::ShowedFriendTelop, false);
    telopStack.push_back(current);
    ShowMessage(0, ++messageRun).Forget();
}

void GlobalTelopBar::RemoveSameLayerTelop(LayerType layer)
{
    std::erase_if(telopStack, [layer](const TelopData& data) { return data.layerType == layer; });
}

bool GlobalTelopBar::ShowBeforeTelop()
{
    // Two requests come off, the current one and the one before it, because ShowTelopBar pushes
    // the latter again. With A and B on the stack, B is dropped and A is shown, which leaves A
    // alone. With only A the stack ends up empty, the result is false and no new line is started.
    if (!telopStack.empty())
        telopStack.pop_back();
    if (telopStack.empty())
        return false;
    const TelopData previous = telopStack.back();
    telopStack.pop_back();
    ShowTelopBar(previous.showType, previous.noticeModel, previous.comment, previous.layerType);
    return true;
}

void GlobalTelopBar::DelayShowMessage(float seconds)
{
    ShowMessage(seconds, ++messageRun).Forget();
}

void GlobalTelopBar::SetActive(bool active)
{
    AbstractSubLayer::SetActive(active);
    // This also wakes a ticker that had stopped for want of a message: Update soon reaches targetX
    // and looks for a new one.
    isMove = true;
}

Task<> GlobalTelopBar::ShowMessage(float delay, int run)
{
    // While this is false Update does nothing, so the bar stays still and empty during the delay
    // and no other line is started from there.
    isMove = false;
    message->SetText({});
    shownText.clear();
    if (delay > 0)
        co_await Delay(delay, Lifetime());
    if (run != messageRun)
        co_return;
    const Message chosen = ChooseMessage();
    // isMove stays false here, so the ticker rests until a new request or SetActive sets it going.
    if (chosen.text.empty())
        co_return;
    Present(chosen);
    // targetX needs the width of the holder with the new text in it, so a frame passes for the
    // layout before it is read. A width of 500 at a scale of 2 gives a target of -1000.
    co_await NextFrame(Lifetime());
    if (run != messageRun)
        co_return;
    targetX = -(textHolder->Width() * ScreenScale());
    isMove = true;
    ApplyBlinking(chosen.entry ? chosen.entry->text_blinking_type() : BT_NONE);
}

const ::master::ClientTelopMaster* GlobalTelopBar::PickEntry(TelopCategory category) const
{
    const auto data = telopMaster->GetOrDefault(category);
    if (!data)
        return nullptr;
    // Entries out of their period are passed over, never taken out of the table: one that has not begun comes back.
    const std::int64_t now = TimeUtility::IsSynchronised() ? TimeUtility::GetCurrentUnixTimestampMillis() : 0;
    std::vector<const ::master::ClientTelopMaster*> inForce;
    for (const ::master::ClientTelopMaster& entry : data->telop_list()) {
        if (InPeriod(entry, now))
            inForce.push_back(&entry);
    }
    // Null stands both for a missing category and for one with no entry in its period.
    return inForce.empty() ? nullptr : Random::Shared().Pick(inForce);
}

std::vector<std::pair<TelopCategory, int>> GlobalTelopBar::DrawCandidates(const TelopMasterRepository& master,
                                                                          ShowType type, LayerType layer,
                                                                          bool visitedExchange)
{
    const std::int64_t now = TimeUtility::IsSynchronised() ? TimeUtility::GetCurrentUnixTimestampMillis() : 0;
    std::vector<std::pair<TelopCategory, int>> candidates;
    const auto consider = [&](TelopCategory category) {
        const auto data = master.GetOrDefault(category);
        // A weight below 1 keeps a category out of the draw, so each candidate adds at least 1 to
        // the total.
        if (!data || data->weight() < 1)
            return;
        // A category with nothing in its period would stop the ticker; it is left out of the draw.
        const bool any =
            std::ranges::any_of(data->telop_list(), [&](const auto& entry) { return InPeriod(entry, now); });
        if (any)
            candidates.emplace_back(category, data->weight());
    };
    consider(SHOP_INFO);
    consider(GP_INFO);
    if (!visitedExchange)
        consider(LUCKYJUMBO_EXCHANGE);
    if (type != ShowType::Shop)
        consider(HUMOR);
    if (type == ShowType::Default && layer == LayerType::Pot && !master.GetTelopList(MYSTERY_FEED).empty())
        consider(MYSTERY_FEED);
    // The order does not change the odds; with the heaviest first PickCategory tends to finish
    // sooner. Equal weights keep the order in which they were considered.
    std::ranges::stable_sort(candidates, [](const auto& a, const auto& b) { return a.second > b.second; });
    return candidates;
}

TelopCategory GlobalTelopBar::PickCategory(const std::vector<std::pair<TelopCategory, int>>& candidates, float r)
{
    // Walks along the weights as if laid end to end, with r between 0 and their sum. With weights
    // 5, 3 and 2, an r of 6 passes the first, which leaves 1, and falls into the second. An r
    // equal to the sum passes them all and gets the last. The list must not be empty, since back()
    // needs an element.
    for (const auto& [category, weight] : candidates) {
        if (r < static_cast<float>(weight))
            return category;
        r -= static_cast<float>(weight);
    }
    return candidates.back().first;
}

GlobalTelopBar::Message GlobalTelopBar::ChooseMessage()
{
    // The sources below are tried in order of precedence and the first with something to say
    // returns; an empty text means there is nothing to show. Choosing also uses messages up, as
    // flags and prefs change on the way, so a result that is not shown may be lost.
    if (!telopMaster)
        return {};
    Message chosen;
    if (current.layerType == LayerType::Pot) {
        if (const auto stock = telopMaster->GetOrDefault(LUCKYJUMBO_STOCK); stock && stock->telop_list_size() > 0) {
            const ::master::ClientTelopMaster& entry = stock->telop_list(0);
            // The prefs hold the stock text shown last, so the same text is passed over until it
            // changes. Without prefs it comes up every time.
            if (!userPrefs || entry.text() != userPrefs->GetString(LocalSaveKey::LuckyJumboStockText)) {
                if (userPrefs)
                    userPrefs->SetString(LocalSaveKey::LuckyJumboStockText, entry.text());
                return {.text = entry.text(), .link = entry.link(), .entry = &entry};
            }
        }
        // Without its category the club-gift reminder gives way to the other messages.
        if (telopMaster->NotReceivedVoxFreeItem()) {
            if (const auto data = telopMaster->GetOrDefault(VOX_ITEM_SHOP_FREEBIE_NOT_RECEIVED);
                data && data->telop_list_size() > 0) {
                const ::master::ClientTelopMaster& entry =
                    data->telop_list(Random::Shared().Range(0, data->telop_list_size()));
                return {.text = entry.text(), .link = entry.link(), .entry = &entry};
            }
        }
    }
    if (isGetLoginBonus) {
        // Lowered as it is read, so the line comes once each time the flag is raised.
        isGetLoginBonus = false;
        return {.text = Localized("ログインボーナスが届いています")};
    }
    // Choosing leaves current as it is, so the same comment comes round again until another
    // request replaces it.
    if (current.showType == ShowType::Profile)
        return {.text = Format(Localized("【自己紹介】{0}"), OthersText(current.comment)), .profile = true};
    if (current.showType == ShowType::Default && current.noticeModel && userPrefs &&
        !userPrefs->GetBool(LocalSaveKey::ShowedFriendTelop)) {
        const bool request = current.noticeModel->Exists(NoticeType::Friend);
        // A request goes before an approval when both are there. The flag is raised only when one
        // of them was found, so news that arrives later is still told.
        if (request || current.noticeModel->Exists(NoticeType::FriendAllowed)) {
            userPrefs->SetBool(LocalSaveKey::ShowedFriendTelop, true);
            return {.text = Localized(request ? "フレンド申請が届いています" : "フレンド申請が承認されました")};
        }
    }
    TelopCategory category = TelopCategory_NONE;
    switch (current.showType) {
    case ShowType::YamiShop:
        category = YAMISHOP;
        break;
    case ShowType::LuckyBag:
        category = LUCKYBAG;
        break;
    case ShowType::LuckyJumbo:
        category = LUCKYJUMBO;
        break;
    default: {
        const bool visited = userPrefs && userPrefs->GetBool(LocalSaveKey::LuckyJumboVisitedExchange);
        const auto candidates = DrawCandidates(*telopMaster, current.showType, current.layerType, visited);
        if (candidates.empty())
            return {};
        // The sum is at least 1, because DrawCandidates leaves out smaller weights and an empty
        // list has already returned.
        int total = 0;
        for (const auto& candidate : candidates)
            total += candidate.second;
        category = PickCategory(candidates, Random::Shared().Range(0.0f, static_cast<float>(total)));
    }
    }
    const ::master::ClientTelopMaster* entry = PickEntry(category);
    if (!entry)
        return {};
    chosen.entry = entry;
    chosen.link = entry->link();
    chosen.text = entry->text();
    chosen.mysteryFeed = category == MYSTERY_FEED;
    // Only lines that come from a category here get this ending; the stock line and the gift
    // reminder returned earlier with their link but without it.
    if (!chosen.link.empty())
        chosen.text += Localized("【詳細はコチラ】");
    return chosen;
}

void GlobalTelopBar::Present(const Message& shown)
{
    // Login, profile and friend lines have no entry, so they get white text.
    textColor = shown.entry && shown.entry->has_text_color() ? ProtoExtension::ToEngineColor(shown.entry->text_color())
                                                             : Color::White();
    const Color bgColor = shown.entry && shown.entry->has_background_color()
                              ? ProtoExtension::ToEngineColor(shown.entry->background_color())
                              : defaltBackgroundColor;
    backgroundImage->SetColor(shown.profile ? profileBackgroundColor : bgColor);
    // A sprite that is not set leaves the background's present one in place.
    if (const Ref<Sprite> sprite = shown.mysteryFeed ? mysteryFeedBackgroundSprite : defaultBackgroundSprite)
        backgroundImage->SetSprite(sprite);
    if (const Ref<Node> area = pomletImage->GetNode().Parent())
        area->SetActive(shown.profile);
    // The line starts at an x equal to the bar's width, and Update brings it down to targetX from
    // there.
    textHolder->SetAnchoredX(Rectangle().Width());
    shownText = WithoutLineBreaks(shown.text);
    message->SetText(shownText);
    message->SetColor(textColor);
    telopIcon->SetColor(textColor);
    // For a profile the choice between pomletImage and defaultPomletImage is left to
    // SetPomletImage.
    if (!shown.profile) {
        if (const Ref<Node> area = telopIcon->GetNode().Parent())
            area->SetActive(true);
        const Ref<Sprite> icon = shown.entry ? iconHolder->Get(shown.entry->icon_type()) : nullptr;
        telopIcon->SetSprite(icon);
        telopIcon->SetActive(static_cast<bool>(icon));
        defaultPomletImage->SetActive(false);
    }
    SetLinkTarget(shown.link);
}

void GlobalTelopBar::SetLinkTarget(const std::string& link)
{
    // One listener for every line, so that the bar holds the same whatever it shows; a line without a link ignores
    // the tap.
    linkButton->onClick.Clear();
    linkButton->OnClick(this, [this, target = WithoutSpaces(link)] {
        if (target.empty())
            return;
        // The copy keeps the callback alive while it runs, even if it leads to another Setup that
        // replaces onClick.
        const auto click = onClick;
        click(target);
    });
}

void GlobalTelopBar::Update()
{
    if (!isMove)
        return;
    const float step = speed * ScreenScale() * Time::Delta();
    // max keeps a long frame from overshooting. With a speed of 100, a scale of 2 and a frame of
    // 0.05 seconds the step is 10, so a line at -995 with a target of -1000 stops at -1000.
    const float x = std::max(targetX, textHolder->AnchoredPosition().x - step);
    textHolder->SetAnchoredX(x);
    if (x <= targetX + 1)
        ShowMessage(0, ++messageRun).Forget();
}

void GlobalTelopBar::ApplyBlinking(BlinkingType type)
{
    // Lines of the same type in a row let a running blink carry on instead of starting it over.
    if (static_cast<int>(type) == currentBlinkingType)
        return;
    currentBlinkingType = type;
    // The Blink loop still running sees the new number after its present wait and ends.
    ++blinkRun;
    if (type == BT_FADEIN_AND_OUT) {
        blinkStarted = true;
        Blink(blinkRun).Forget();
    } else if (blinkStarted) {
        // Fades already started would go on by themselves, so they are killed before both parts
        // return to full alpha within a second.
        Tweens::Kill(message);
        Tweens::Kill(telopIcon);
        Tweens::Fade(message, 1, 1);
        Tweens::Fade(telopIcon, 1, 1);
    }
}

Task<> GlobalTelopBar::Blink(int run)
{
    while (run == blinkRun) {
        // One round rises from 80/255 to 1 and falls back again. Each half takes 1.3 seconds of
        // fading and 0.2 of rest, so a round lasts 3 seconds.
        for (const float from : {BlinkLowestAlpha, 1.0f}) {
            const float to = from == 1.0f ? BlinkLowestAlpha : 1.0f;
            message->SetColor(message->GetColor().WithAlpha(from));
            telopIcon->SetColor(telopIcon->GetColor().WithAlpha(from));
            Tweens::Fade(message, to, BlinkFadeSeconds);
            Tweens::Fade(telopIcon, to, BlinkFadeSeconds);
            co_await Delay(BlinkFadeSeconds + BlinkWaitSeconds, Lifetime());
            // Checked after each wait, so that an outdated loop does not set the alpha against a
            // newer one.
            if (run != blinkRun)
                co_return;
        }
    }
}

void GlobalTelopBar::SetPomletImage(const std::string& pomletId, const std::string& thumbnailUrl)
{
    // The default picture stands in first and gives way only in the callback of the texture load,
    // so the place is not blank meanwhile. With an empty address it simply stays.
    pomletImage->SetActive(false);
    defaultPomletImage->SetActive(true);
    defaultPomletImage->SetPomletThumbnailAsync(pomletId, false, IconSize::S);
    if (thumbnailUrl.empty())
        return;
    pomletImage->SetTextureAsync(thumbnailUrl, false,
                                 {this,
                                  [this] {
                                      pomletImage->SetActive(true);
                                      defaultPomletImage->SetActive(false);
                                  }},
                                 false);
}

} // namespace Verant::Pomlet
