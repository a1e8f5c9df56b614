#include "app/friend/FriendLists.h"

namespace Verant::Pomlet {

FriendLists::FriendLists(FriendHandler& owner) : FriendConcern(owner) {}

} // namespace Verant::Pomlet
