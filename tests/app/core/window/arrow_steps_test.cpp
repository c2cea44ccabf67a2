// The arrow keys' step rule: within the range a step moves by Step and stops
// at the bound; from outside it a step never goes against the key.
#include "app/core/window/arrow_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr TStepRange kGamma{0, 100, 0.1};
constexpr TStepRange kCustomCount{0, 999, 1};
constexpr TStepRange kAutoCount{0, 1000, 1};
constexpr TStepRange kUnit{0, 1, 0.1};
constexpr TStepRange kHue{-20, 370, 10};
constexpr TStepRange kNoGrid{0, 1, 0};

constexpr TArrowKey kUp = TArrowKey::Up, kDown = TArrowKey::Down, kOther = TArrowKey::Other;

}  // namespace

TEST(ArrowSteps, SteppedValue) {
  struct TCase {
    const char* Name;
    TStepRange Range;
    double Value;
    TArrowKey Key;
    double Expected;
  };
  const TCase cases[] = {
      // Inside the range: one step, held at the bound.
      {"gamma up", kGamma, 2.2, kUp, 2.2 + 0.1},
      {"gamma down", kGamma, 2.2, kDown, 2.2 - 0.1},
      {"unit up to the bound", kUnit, 0.95, kUp, 1},
      {"unit down to the bound", kUnit, 0.05, kDown, 0},
      {"hue down to its minimum", kHue, -15, kDown, -20},
      {"count up", kCustomCount, 998, kUp, 999},
      // At the bound the key moves towards: nothing.
      {"gamma at its maximum", kGamma, 100, kUp, 100},
      {"count at its minimum", kAutoCount, 0, kDown, 0},
      // Beyond it: Up never lowers, Down never raises.
      {"custom count 5000 up", kCustomCount, 5000, kUp, 5000},
      {"custom count 100000 up", kCustomCount, 100000, kUp, 100000},
      {"auto count 5000 up", kAutoCount, 5000, kUp, 5000},
      {"auto count 1500 up", kAutoCount, 1500, kUp, 1500},
      {"gamma 150 up", kGamma, 150, kUp, 150},
      {"brightness 5 up", kUnit, 5, kUp, 5},
      {"brightness -5 down", kUnit, -5, kDown, -5},
      {"hue 400 up", kHue, 400, kUp, 400},
      // ... and the other key steps back towards the range.
      {"auto count 1500 down", kAutoCount, 1500, kDown, 1499},
      {"brightness 5 down", kUnit, 5, kDown, 4.9},
      {"brightness -5 up", kUnit, -5, kUp, -4.9},
      {"count far below up", kCustomCount, -5, kUp, -4},
      // A value so far off that the step is lost in its rounding comes back
      // to the bound the key moves towards.
      {"brightness 1e308 down", kUnit, 1e308, kDown, 1},
      {"brightness -1e308 up", kUnit, -1e308, kUp, 0},
      {"largest gamma down", kGamma, std::numeric_limits<double>::max(), kDown, 100},
      {"count 1e17 down", kAutoCount, 1e17, kDown, 1000},
      {"hue -1e20 up", kHue, -1e20, kUp, -20},
      {"brightness 1e308 up", kUnit, 1e308, kUp, 1e308},
      {"brightness -1e308 down", kUnit, -1e308, kDown, -1e308},
      // Other keys and a range without a step leave the value alone.
      {"other key", kGamma, 2.2, kOther, 2.2},
      {"other key beyond", kCustomCount, 5000, kOther, 5000},
      {"no grid up", kNoGrid, 0.3, kUp, 0.3},
      {"no grid down", kNoGrid, 0.3, kDown, 0.3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SteppedValue(c.Value, c.Key, c.Range), c.Expected);
  }
}

TEST(ArrowSteps, ValuesThatAreNoNumberStay) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (TArrowKey key : {kUp, kDown, kOther}) EXPECT_TRUE(std::isnan(SteppedValue(nan, key, kGamma)));
}
