#include "faq/faq.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

// The sample world has the members' club's questions only; other kinds have none.
SANDBOX_CALL(::faq::FAQ::GetFaqList)
{
    if (request.type() == ::faq_enum::VOX)
        reply = call.World<::faq::FaqListResponse>("faq");
}

} // namespace Sandbox
