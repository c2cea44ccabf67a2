#include "app/core/window/arrow_steps.h"

#include <algorithm>

double SteppedValue(double Value, TArrowKey Key, const TStepRange& Range) noexcept {
  if (!(Range.Step > 0)) return Value;
  // The negated comparisons also keep a NaN as it is.
  if (Key == TArrowKey::Up) return !(Value < Range.Max) ? Value : std::min(Value + Range.Step, Range.Max);
  if (Key == TArrowKey::Down) return !(Value > Range.Min) ? Value : std::max(Value - Range.Step, Range.Min);
  return Value;
}
