/*
 * Keeps pair requests as rows in one shared book and turns them into pairs. Each call that
 * searches or changes something first checks the term, while the two lists answer empty for
 * another term. Whoever would form a pair passes the same chain of refusals before the pair is
 * made, so a search, a request, an acceptance and an invitation all apply the same rules. A
 * request is live only while its status is SENT; declining or withdrawing changes the status and
 * leaves the row in the book.
 */
#include "pairwork/pairwork.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/PairworkRules.h"

// Finding a partner for the pair work: the search by code, requests sent, accepted, declined and withdrawn, pairs
// dissolved, and the pair formed at once through a senior owner's invitation link. An apprentice has one pair at a
// time and a mentor a few; a pair is always of one of each.
namespace Sandbox {

namespace {

using namespace PairworkRules;

[[noreturn]] void TermOver()
{
    throw Refusal("PairworkTermOver", "{{ペアワークの期間外です|The pair work is not running.|不在雙人任務的期間內}}");
}

// Both must hold: the client names the world's current term, and the pair work is open. A client
// still showing an earlier term is thus refused even while a new one runs.
void RequireTerm(Call& call, int termNum)
{
    if (termNum != World(call).term_num() || !PairworkRules::IsOpen(call))
        TermOver();
}

/// Why the caller may not pair with the owner of that code, or nothing when it may.
std::optional<Refusal> PairingRefusal(Call& call, const std::string& mycode)
{
    const Player caller = call.Caller();
    // A closed account gets the same answer as a code that nobody has, so the caller cannot tell
    // the two apart.
    const auto other = call.FindPlayer([&](const stored::Account& account) { return account.mycode() == mycode; });
    if (!other || other->Account().closed())
        return Refusal("UserNotFound", "{{IDが見つかりませんでした|No owner has this ID.|找不到這個ID}}");
    if (*other == caller)
        return Refusal("OwnCode", "{{ご自身のIDです|That is your own ID.|這是你自己的ID}}");
    // Neither of two owners of whom one blocked the other can ask the other to pair, nor accept.
    if (BlockRules::Apart(caller, *other))
        return BlockRules::Blocks(*other, caller.Mycode()) ? BlockRules::Unreachable() : BlockRules::Blocking();
    // Two owners of the same posture cannot pair, and the refusal names the posture that is
    // missing: when both are mentors it is NotApprentice, otherwise NotMentor.
    const PostureType own = Posture(call, caller);
    if (Posture(call, *other) == own)
        return own == ::pairwork_enum::MENTOR
                   ? Refusal("NotApprentice",
                             "{{新米飼い主様ではありません|This owner is not a new owner.|對方不是新手飼主}}")
                   : Refusal("NotMentor",
                             "{{先輩飼い主様ではありません|This owner is not a senior owner.|對方不是前輩飼主}}");
    // The roles are sorted out once here, so that the limits below read the same whichever side is
    // calling. Both references point at the locals above, and comparing them with the caller picks
    // the wording, "you" or "this owner".
    const Player& apprentice = own == ::pairwork_enum::APPRENTICE ? caller : *other;
    const Player& mentor = own == ::pairwork_enum::APPRENTICE ? *other : caller;
    auto& book = Book(call);
    if (!LivePairs(book, apprentice.Mycode()).empty())
        return apprentice == caller
                   ? Refusal("AlreadyPaired", "{{すでにペアを組んでいます|You already have a pair.|你已經有搭檔了}}")
                   : Refusal(
                         "OtherAlreadyPaired",
                         "{{この飼い主様はすでにペアを組んでいます|This owner already has a pair.|對方已經有搭檔了}}");
    // The limit is on live pairs before the new one: with a maximum of 3, a mentor who has 2 may
    // still pair and one who has 3 may not.
    if (LiveCount(book, mentor.Mycode()) >= World(call).mentor_pair_max())
        return mentor == caller
                   ? Refusal("PairLimit",
                             "{{これ以上ペアを組めません|You have as many pairs as you can.|搭檔數已達上限}}")
                   : Refusal("OtherPairLimit", "{{この飼い主様はこれ以上ペアを組めません|This owner has as many pairs "
                                               "as they can.|對方的搭檔數已達上限}}");
    return std::nullopt;
}

// Turns the refusal into a throw for the calls that go on to act. The lookup afterwards uses a
// code already found to belong to an open account.
Player Pairable(Call& call, const std::string& mycode)
{
    if (const auto refusal = PairingRefusal(call, mycode))
        throw *refusal;
    return call.PlayerByMycode(mycode);
}

// Direction matters: the same two codes swapped are a different request. The pointer leads into
// the book itself, so a caller changes the stored row through it; null means that nothing waits.
stored::PairworkRequest* Waiting(stored::PairworkBook& book, const std::string& sender, const std::string& receiver)
{
    for (auto& request : *book.mutable_requests())
        if (request.sender() == sender && request.receiver() == receiver && request.status() == ::pairwork_enum::SENT)
            return &request;
    return nullptr;
}

[[noreturn]] void NoRequest()
{
    throw Refusal("PairRequestNotFound",
                  "{{この申請はもうありません|This request is no longer there.|這個申請已不存在}}");
}

/// Forms the pair of the caller and the other owner, whichever is the mentor; answers whether the caller got a kit.
bool Pair(Call& call, const Player& other)
{
    const Player caller = call.Caller();
    // FormPair takes the mentor first and the apprentice second, and reports a kit for each side,
    // so the caller's posture decides both the order and which flag is read.
    if (Posture(call, caller) == ::pairwork_enum::MENTOR)
        return FormPair(call, caller, other).mentor;
    return FormPair(call, other, caller).apprentice;
}

// The entry type decides which field takes the other owner's summary, so it has to agree with the
// incoming flag: IncomingPairRequest goes with true.
template<typename Entry>
void ListRequests(Call& call, int termNum, bool incoming, google::protobuf::RepeatedPtrField<Entry>& list)
{
    if (termNum != World(call).term_num())
        return;
    const Player caller = call.Caller();
    for (const auto& request : Book(call).requests()) {
        const std::string& own = incoming ? request.receiver() : request.sender();
        if (own != caller.Mycode() || request.status() != ::pairwork_enum::SENT)
            continue;
        Entry& entry = *list.Add();
        entry.set_term_num(termNum);
        entry.set_req_type(request.type());
        entry.set_req_status(request.status());
        const Player other = call.PlayerByMycode(incoming ? request.sender() : request.receiver());
        if constexpr (std::is_same_v<Entry, ::pairwork::IncomingPairRequest>)
            UserSummary::Fill(other, caller, *entry.mutable_sender_user_info());
        else
            UserSummary::Fill(other, caller, *entry.mutable_receiver_user_info());
    }
}

} // namespace

SANDBOX_CALL(::pairwork::Pairwork::FindUserForSendPairRequest)
{
    RequireTerm(call, request.term_num());
    // A refusal is told in the header, for the search screen to show.
    if (const auto refusal = PairingRefusal(call, request.mycode())) {
        // The call itself succeeds with no user filled in; only a wrong or closed term is thrown.
        reply.mutable_response_header()->set_err_msg(refusal->what());
        return;
    }
    UserSummary::Fill(call.PlayerByMycode(request.mycode()), call.Caller(), *reply.mutable_user_info());
}

SANDBOX_CALL(::pairwork::Pairwork::SendPairRequest)
{
    RequireTerm(call, request.term_num());
    const Player caller = call.Caller();
    // Runs before the book is searched, so even a request that crosses another cannot pair two
    // owners whom the rules keep apart.
    const Player other = Pairable(call, request.mycode());
    auto& book = Book(call);
    // Two owners who asked each other are a pair.
    if (Waiting(book, other.Mycode(), caller.Mycode())) {
        // If A has asked B and B now asks A, B's call forms the pair and adds no second request.
        // As this comes before the limit on waiting requests, an apprentice waiting on someone
        // else can still pair this way.
        reply.set_pair_status(::pairwork_enum::ACTIVE);
        reply.set_imprest_received(Pair(call, other));
        return;
    }
    if (Waiting(book, caller.Mycode(), other.Mycode()))
        throw Refusal(
            "AlreadyRequested",
            "{{この飼い主様にはすでに申請しています|You have already asked this owner.|你已經向這位飼主提出申請了}}");
    // An apprentice may have one request waiting at a time, whereas a mentor may ask several
    // owners. A repeat to the same owner was caught above, so the one found here went to somebody
    // else.
    const bool apprentice = Posture(call, caller) == ::pairwork_enum::APPRENTICE;
    if (apprentice && std::ranges::any_of(book.requests(), [&](const stored::PairworkRequest& sent) {
            return sent.sender() == caller.Mycode() && sent.status() == ::pairwork_enum::SENT;
        }))
        throw Refusal("RequestWaiting", "{{ほかの飼い主様への申請が承認待ちです|Your request to another owner is still "
                                        "waiting.|你對其他飼主的申請仍在等待中}}");
    stored::PairworkRequest& sent = *book.add_requests();
    sent.set_sender(caller.Mycode());
    sent.set_receiver(other.Mycode());
    sent.set_type(apprentice ? ::pairwork_enum::APPRENTICE_TO_MENTOR : ::pairwork_enum::MENTOR_TO_APPRENTICE);
    sent.set_status(::pairwork_enum::SENT);
    sent.set_sent_at(call.Now());
    RaiseBadge(other, ::badge_enum::PAIRWORK_INCOMING_REQUEST);
    reply.set_pair_status(::pairwork_enum::REQUEST_SENT);
}

SANDBOX_CALL(::pairwork::Pairwork::AcceptPairRequest)
{
    RequireTerm(call, request.term_num());
    const Player caller = call.Caller();
    // Looked for first, so a withdrawn request is reported as gone and not as some pairing
    // refusal.
    if (!Waiting(Book(call), request.mycode(), caller.Mycode()))
        NoRequest();
    // The rules are checked again because things may have changed since the request was sent:
    // either owner may have paired elsewhere or blocked the other.
    const Player other = Pairable(call, request.mycode());
    reply.set_imprest_received(Pair(call, other));
    // The one who asked learns of it from the badge; the one who accepts sees it at once.
    RemoveBadges(caller, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED);
}

SANDBOX_CALL(::pairwork::Pairwork::DeclineIncomingRequest)
{
    RequireTerm(call, request.term_num());
    stored::PairworkRequest* waiting = Waiting(Book(call), request.mycode(), call.Caller().Mycode());
    if (!waiting)
        NoRequest();
    // Only SENT rows count as waiting, so the sender may ask the same owner again afterwards.
    waiting->set_status(::pairwork_enum::DECLINED);
}

SANDBOX_CALL(::pairwork::Pairwork::CancelSentRequest)
{
    RequireTerm(call, request.term_num());
    // The caller is the sender here, the reverse of accepting and declining, so nobody can
    // withdraw a request that another owner made.
    stored::PairworkRequest* waiting = Waiting(Book(call), call.Caller().Mycode(), request.mycode());
    if (!waiting)
        NoRequest();
    waiting->set_status(::pairwork_enum::DISABLED);
}

SANDBOX_CALL(::pairwork::Pairwork::DisposePair)
{
    RequireTerm(call, request.term_num());
    const Player caller = call.Caller();
    stored::PairworkPair* pair = PairOf(Book(call), caller.Mycode(), request.mycode());
    // A pair already dissolved is refused like one that never was, so a second call cannot
    // overwrite which side ended it.
    if (!pair || pair->status() != ::pairwork_enum::ACTIVE)
        throw Refusal(
            "NotPaired",
            "{{この飼い主様とはペアではありません|You are not paired with this owner.|你和這位飼主不是搭檔}}");
    const bool byMentor = IsMentorOf(*pair, caller.Mycode());
    pair->set_status(byMentor ? ::pairwork_enum::PAIR_DISPOSED_BY_MENTOR
                              : ::pairwork_enum::PAIR_DISPOSED_BY_APPRENTICE);
    // An owner who leaves a work half done has had its kit, whichever side it was on: its next pair brings none.
    caller.State<stored::PairworkRecord>().set_kit_forfeited(true);
}

SANDBOX_CALL(::pairwork::Pairwork::GetIncomingPairRequestList)
{
    ListRequests(call, request.term_num(), true, *reply.mutable_request_list());
}

SANDBOX_CALL(::pairwork::Pairwork::GetSentPairRequestList)
{
    ListRequests(call, request.term_num(), false, *reply.mutable_request_list());
}

SANDBOX_CALL(::pairwork::Pairwork::PairUp)
{
    RequireTerm(call, request.term_num());
    const Player caller = call.Caller();
    // Checked ahead of the shared rules, which would let a mentor through when the inviter is an
    // apprentice. Past this point the inviter has to be a mentor, and no waiting request is
    // needed.
    if (Posture(call, caller) != ::pairwork_enum::APPRENTICE)
        throw Refusal("NotApprentice", "{{招待リンクで参加できるのは新米飼い主様だけです|Only a new owner can join "
                                       "through an invitation.|只有新手飼主可以透過邀請參加}}");
    const Player inviter = Pairable(call, request.inviter_mycode());
    reply.set_imprest_received(Pair(call, inviter));
    reply.set_pair_up_success(true);
}

} // namespace Sandbox
