#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CloudObject.h"

namespace sugarloop {

// A request the store refused or could not carry out; the text says why, for the log.
class CloudFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a store on this machine keeps users and objects. Each call may throw CloudFailure.
class CloudTables {
public:
    struct Row {
        CloudObject object;
        std::string owner;  // id of the user who created it; a user owns itself
    };

    virtual ~CloudTables() = default;

    // Runs `work` as one transaction: all of its writes or none.
    virtual void Transaction(const std::function<void()>& work) = 0;

    virtual std::optional<std::string> UserFor(const std::string& provider, const std::string& authId) = 0;
    virtual void LinkUser(const std::string& provider, const std::string& authId, const std::string& userId) = 0;

    virtual std::optional<Row> Load(const std::string& className, const std::string& objectId) = 0;
    virtual std::vector<Row> LoadClass(const std::string& className) = 0;
    // Inserts the row or replaces the one with its class and id.
    virtual void Put(const Row& row) = 0;
};

}  // namespace sugarloop
