#include "app/core/window/arrow_steps.h"

#include <algorithm>

double SteppedValue(double Value, TArrowKey Key, const TStepRange& Range) noexcept {
  if (!(Range.Step > 0)) return Value;
  // The negated comparisons also keep a NaN as it is. A step lost in the
  // rounding of a value far beyond the range (1e308 less 0.1) would leave it
  // where it is: it goes to the bound instead.
  if (Key == TArrowKey::Up) {
    if (!(Value < Range.Max)) return Value;
    const double stepped = Value + Range.Step;
    return stepped == Value ? std::max(Value, Range.Min) : std::min(stepped, Range.Max);
  }
  if (Key == TArrowKey::Down) {
    if (!(Value > Range.Min)) return Value;
    const double stepped = Value - Range.Step;
    return stepped == Value ? std::min(Value, Range.Max) : std::max(stepped, Range.Min);
  }
  return Value;
}
