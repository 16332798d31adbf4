/*
 * Keeps rows and login links in two maps and lets tests control when requests run and whether they
 * fail. Run either carries work out on the spot or, while held, queues it for RunPending. The down
 * flag lives in the tables, so a failure arises inside a request's work and reaches the caller as
 * a failed task.
 */
#include "platform/MemoryCloudStore.h"

#include <map>
#include <utility>

namespace sugarloop {

namespace {

class MemoryCloudTables final : public CloudTables {
public:
    bool down = false;

    void Transaction(const std::function<void()>& work) override {
        Reach();
        // A failed transaction leaves nothing behind.
        auto savedRows = rows;
        // Both maps are copied whole and put back on any exception: if a login stores its user and
        // then fails to link it, neither remains. Rethrowing lets the request report the failure.
        auto savedLinks = links;
        try {
            work();
        } catch (...) {
            rows = std::move(savedRows);
            links = std::move(savedLinks);
            throw;
        }
    }

    std::optional<std::string> UserFor(const std::string& provider, const std::string& authId) override {
        Reach();
        auto it = links.find({provider, authId});
        if (it == links.end()) return std::nullopt;
        return it->second;
    }

    void LinkUser(const std::string& provider, const std::string& authId, const std::string& userId) override {
        Reach();
        links[{provider, authId}] = userId;
    }

    std::optional<Row> Load(const std::string& className, const std::string& objectId) override {
        Reach();
        auto it = rows.find({className, objectId});
        if (it == rows.end()) return std::nullopt;
        return it->second;
    }

    std::vector<Row> LoadClass(const std::string& className) override {
        Reach();
        std::vector<Row> found;
        // Keys sort by class, then id, and the empty id sorts first, so lower_bound lands on the
        // first row of the class and the loop ends at the next class.
        for (auto it = rows.lower_bound({className, ""}); it != rows.end() && it->first.first == className; ++it) {
            found.push_back(it->second);
        }
        return found;
    }

    void Put(const Row& row) override {
        Reach();
        rows[{row.object.ClassName(), row.object.ObjectId()}] = row;
    }

private:
    void Reach() const {
        if (down) throw CloudFailure("the cloud store cannot be reached");
    }

    std::map<std::pair<std::string, std::string>, Row> rows;
    std::map<std::pair<std::string, std::string>, std::string> links;
};

}  // namespace

MemoryCloudStore::MemoryCloudStore() : LocalCloudStore(std::make_unique<MemoryCloudTables>()) {}

// Turning this off does not run what is already pending; that still waits for RunPending.
void MemoryCloudStore::HoldRequests(bool value) { hold = value; }

int MemoryCloudStore::RunPending() {
    int count = 0;
    while (!pending.empty()) {
        // Taken off the queue before it runs, because the work may lead to another request. While
        // requests are held, that one joins the end and is run and counted by this same loop.
        auto work = std::move(pending.front());
        pending.pop_front();
        work();
        ++count;
    }
    return count;
}

// The cast holds because the constructor always passes MemoryCloudTables.
void MemoryCloudStore::SetDown(bool down) { static_cast<MemoryCloudTables&>(Tables()).down = down; }

std::vector<CloudObject> MemoryCloudStore::Stored(const std::string& className) {
    auto& tables = static_cast<MemoryCloudTables&>(Tables());
    // Lifts the outage for this read so that tests can inspect records while the store is down,
    // then restores it.
    const bool down = std::exchange(tables.down, false);
    std::vector<CloudObject> objects;
    for (CloudTables::Row& row : tables.LoadClass(className)) objects.push_back(std::move(row.object));
    tables.down = down;
    return objects;
}

void MemoryCloudStore::Run(std::function<void()> work) {
    if (hold) {
        pending.push_back(std::move(work));
        return;
    }
    work();
}

}  // namespace sugarloop
