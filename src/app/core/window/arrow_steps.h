// The arrow keys of the number edits: Up and Down step a value within a
// range. Typed values may lie outside it; a step never moves one against the
// key's direction, so Up never lowers a value and Down never raises one.
#pragma once

// The bounds and step of an edit's arrow keys; Step 0 means they do not step.
struct TStepRange {
  double Min = 0, Max = 1, Step = 0.1;
};

enum class TArrowKey { Other, Up, Down };

// The value after Key: Up adds Step, held at Max; Down takes it away, held at
// Min. A value at or beyond the bound the key moves towards stays as it is,
// as does any value for Other keys, a Step of 0 or a value that is no number.
// A value so far beyond the other bound that the step is lost in its
// rounding (1e308) goes to that bound.
[[nodiscard]] double SteppedValue(double Value, TArrowKey Key, const TStepRange& Range) noexcept;
