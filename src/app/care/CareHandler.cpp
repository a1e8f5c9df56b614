/*
 * Sends the three cares to the server and writes the replies into the local model. Each call
 * returns null on a network error, returns the reply untouched if the creature is missing there,
 * and otherwise applies it before returning, so the caller finds the model up to date. An own
 * creature is changed through its property; a runaway is copied, changed and stored back as a
 * whole through the model operator. ApplyExp serves all three, and ApplyFeed holds the longer work
 * of a meal.
 */
#include "app/care/CareHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletColors.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "care/care.client.h"
#include "engine/core/Shared.h"

namespace Verant::Pomlet {

namespace {

/// Writes a new experience into an own creature, or into the runaway's record. A reply without one changes nothing.
template<typename Reply>
void ApplyExp(IUserModel& userModel, PomletProperty* property, ::pomlet::RunawayOtherPomletInfo* runaway,
              const Reply& reply)
{
    // Both the change and the new experience inside it must be present, or a default of zero would
    // overwrite the creature's level.
    if (!reply.has_exp_change_desc() || !reply.exp_change_desc().has_new_exp())
        return;
    const ::pomlet::PomletExpChangeDesc& change = reply.exp_change_desc();
    const ::common::UserPomletExp& newExp = change.new_exp();
    // An own creature also passes the whole change on to the account. For a runaway only the
    // caller's copy is altered, so the caller must store it afterwards.
    if (property) {
        property->SetExpInfo(newExp.lifetime_total(), newExp.level());
        userModel.Account().UpdatePomletExpChange(change);
    } else if (runaway) {
        ::common::UserPomletExp exp;
        // A fresh message carries only the total and the level, and replaces the record's former
        // experience entirely.
        exp.set_lifetime_total(newExp.lifetime_total());
        exp.set_level(newExp.level());
        *runaway->mutable_exp() = exp;
    }
}

bool SameChannels(const ::common::ProtoColor& a, const ::common::ProtoColor& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() && a.alpha() == b.alpha();
}

// True only if the base and both sub colors agree in all four channels.
bool SameColors(const ::common::PomletColor& a, const ::common::PomletColor& b)
{
    return SameChannels(a.base_color(), b.base_color()) && SameChannels(a.sub_color_1(), b.sub_color_1()) &&
           SameChannels(a.sub_color_2(), b.sub_color_2());
}

/// A copy of the runaway's record to change and store again, or nothing when the account holds none.
std::optional<::pomlet::RunawayOtherPomletInfo> RunawayCopy(IUserModel& userModel)
{
    // The held record is not altered in place: the changes show only once the copy goes through
    // UpdateRunawayOtherPomlet.
    const auto held = userModel.Account().RunawayOtherPomletInfo();
    if (!held)
        return std::nullopt;
    return *held;
}

} // namespace

// Sends the creature to the toilet. Null means the call failed, while a reply marked as missing
// reached the server but changes nothing here.
Task<Ref<const ::care::ToiletResultData>> CareHandler::CarePotty(std::string pomletUid, CareTarget target)
{
    ::care::ToiletRequestParam request;
    request.set_pomlet_uid(pomletUid);
    request.set_client_version(Version::Text);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::care::CareClient(invoker).Toilet(request); }, UseConnecting::Yes);
    if (result.Error)
        co_return nullptr;
    const ::care::ToiletResultData& reply = *result.Result;
    if (reply.pomlet_missing())
        co_return result.Result;

    IUserModel& model = UserModel();
    if (target == CareTarget::Self) {
        // The creature may have left the account during the call; its own data is then skipped,
        // but the currency below is still added.
        if (const auto property = model.Account().GetPomletProperty(pomletUid)) {
            property->SetToiletInfo(reply.toilet_info());
            ApplyExp(model, property.Get(), nullptr, reply);
        }
    } else if (auto runaway = RunawayCopy(model)) {
        *runaway->mutable_toilet_info() = reply.toilet_info();
        ApplyExp(model, nullptr, &*runaway, reply);
        model.Operator().UpdateRunawayOtherPomlet(Share(std::move(*runaway)));
    }
    // The droppings are credited whoever owns the creature: with `excreted_dd` at 3, the second
    // amount rises by 3 and the others stay.
    model.Operator().AddCurrencyInLocal(0, reply.toilet_info().excreted_dd(), 0);
    co_return result.Result;
}

