#include "app/qr/QRPotProxy.h"

#include "app/home/PotOperator.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"

namespace Verant::Pomlet {

QRPotProxy::QRPotProxy(Weak<Pot::PotOperator> potOperator, IUserModel& userModel)
    : potOperator(std::move(potOperator)), userModel(userModel)
{}

std::string QRPotProxy::HomName() const
{
    return userModel.Account().HomName().Value();
}

const std::string& QRPotProxy::Mycode() const
{
    return userModel.Account().Mycode();
}

} // namespace Verant::Pomlet
