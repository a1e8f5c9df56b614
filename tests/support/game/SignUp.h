#pragma once

#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

/// Signs a new account up and in over the invoker, as a device that has never played does, and gives the invoker the
/// session's token: the session is given back too, with its mid and mycode.
inline Ref<::account::SignInReply> SignUpAnew(EngineTest& test, Q7Interceptor& invoker)
{
    const ::account::AccountClient accounts(invoker);
    ::account::SignInRequest request;
    request.set_uid(test.Await(accounts.NoAuthSignUp({}).Response())->uid());
    Ref<::account::SignInReply> session = test.Await(accounts.NoAuthSignIn(request).Response());
    invoker.SetAccessToken(session->access_token());
    return session;
}

} // namespace Verant::Pomlet
