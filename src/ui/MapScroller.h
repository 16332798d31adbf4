#pragma once

namespace sugarloop {

// Vertical scrolling of the map under the player's finger: the offset follows the drag, keeps
// the finger's speed when let go and slows down until it stops or meets an end.
class MapScroller {
public:
    // How fast a coasting map slows down: the share of speed lost per second is 1 - e^-damping.
    float damping = 4;
    // Below this speed (canvas pixels per second) a coasting map stops.
    float stopSpeed = 5;

    float Offset() const { return offset; }
    float Velocity() const { return velocity; }
    bool Held() const { return held; }

    // The offsets the map may take; the current one is clamped into them.
    void SetRange(float minOffset, float maxOffset);
    // Places the map without any motion (centring on a marker).
    void JumpTo(float value);

    void Press();
    // The finger moved by `delta` pixels during `seconds`.
    void DragBy(float delta, float seconds);
    void Release();
    // Advances a map that is not held by `seconds`.
    void Coast(float seconds);

private:
    float Clamp(float value) const;

    float offset = 0;
    float velocity = 0;
    float low = 0;
    float high = 0;
    bool held = false;
};

}  // namespace sugarloop
