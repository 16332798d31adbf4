#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/CloudObject.h"
#include "platform/CloudQuery.h"
#include "platform/CloudTask.h"

namespace sugarloop {

// How a cloud user is found or made: a login provider ("facebook", "anonymous", …), the user's id
// with that provider, its access token and the token's expiry. Any provider name is accepted;
// whether the token is checked is the server's business.
struct CloudAuth {
    std::string provider;
    std::string id;
    std::string accessToken;
    std::chrono::sys_seconds expiry{};
};

// Nothing to return but success or failure.
struct CloudDone {};

// The cloud object store: named classes of objects, a current user, saves and finds. Every
// request returns at once with a task that completes later (maybe on another thread); nothing
// here waits for the network or the disk.
//
// Access rules, the same in every backend: anyone may read every object; only a logged-in user
// may save; an object may be changed only by the user who created it, and a "userid" reference,
// when an object carries one, must name that user. A user object is changed only by its own
// user, and other users see only its "displayname".
class CloudStore {
public:
    virtual ~CloudStore() = default;

    // Logs in the user linked to the provider id, signing up a new one when there is none. The
    // task's result is the user object, which also becomes the current user.
    virtual CloudTask<CloudObject> LogIn(const CloudAuth& auth) = 0;
    // The logged-in user as last loaded or saved, or nothing.
    virtual std::optional<CloudObject> CurrentUser() const = 0;
    // Forgets the current user at once; the server's session is closed in the background.
    virtual CloudTask<CloudDone> LogOut() = 0;

    // Creates a new object or stores the changed fields of an existing one; the current user's own
    // object is saved the same way (class CloudObject::UserClass). The result is the object as
    // saved, with its id and no change pending.
    virtual CloudTask<CloudObject> Save(const CloudObject& object) = 0;
    virtual CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) = 0;
};

}  // namespace sugarloop
