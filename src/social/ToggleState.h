#pragma once

namespace sugarloop {

// The select-all button of the invite panel: none, some or all friends selected.
enum class ToggleState { Unchecked = 0, Partial = 1, Checked = 2 };

}  // namespace sugarloop
