/*
 * Acts as a social network whose accounts come from a graph file. Init restores a saved login if
 * it still holds, LogInWithReadPermissions lets the player choose an account and stores a fresh
 * token, and graph requests, shares and invitations answer with an error while there is no token.
 * Picture files are read in jobs on a queue that Poll runs, so Download gets its answer only if
 * Poll keeps being called.
 */
#include "platform/local/EmbeddedSocialNetwork.h"

#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "platform/PictureStore.h"
#include "platform/SocialGraphReplies.h"

namespace sugarloop {

namespace {

// Gives "embedded." and 32 hex digits, 41 characters in all; at 4 bits a digit that is 128 random
// bits.
std::string NewTokenText() {
    std::random_device entropy;
    std::string text = "embedded.";
    constexpr char digits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) text += digits[entropy() % 16];
    return text;
}

}  // namespace

EmbeddedSocialNetwork::EmbeddedSocialNetwork(const std::filesystem::path& graphFile, PlayerPrefs& prefs,
                                             CalendarClock& calendar, PictureStore& pictures)
    : store(prefs), calendar(calendar), pictures(pictures) {
    // A failed load does not stop the game: `graph` stays empty and each login attempt answers
    // with the reason kept in `graphError`.
    graph = SocialGraph::Load(graphFile, graphError);
    if (!graph) spdlog::error("social: {}; logging in is not possible", graphError);
}

void EmbeddedSocialNetwork::Init(std::function<void()> inited, std::function<void(bool shown)> /*visibility*/) {
    // A saved login counts only while its account is still in the graph and it has not run out.
    FinishInit(std::move(inited), [this]() -> std::optional<SocialAccessToken> {
        auto saved = store.Load();
        // The expiry must be strictly later than now, so a login that runs out at this very moment
        // no longer counts.
        if (saved && graph && graph->Find(saved->userId) && saved->expirationTime > calendar.Now()) return saved;
        return std::nullopt;
    });
}

void EmbeddedSocialNetwork::LoggedIn(const std::string& id) {
    // With a lifetime of 60 days, a login made on 1 March runs out on 30 April at the same time of
    // day.
    token = SocialAccessToken{id, NewTokenText(), calendar.Now() + tokenLifetime};
    store.Save(*token);
}

void EmbeddedSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) {
    if (!graph) return Answer(std::move(done), SocialResult::Error(graphError));
    if (!chooseAccount) return Answer(std::move(done), SocialResult::Error("no account picker to log in with"));
    if (choosing) return Answer(std::move(done), SocialResult::Error("a login is already open"));
    // Set before the chooser is called, because it may answer within the call; set afterwards, the
    // flag would stay true and block later logins.
    choosing = true;
    chooseAccount(graph->Accounts(), [this, permissions, done = std::move(done)](std::optional<std::string> id) mutable {
        // Cleared before the answer is looked at, so a cancelled or failed choice also lets the
        // next login start. The chooser must answer once, as `done` is moved away by the first
        // answer.
        choosing = false;
        if (!id) return Answer(std::move(done), SocialResult::Cancelled());
        // The id comes from the panel, so it is checked against the graph before a token is made
        // for it.
        if (!graph->Find(*id)) return Answer(std::move(done), SocialResult::Error("no such account"));
        LoggedIn(*id);
        // Whatever permissions were asked for are reported as granted.
        const nlohmann::json reply = {{"user_id", *id}, {"granted_permissions", permissions}};
        Answer(std::move(done), SocialResult::Reply(reply.dump()));
    });
}

void EmbeddedSocialNetwork::GraphGet(const std::string& query, Callback done) {
    if (!token) return Answer(std::move(done), SocialResult::Error("not logged in"));
    // `graph` needs no check of its own: restoring a login and choosing an account both require a
    // loaded graph.
    Answer(std::move(done), SocialGraphReplies::Answer(*graph, token->userId, query, graphUrl));
}

void EmbeddedSocialNetwork::ShareLink(const SocialShareLink& link, Callback done) {
    if (!token) return Answer(std::move(done), SocialResult::Error("not logged in"));
    // The log is this network's record of what was posted.
    spdlog::info("social: {} shared \"{}\": \"{}\" ({}, picture {})", token->userId, link.title, link.description, link.contentUrl,
                 link.pictureUrl);
    Answer(std::move(done), SocialResult::Reply(nlohmann::json{{"post_id", token->userId + "_shared"}}.dump()));
}

void EmbeddedSocialNetwork::SendAppRequest(const SocialAppRequest& request, Callback done) {
    if (!token) return Answer(std::move(done), SocialResult::Error("not logged in"));
    std::string to;
    // The joined form, such as "7,9", is for the log only; the reply carries the ids as a JSON
    // array.
    for (const std::string& id : request.recipients) to += (to.empty() ? "" : ",") + id;
    spdlog::info("social: {} invited {} friends: {} (\"{}\", \"{}\")", token->userId, request.recipients.size(), to, request.title,
                 request.message);
    Answer(std::move(done), SocialResult::Reply(nlohmann::json{{"request", token->userId + "_invite"}, {"to", request.recipients}}.dump()));
}

void EmbeddedSocialNetwork::LogOut() {
    // Both must go: with the stored copy left, the next Init would log the player in again.
    token.reset();
    store.Clear();
}

void EmbeddedSocialNetwork::Download(const std::string& url, PictureCallback done) {
    // The job holds its own copy of `url`, since the caller's string may be gone by the time Poll
    // runs it.
    queue.Post([this, url, done = std::move(done)] {
        DownloadedPicture picture = Picture(url);
        if (!picture.error.empty()) spdlog::warn("social: no picture for {}: {}", url, picture.error);
        if (done) done(picture);
    });
}

DownloadedPicture EmbeddedSocialNetwork::Picture(const std::string& url) const {
    // Our own addresses only: graphUrl + "/{id}/picture...".
    const std::string prefix = std::string(graphUrl) + "/";
    const size_t slash = url.find('/', prefix.size());
    if (!graph || url.rfind(prefix, 0) != 0 || slash == std::string::npos) return {{}, "not an address of this graph"};
    const SocialGraph::Account* account = graph->Find(url.substr(prefix.size(), slash - prefix.size()));
    if (!account || account->picture.empty()) return {{}, "the player has no picture"};
    std::error_code ec;
    // Checked before reading, so an oversized file is never loaded. Exactly 4,194,304 bytes is
    // still accepted, and a missing file sets `ec` instead of throwing.
    const auto size = std::filesystem::file_size(account->picture, ec);
    if (ec || size > maxPictureBytes) return {{}, "cannot read " + account->picture.string() + " (missing or over 4 MB)"};
    std::ifstream in(account->picture, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that has a size but cannot be opened, for instance for lack of read
    // permission.
    if (!in) return {{}, "cannot read " + account->picture.string()};
    return {pictures.Add(bytes.str()), {}};
}

}  // namespace sugarloop
