/*
 * Parses a line edit's number, steps it for Up or Down within a range, and writes it back in the
 * user's format.
 */
#include "app/window/edit_stepping.h"

#include <QLineEdit>
#include <string>

#include "app/core/window/typed_numbers.h"
#include "app/toolkit/error_report.h"
#include "app/toolkit/number_edit.h"
#include "foundation/float_text.h"
#include "foundation/format_settings.h"

namespace {

bool IsEnter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

TArrowKey ArrowKeyOf(int Key) {
  if (Key == Qt::Key_Up) return TArrowKey::Up;
  if (Key == Qt::Key_Down) return TArrowKey::Down;
  return TArrowKey::Other;
}

}  // namespace

bool StepNumberEdit(QLineEdit& Edit, int Key, const TStepRange& Range) {
  double value = 0;
  try {
    value = StrToFloat(Edit.text().toStdString());
  } catch (const EConvertError& error) {
    // Only Enter reports unparsable text; other keys fail silently.
    if (IsEnter(Key)) ReportTypedNumberError(error.what());
    return false;
  }
  const double stepped = SteppedValue(value, ArrowKeyOf(Key), Range);
  // Any key whose step leaves the value as it is changes nothing, but Enter still rewrites the
  // text so the caller applies it.
  if (stepped == value && !IsEnter(Key)) return false;
  ShowNumberText(Edit, FloatToText(stepped, UserFormatSettings()));
  return true;
}