Task<Ref<const ::care::FeedResultData>>
CareHandler::CareFeed(std::string pomletUid, std::vector<std::string> feedItemIdList, CareTarget target)
{
    ::care::FeedRequestParam request;
    request.set_pomlet_uid(pomletUid);
    for (const std::string& itemId : feedItemIdList)
        request.add_feed_item_id_list(itemId);
    request.set_client_version(Version::Text);
    // Feeding shows no indicator: the creature is seen eating meanwhile. Every feed is an act of its own: keyed by the
    // creature and the feed, neither creatures eating at once nor a creature's next feed right after its last is
    // dropped as a repeat of the other.
    const std::string key = Format("{0}#{1}", pomletUid, ++feedCalls);
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(key, [request](CallInvoker& invoker) { return ::care::CareClient(invoker).Feed(request); }),
        UseConnecting::No);
    if (result.Error)
        co_return nullptr;
    // A meal for a missing creature leaves the food stock as it was, too.
    if (!result.Result->pomlet_missing())
        ApplyFeed(pomletUid, *result.Result, target);
    co_return result.Result;
}

// Applies smell, meal, color, size and experience to the creature, then the stock, which is
// updated even if the creature is no longer found locally.
void CareHandler::ApplyFeed(const std::string& pomletUid, const ::care::FeedResultData& reply, CareTarget target)
{
    IUserModel& model = UserModel();
    if (target == CareTarget::Self) {
        if (const auto property = model.Account().GetPomletProperty(pomletUid)) {
            property->SetSmellInfo(reply.smell_info());
            property->SetFeedInfo(reply.feed_info());
            property->SetColors(ToColorArray(reply.color()));
            property->SetSize(reply.size());
            ApplyExp(model, property.Get(), nullptr, reply);
        }
    } else if (auto runaway = RunawayCopy(model)) {
        // Compared before the new color is copied in; afterwards the two would always be equal and
        // the change would go unnoticed.
        if (!SameColors(runaway->color(), reply.color()))
            LocalData().SetValue(LocalSaveKey::RunawayPomletColorChanged, true);
        *runaway->mutable_smell_info() = reply.smell_info();
        *runaway->mutable_feed_info() = reply.feed_info();
        *runaway->mutable_color() = reply.color();
        *runaway->mutable_size() = reply.size();
        ApplyExp(model, nullptr, &*runaway, reply);
        model.Operator().UpdateRunawayOtherPomlet(Share(std::move(*runaway)));
    }
    // The reply gives what is left of each food; it replaces the local count.
    const auto fed = target == CareTarget::Self ? ModelOperator::FedCreature::Own : ModelOperator::FedCreature::Others;
    // The quantity is what remains, not what was eaten: after 3 of 10 are used the reply says 7,
    // and 7 is passed on.
    for (const ::common::ItemWithQty& left : reply.feed_item_list())
        model.Operator().UpdateFeedStock(left.item_id(), left.qty(), fed);
}

// Washes the creature. It follows the same path as CarePotty but touches only smell and
// experience, with no currency or stock to settle.
Task<Ref<const ::care::ShowerResultData>> CareHandler::CareShower(std::string pomletUid, CareTarget target)
{
    ::care::ShowerRequestParam request;
    request.set_pomlet_uid(pomletUid);
    request.set_client_version(Version::Text);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::care::CareClient(invoker).Shower(request); }, UseConnecting::Yes);
    if (result.Error)
        co_return nullptr;
    const ::care::ShowerResultData& reply = *result.Result;
    if (reply.pomlet_missing())
        co_return result.Result;

    IUserModel& model = UserModel();
    if (target == CareTarget::Self) {
        if (const auto property = model.Account().GetPomletProperty(pomletUid)) {
            property->SetSmellInfo(reply.smell_info());
            ApplyExp(model, property.Get(), nullptr, reply);
        }
    } else if (auto runaway = RunawayCopy(model)) {
        *runaway->mutable_smell_info() = reply.smell_info();
        ApplyExp(model, nullptr, &*runaway, reply);
        // Comes last, so the smell and the experience reach the model in one update.
        model.Operator().UpdateRunawayOtherPomlet(Share(std::move(*runaway)));
    }
    co_return result.Result;
}

} // namespace Verant::Pomlet
