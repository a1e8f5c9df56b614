#pragma once

namespace island {
class CoordinateListReply;
}

namespace Sandbox {

class Call;

/// Lists the player's saved island layouts, with the slots the book has, into a reply.
void FillLayoutBook(Call& call, ::island::CoordinateListReply& reply);

} // namespace Sandbox
