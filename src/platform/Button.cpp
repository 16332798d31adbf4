/*
 * Runs the stored callback on a click; a button without one ignores it.
 */
#include "platform/Button.h"

namespace sugarloop {

void Button::OnClick() {
    if (onClick) onClick();
}

}  // namespace sugarloop
