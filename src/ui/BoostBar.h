#pragma once

#include <vector>

#include "level/LIMIT.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "player/BoostType.h"

namespace sugarloop {

class BoostIcon;

// The HUD's row of in-level booster buttons. It follows the level's news: while a booster is
// armed the other kinds' buttons lock, and a level shows only the first-slot button for its limit.
class BoostBar : public Component {
public:
    // Element 0 is shown only in levels limited by moves, element 1 only in timed levels.
    std::vector<Handle<BoostIcon>> InGameBoosts;

    void Awake() override;
    void OnDestroy() override;

private:
    void Lock(BoostType armed);
    void ShowLimitBoost(LIMIT limit);

    Event<BoostType>::Token lockedToken = 0;
    Event<LIMIT>::Token limitToken = 0;
};

}  // namespace sugarloop
