#pragma once

#include <memory>
#include <string>

/// The test services on a server made by gRPC's own generator, whose headers cannot share a file with our clients'.
/// Each greets the names it is sent. The name "fail" ends a call with `NotFound` and the detail "no such name".
class StockServer {
public:
    StockServer();
    ~StockServer();

    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

private:
    struct Services;

    std::unique_ptr<Services> services;
    int port = 0;
};
