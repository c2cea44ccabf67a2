// The arrow-key stepping shared by the main window's number edits and the
// palette panel's value edits.
#pragma once

#include "app/core/window/arrow_steps.h"

class QLineEdit;

// Reads Edit's number in the user's locale and steps it for Key (a Qt key
// code) as SteppedValue does. True when the text was (re)written and the
// caller should apply it: after a step, and on Enter even for the same
// value. A text that is no number is reported on Enter only; the result is
// then false. The key is not consumed here.
bool StepNumberEdit(QLineEdit& Edit, int Key, const TStepRange& Range);
