#include "app/core/Configuration.h"

#include <gtest/gtest.h>

#include <string>

namespace Verant::Pomlet {
namespace {

std::string WithStore(const std::string& store)
{
    return R"({"inviteLinkDomain": "127.0.0.1:50080", "store": ")" + store +
           R"(", "servers": [{"name": "sandbox", "api": "127.0.0.1:50051", "secure": false,
           "asset": "http://127.0.0.1:50080/assets", "chatServer": "127.0.0.1:50051", "chatSecure": false}]})";
}

// The store's address is read before the title, so it is checked by hand rather than by the network library.
TEST(ConfigurationTest, TheStoreIsAWebAddressWithAPlainHost)
{
    for (const char* good : {"http://127.0.0.1:50080/store", "https://store.example.com", "http://localhost:8080/a?b"})
        EXPECT_EQ(Configuration::Parse(WithStore(good)).StoreAddress(), good);
    for (const char* bad : {"ftp://127.0.0.1/store", "http://", "127.0.0.1:50080/store", "http://bad host/",
                            "http://a@evil.example/", "javascript:alert(1)"})
        EXPECT_ANY_THROW(Configuration::Parse(WithStore(bad))) << bad;
}

} // namespace
} // namespace Verant::Pomlet
