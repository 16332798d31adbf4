/*
 * Applies the access rules for logging in, saving and finding on top of the tables. Each public
 * call wraps its work in Request, which passes it to the subclass's Run and reports the outcome
 * through a task. Save and Find read the current user's id when they are called, so work that
 * waits still acts for the user who asked. The current user has its own mutex, since callers read
 * it while work may be running elsewhere.
 */
#include "platform/LocalCloudStore.h"

#include <algorithm>

namespace sugarloop {

namespace {

// Fields of a user that every other user may read.
constexpr std::string_view PublicUserField = "displayname";

// Whether the object's "userid", when it holds one, names the user.
bool ReferencesOnly(const CloudObject& object, const std::string& userId) {
    // An object without the field passes; one whose field holds something other than a user
    // reference is refused.
    if (!object.Has("userid")) return true;
    const CloudUserRef* owner = object.Get("userid").User();
    return owner != nullptr && owner->objectId == userId;
}

// A stored user reference keeps only the id: included fields are a query's view, not data.
CloudValue Storable(const CloudValue& value) {
    if (const CloudUserRef* user = value.User()) return CloudUserRef{user->objectId, {}};
    return value;
}

}  // namespace

LocalCloudStore::LocalCloudStore(std::unique_ptr<CloudTables> tables) : tables(std::move(tables)) {}

template <typename T>
CloudTask<T> LocalCloudStore::Request(std::function<T()> work) {
    // Shared between the work and the returned task, because Run may finish the work before Task
    // is called or long after this method has returned. Only a CloudFailure becomes a failed task;
    // other exceptions pass through to whoever runs the work.
    auto promise = std::make_shared<CloudPromise<T>>();
    Run([promise, work = std::move(work)] {
        try {
            promise->Succeed(work());
        } catch (const CloudFailure& failure) {
            promise->Fail(failure.what());
        }
    });
    return promise->Task();
}

CloudTask<CloudObject> LocalCloudStore::LogIn(const CloudAuth& auth) {
    return Request<CloudObject>([this, auth] {
        if (auth.provider.empty() || auth.id.empty()) throw CloudFailure("a login needs a provider and an id");
        std::optional<Row> user;
        // Lookup, creation and link form one transaction, so a failure cannot leave a new user
        // without its link.
        Tables().Transaction([&] {
            std::optional<std::string> userId = Tables().UserFor(auth.provider, auth.id);
            if (!userId) {
                userId = NewId();
                // A user row is owned by the user itself, which is what later lets SaveAs accept
                // changes to it.
                Tables().Put({CloudObject::Stored(std::string(CloudObject::UserClass), *userId, {}), *userId});
                Tables().LinkUser(auth.provider, auth.id, *userId);
            }
            user = Tables().Load(std::string(CloudObject::UserClass), *userId);
        });
        // Happens when the link exists but the user row it names does not.
        if (!user) throw CloudFailure("the user linked to this login is missing");
        std::lock_guard lock(userMutex);
        currentUser = user->object;
        return user->object;
    });
}

std::optional<CloudObject> LocalCloudStore::CurrentUser() const {
    std::lock_guard lock(userMutex);
    return currentUser;
}

std::string LocalCloudStore::CurrentUserId() const {
    std::lock_guard lock(userMutex);
    return currentUser ? currentUser->ObjectId() : std::string();
}

CloudTask<CloudDone> LocalCloudStore::LogOut() {
    {
        // The user is cleared at once, not in the queued work, so requests made from here on carry
        // an empty id. The empty request below only gives the caller a task to wait for.
        std::lock_guard lock(userMutex);
        currentUser.reset();
    }
    return Request<CloudDone>([] { return CloudDone{}; });
}

CloudTask<CloudObject> LocalCloudStore::Save(const CloudObject& object) {
    // The user is the one logged in when the request is made, as a session token would be.
    return Request<CloudObject>([this, object, userId = CurrentUserId()] { return SaveAs(userId, object); });
}

// The checks on user, class and reference come before any table is touched. Ownership can be
// checked only once the stored row is loaded, inside the transaction, where throwing abandons the
// save.
CloudObject LocalCloudStore::SaveAs(const std::string& userId, const CloudObject& object) {
    if (userId.empty()) throw CloudFailure("saving needs a logged-in user");
    if (object.ClassName().empty()) throw CloudFailure("an object needs a class name");
    const bool isUser = object.ClassName() == CloudObject::UserClass;
    if (isUser && object.ObjectId() != userId) throw CloudFailure("a user can change only its own user object");
    if (!ReferencesOnly(object, userId)) throw CloudFailure("\"userid\" must name the user who saves the object");
    if (object.IsNew()) return Insert(userId, object);

    CloudObject saved;
    Tables().Transaction([&] {
        std::optional<Row> row = Tables().Load(object.ClassName(), object.ObjectId());
        if (!row) throw CloudFailure("no " + object.ClassName() + " object " + object.ObjectId());
        if (row->owner != userId) throw CloudFailure("the object belongs to another user");
        for (const auto& [key, value] : object.Fields()) {
            // Only dirty fields overwrite the stored row, so changes saved from another copy
            // survive: with score 5 and level 2 stored, an object whose only dirty field is score
            // 7 leaves score 7 and level 2.
            if (object.IsDirty(key)) row->object.Set(key, Storable(value));
        }
        // Done before Put so that the stored row and the returned copy are both in the saved
        // state.
        row->object.MarkSaved(object.ObjectId());
        Tables().Put(*row);
        saved = row->object;
    });
    if (isUser) {
        std::lock_guard lock(userMutex);
        // The login may have changed while the request waited, so the cached user is replaced only
        // if it is still the same one.
        if (currentUser && currentUser->ObjectId() == userId) currentUser = saved;
    }
    return saved;
}

// Stores all fields, dirty or not, under a fresh id, and makes the saving user the owner that
// later saves are checked against.
CloudObject LocalCloudStore::Insert(const std::string& userId, const CloudObject& object) {
    std::vector<std::pair<std::string, CloudValue>> fields;
    for (const auto& [key, value] : object.Fields()) fields.emplace_back(key, Storable(value));
    Row row{CloudObject::Stored(object.ClassName(), NewId(), std::move(fields)), userId};
    Tables().Transaction([&] { Tables().Put(row); });
    return row.object;
}

CloudTask<std::vector<CloudObject>> LocalCloudStore::Find(const CloudQuery& query) {
    return Request<std::vector<CloudObject>>(
        [this, query, userId = CurrentUserId()] { return FindAs(userId, query); });
}

std::vector<CloudObject> LocalCloudStore::FindAs(const std::string& userId, const CloudQuery& query) {
    const bool isUser = query.ClassName() == CloudObject::UserClass;
    std::vector<CloudObject> objects;
    for (Row& row : Tables().LoadClass(query.ClassName())) {
        // Other users' fields are hidden before the query is applied. Filtering first would let a
        // condition on a hidden field reveal its value through which users match.
        objects.push_back(isUser ? UserSeenBy(userId, row.object) : std::move(row.object));
    }
    objects = query.Apply(std::move(objects));
    // Includes are filled in after the query, so only the objects it kept cost a lookup.
    for (const std::string& key : query.Includes()) {
        for (CloudObject& object : objects) {
            const CloudUserRef* ref = object.Get(key).User();
            if (ref == nullptr) continue;
            std::optional<Row> user = Tables().Load(std::string(CloudObject::UserClass), ref->objectId);
            // A reference to a user who is not stored stays as the bare id and does not fail the
            // query.
            if (!user) continue;
            // Copies the id out of the object before Set replaces the value that `ref` came from.
            CloudUserRef included{ref->objectId, {}};
            const CloudObject seen = UserSeenBy(userId, user->object);
            for (const auto& [name, value] : seen.Fields()) included.fields.emplace(name, value);
            object.Set(key, std::move(included));
            // Filling in the reference is not a change by the caller, so the object is marked
            // saved again.
            object.MarkSaved(object.ObjectId());
        }
    }
    return objects;
}

// Users see their own object whole; for anyone else it is rebuilt with the public field alone, so
// a field added later stays hidden by default.
CloudObject LocalCloudStore::UserSeenBy(const std::string& viewerId, const CloudObject& user) const {
    if (user.ObjectId() == viewerId) return user;
    std::vector<std::pair<std::string, CloudValue>> fields;
    for (const auto& [key, value] : user.Fields()) {
        if (key == PublicUserField) fields.emplace_back(key, value);
    }
    return CloudObject::Stored(user.ClassName(), user.ObjectId(), std::move(fields));
}

// Ten letters and digits, as the server makes them.
std::string LocalCloudStore::NewId() {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive, hence the - 1. `idSource` has no lock, so Run must not carry out
    // two requests at the same time.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string id;
    for (int i = 0; i < 10; ++i) id += alphabet[pick(idSource)];
    return id;
}

}  // namespace sugarloop
