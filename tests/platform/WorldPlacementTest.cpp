#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

// The world placement an object keeps must be the one a fresh walk up its hierarchy gives, bit
// for bit: the rules compare fall distances and positions, and a last-bit drift changes games.
// The fresh walk is a copy of the object's chain of transforms in a world of its own, whose
// objects have never been read.
struct Fresh {
    Vector3 position;
    Vector3 scale;
    float rotation;
};

Fresh FreshPlacement(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) chain.insert(chain.begin(), o);
    World scratch;
    GameObject* copy = nullptr;
    for (const GameObject* o : chain) {
        copy = &scratch.CreateObject(o->name, copy);
        copy->SetLocalPosition(o->localPosition());
        copy->SetLocalRotation(o->localRotation());
        copy->SetLocalScale(o->localScale());
    }
    return {copy->Position(), copy->LossyScale(), copy->TotalRotation()};
}

std::vector<uint32_t> Bits(Vector3 position, Vector3 scale, float rotation) {
    std::vector<uint32_t> bits;
    for (float v : {position.x, position.y, position.z, scale.x, scale.y, scale.z, rotation}) bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

class WorldPlacement : public ::testing::Test {
protected:
    // A board-like tree: a root, a scaled and turned field, cells with pieces and a marker.
    WorldPlacement() {
        root.SetLocalPosition({0.37f, -1.9f, -10});
        field.SetLocalScale({0.83f, 0.83f, 1});
        field.SetLocalRotation(7.5f);
        field.SetLocalPosition({-3.1f, 2.7f, 0});
        cell.SetLocalPosition({1.13f, -0.71f, 0});
        piece.SetLocalScale({0.6f, 0.6f, 1});
        piece.SetPosition(cell.Position() + Vector3{0, 0.33f, -0.2f});
        marker.SetLocalScale({2, 2, 1});
        other.SetLocalPosition({5.3f, 0.1f, 0});
        other.SetLocalRotation(-33);
    }

    void ExpectAllMatchFreshWalks(const std::string& step) {
        for (GameObject* o : {&root, &field, &cell, &piece, &marker, &other}) {
            const Fresh fresh = FreshPlacement(*o);
            EXPECT_EQ(Bits(o->Position(), o->LossyScale(), o->TotalRotation()), Bits(fresh.position, fresh.scale, fresh.rotation))
                << o->name << " after " << step;
        }
    }

    World world;
    GameObject& root = world.CreateObject("Level");
    GameObject& field = world.CreateObject("GameField", &root);
    GameObject& cell = world.CreateObject("Square", &field);
    GameObject& piece = world.CreateObject("Item", &field);
    GameObject& marker = world.CreateObject("5sec", &piece);
    GameObject& other = world.CreateObject("Other");
};

TEST_F(WorldPlacement, KeptPlacementsFollowEveryChangeOfAnObjectOrItsAncestors) {
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"the root moves", [&] { root.SetLocalPosition({0.5f, 1.25f, -10}); }},
        {"the field turns", [&] { field.SetLocalRotation(91.3f); }},
        {"the field is scaled", [&] { field.SetLocalScale({1.7f, 0.45f, 1}); }},
        {"a piece is placed in world space", [&] { piece.SetPosition({0.1f, 0.2f, -0.3f}); }},
        {"the marker moves", [&] { marker.SetLocalPosition({0.25f, -0.5f, 0}); }},
        {"the piece moves to another parent", [&] { piece.SetParent(&other); }},
        {"the piece moves back, keeping its place", [&] { piece.SetParent(&field, true); }},
        {"the field is deactivated and moved", [&] {
             field.SetActive(false);
             field.SetLocalPosition({-7, 3, 0});
         }},
        {"the field wakes and its root turns", [&] {
             field.SetActive(true);
             root.SetLocalRotation(180);
         }},
        {"the piece leaves the hierarchy", [&] { piece.SetParent(nullptr, true); }},
        {"a new root above the field's old root", [&] { root.SetParent(&other); }},
    };
    for (const auto& s : steps) {
        s.change();
        ExpectAllMatchFreshWalks(s.step);
    }
}

TEST_F(WorldPlacement, ReadingADescendantFirstStillSeesAnAncestorsLaterMove) {
    // The marker is read (its ancestors' placements are kept), then the root moves twice with a
    // read of only the field between: the piece and the marker must not keep a stale place.
    (void)marker.Position();
    root.SetLocalPosition({2, 2, -10});
    (void)field.Position();
    root.SetLocalPosition({-4, 1, -10});
    ExpectAllMatchFreshWalks("two moves of the root");
}

TEST_F(WorldPlacement, AnInactiveObjectKeepsFollowingItsParent) {
    piece.SetActive(false);
    (void)marker.Position();
    field.SetLocalPosition({9, 9, 0});
    ExpectAllMatchFreshWalks("a move of an inactive piece's parent");
    EXPECT_FALSE(marker.activeInHierarchy());
}

}  // namespace
}  // namespace sugarloop
