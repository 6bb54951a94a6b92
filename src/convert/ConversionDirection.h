#pragma once

namespace wt {

// The target of a conversion: the window's direction check box, the settings key "A2U".
enum class ConversionDirection { AnsiToUtf8, Utf8ToAnsi };

}  // namespace wt
