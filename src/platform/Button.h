/*
 * Couples a selectable control to one replaceable callback, which the click override runs when one
 * is set.
 */
#pragma once

#include <functional>

#include "platform/Selectable.h"

namespace sugarloop {

// Calls `onClick` when clicked.
class Button : public Selectable {
public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}

    std::function<void()> onClick;

protected:
    void OnClick() override;
};

}  // namespace sugarloop
