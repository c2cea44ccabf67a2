// The viewport's controls, their layout, the slider value kept per view type
// and the handlers of the slider, the value edit and the view-type list.
#include "app/viewport/viewport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/core/window/typed_numbers.h"
#include "app/toolkit/app_style.h"
#include "app/toolkit/edit_events.h"
#include "app/toolkit/error_report.h"
#include "app/toolkit/number_edit.h"
#include "foundation/assertion.h"
#include "foundation/float_text.h"
#include "foundation/format_settings.h"
#include "foundation/rounding.h"
#include "palette/colour_palette.h"

namespace {

// Control geometry the layout rules are written in.
constexpr int kSliderWidth = kViewportSliderWidth;
constexpr int kSliderTickInterval = 10;
constexpr int kEqualsWidth = kViewportEqualsWidth;
constexpr int kValueEditWidth = kViewportValueEditWidth;
constexpr int kRangeLabelHeight = kLabelHeight;
constexpr int kImageGap = kViewportImageGap;
constexpr int kEqualsDrop = 2;        // the "=" sits this much below the row's top
constexpr QRgb kRangeLabelColour = 0x999999;

// A slider position for a value: beyond the int range the nearest end, so the
// 64-bit track-bar arithmetic below stays in range.
int SliderPositionOf(double value) {
  // Clamping in double before rounding keeps RoundDouble inside the int range: 3e10 gives
  // INT32_MAX, -3e10 gives INT32_MIN.
  constexpr double kLow = INT32_MIN;
  constexpr double kHigh = INT32_MAX;
  return RoundDouble(std::clamp(value, kLow, kHigh));
}

// A remembered value as the integer the edit shows after a view-type change:
// written as a whole number of any size, never the 32-bit overflow value.
std::string RoundedText(double value) {
  // Rounds in floating point rather than casting to int, so a huge value cannot overflow; under
  // the default rounding mode ties go to even, so 2.5 shows as 2 and 3.5 as 4.
  return FloatToText(std::nearbyint(value), UserFormatSettings());
}

QLabel* RangeLabel(QWidget* parent) {
  // Starts as "0"; SetViewType writes the real range end once the view type is known.
  auto* label = new QLabel("0", parent);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(kRangeLabelColour));
  label->setPalette(palette);
  // As wide as the slider, so the centred text sits over the slider's track.
  label->resize(kSliderWidth, kRangeLabelHeight);
  return label;
}

// Clears FSliderEventsOn for its lifetime.
class TSliderEventsOff {
 public:
  // Sets the flag back to true on destruction, not to whatever it held before.
  explicit TSliderEventsOff(bool& flag) : FFlag(flag) { FFlag = false; }
  ~TSliderEventsOff() { FFlag = true; }
  TSliderEventsOff(const TSliderEventsOff&) = delete;
  TSliderEventsOff& operator=(const TSliderEventsOff&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TViewport::TViewport(QWidget* Parent) {
  // Controls must exist before they are connected; SetViewType then fills the combo, labels and
  // edit, and SetSize, which differs from the zero start size and so runs in full, ends by laying
  // everything out at the position just set.
  CreateControls(Parent);
  ConnectControls();
  SetViewType(vtLuvL);
  SetPosition(0, 0);
  SetSize(100, 100);
}

TViewport::~TViewport() {
  // Handlers must not reach a destroyed viewport while the controls go.
  if (FImage) {
    // The image's callbacks capture this; cleared so an event raised while the controls are being
    // deleted cannot call into the viewport.
    FImage->OnMouseDown = nullptr;
    FImage->OnMouseMove = nullptr;
    FImage->OnMouseUp = nullptr;
    FImage->OnCaptureLost = nullptr;
  }
  if (FValueEdit) {
    // FValueEditEvents is a child of FValueEdit, so it is alive whenever the edit is.
    FValueEditEvents->OnKeyUp = nullptr;
    FValueEditEvents->OnExit = nullptr;
  }
  // data() is null for a control the parent has already destroyed, and deleting null does nothing.
  delete FViewTypeCombo.data();
  delete FValueEdit.data();
  delete FMaxLabel.data();
  delete FEqualsLabel.data();
  delete FMinLabel.data();
  delete FSlider.data();
  delete FImage.data();
}

void TViewport::CreateControls(QWidget* parent) {
  FImage = new TBitmapView(parent);
  FImage->SetBitmap(&FCompositeBitmap);

  FSlider = new QSlider(Qt::Vertical, parent);
  FSlider->setTickInterval(kSliderTickInterval);
  FSlider->setTickPosition(QSlider::TicksRight);
  // The slider's top is its minimum position, like the toolkit's track bar;
  // the value shown is min + max - position, so the top end is the maximum.
  FSlider->setInvertedAppearance(true);
  FSlider->setInvertedControls(true);
  // Height 0 until SetSize gives the slider its share of the image's side.
  FSlider->resize(kSliderWidth, 0);

  FMinLabel = RangeLabel(parent);

  FEqualsLabel = new QLabel("=", parent);
  FEqualsLabel->setAlignment(Qt::AlignCenter);
  FEqualsLabel->resize(kEqualsWidth, kLabelHeight);

  FMaxLabel = RangeLabel(parent);

  FValueEdit = new QLineEdit(parent);
  FValueEdit->resize(kValueEditWidth, kEditHeight);
  FValueEditEvents = new TEditEvents(FValueEdit);

  FViewTypeCombo = new QComboBox(parent);
  FViewTypeCombo->setEditable(false);
  // Items follow ViewTypeInfo's order, so a combo index is a view type; ViewTypeComboChange and
  // SetViewType rely on that.
  for (const TViewTypeInfo& info : ViewTypeInfo)
    FViewTypeCombo->addItem(QString::fromUtf8(info.Name.data(), static_cast<qsizetype>(info.Name.size())));
  FViewTypeCombo->resize(kViewTypeComboWidth, kComboHeight);

  for (QWidget* control : {static_cast<QWidget*>(FImage), static_cast<QWidget*>(FSlider),
                           static_cast<QWidget*>(FMinLabel), static_cast<QWidget*>(FEqualsLabel),
                           static_cast<QWidget*>(FMaxLabel), static_cast<QWidget*>(FValueEdit),
                           static_cast<QWidget*>(FViewTypeCombo)})
    control->setVisible(FVisible);
}

void TViewport::ConnectControls() {
  FImage->OnMouseDown = [this](TMouseButton button, int x, int y) { ImageMouseDown(button, x, y); };
  FImage->OnMouseMove = [this](int x, int y) { ImageMouseMove(x, y); };
  FImage->OnMouseUp = [this](TMouseButton button, int x, int y) { ImageMouseUp(button, x, y); };
  FImage->OnCaptureLost = [this] { ImageCaptureLost(); };
  // valueChanged also fires on setRange and setValue from code; SliderChange drops those through
  // FSliderEventsOn. RunGuarded keeps an exception from escaping into Qt's event loop.
  QObject::connect(FSlider, &QSlider::valueChanged, FSlider,
                   [this](int) { RunGuarded([this] { SliderChange(); }); });
  FValueEditEvents->OnKeyUp = [this](int key) { ValueEditKeyUp(key); };
  FValueEditEvents->OnExit = [this] { ValueEditExit(); };
  // activated: the user's choice only, not a selection made from code.
  QObject::connect(FViewTypeCombo, &QComboBox::activated, FViewTypeCombo,
                   [this](int) { RunGuarded([this] { ViewTypeComboChange(); }); });
}

TBitmapView* TViewport::Image() const { return FImage; }
QLabel* TViewport::MinLabel() const { return FMinLabel; }
QLabel* TViewport::MaxLabel() const { return FMaxLabel; }
QLabel* TViewport::EqualsLabel() const { return FEqualsLabel; }
QLineEdit* TViewport::ValueEdit() const { return FValueEdit; }
QSlider* TViewport::Slider() const { return FSlider; }
QComboBox* TViewport::ViewTypeCombo() const { return FViewTypeCombo; }

// --- Layout -----------------------------------------------------------------------

void TViewport::SetPosition(int Left, int Top) {
  FLeft = Left;
  FTop = Top;
  // The row of combo, "=" and edit is centred over the image; with a 200-pixel image and a
  // 145-pixel row it starts 27 pixels in, and a row wider than the image starts to its left.
  const int imageTop = kComboHeight + Top + kImageGap;
  const int imageWidth = FImage->width();
  const int comboWidth = FViewTypeCombo->width();
  const int row = comboWidth + kEqualsWidth + kValueEditWidth;
  int sliderLeft, imageLeft, comboLeft;
  if (FSliderOnRight) {
    imageLeft = Left;
    sliderLeft = Left + imageWidth;
    comboLeft = Left + (imageWidth - row) / 2;
  } else {
    sliderLeft = Left;
    imageLeft = Left + kSliderWidth;
    comboLeft = sliderLeft + kSliderWidth + (imageWidth - row) / 2;
  }
  // The maximum label sits above the slider and the minimum below, matching the inverted slider
  // whose top is the maximum.
  const int sliderTop = imageTop + FMinLabel->height();
  FImage->move(imageLeft, imageTop);
  FMaxLabel->move(sliderLeft, imageTop);
  FSlider->move(sliderLeft, sliderTop);
  FMinLabel->move(sliderLeft, sliderTop + FSlider->height());
  FViewTypeCombo->move(comboLeft, Top);
  FEqualsLabel->move(comboLeft + comboWidth, Top + kEqualsDrop);
  FValueEdit->move(comboLeft + comboWidth + kEqualsWidth, Top);
}

void TViewport::SetSize(int Width, int Height) {
  // Unchanged size returns early, so the widths below are only recomputed when the size changes.
  if (Width == FTotalWidth && Height == FTotalHeight) return;
  // A viewport too small for its slider and list keeps an empty image.
  const int side = std::max(0, std::min(Width - kSliderWidth, Height - kComboHeight - kImageGap));
  FImage->resize(side, side);
  FFieldBitmap.SetSize(side, side);
  FOverlayBitmap.SetSize(side, side);
  FCompositeBitmap.SetSize(side, side);
  FImage->SetBitmap(&FCompositeBitmap);
  // The slider plus its two range labels spans exactly the image's height when the side allows it.
  const int sliderHeight = std::max(0, side - (FMinLabel->height() + FMaxLabel->height()));
  FSlider->resize(kSliderWidth, sliderHeight);
  FMinLabel->resize(kSliderWidth, kRangeLabelHeight);
  FMaxLabel->resize(kSliderWidth, kRangeLabelHeight);
  // The list as wide as its longest name needs, within the row's reach.
  const int widestCombo = side + 2 * kViewportRowOverhang - kEqualsWidth - kValueEditWidth;
  // With side 200, widestCombo is 200 + 10 - 40 = 170; a size hint of 190 gives 170, a hint of 90
  // gives the floor 105, which also wins when widestCombo is below it.
  const int comboWidth = std::max(kViewTypeComboWidth, std::min(FViewTypeCombo->sizeHint().width(), widestCombo));
  FViewTypeCombo->resize(comboWidth, kComboHeight);
  FTotalWidth = side + kSliderWidth;
  FTotalHeight = side + kComboHeight + kImageGap;
  // Positions depend on the new widths, so the layout is redone at the stored corner.
  SetPosition(FLeft, FTop);
}

void TViewport::SetSliderOnRight(bool OnRight) {
  FSliderOnRight = OnRight;
  // Ticks face the image whichever side the slider is on.
  FSlider->setTickPosition(OnRight ? QSlider::TicksLeft : QSlider::TicksRight);
  SetPosition(FLeft, FTop);
}

void TViewport::SetVisible(bool Visible) {
  if (Visible == FVisible) return;
  FVisible = Visible;
  for (QWidget* control : {static_cast<QWidget*>(FImage), static_cast<QWidget*>(FSlider),
                           static_cast<QWidget*>(FMinLabel), static_cast<QWidget*>(FEqualsLabel),
                           static_cast<QWidget*>(FMaxLabel), static_cast<QWidget*>(FValueEdit),
                           static_cast<QWidget*>(FViewTypeCombo)})
    control->setVisible(Visible);
}

// --- View type and slider ------------------------------------------------------------

void TViewport::SetViewType(TViewType ViewType) {
  // The range is checked before anything is stored, so FViewType is only set to a valid type.
  const TViewTypeInfo& info = ::GetViewTypeInfo(ViewType);  // checks the range
  FViewType = ViewType;
  {
    // Blocks every signal of the combo while it is set from code.
    const QSignalBlocker hold(FViewTypeCombo);
    FViewTypeCombo->setCurrentIndex(ViewType);
  }
  UpdateTrackBar(SliderPositionOf(GetSliderValue()));
  FMinLabel->setText(QString::number(RoundDouble(info.Min)));
  FMaxLabel->setText(QString::number(RoundDouble(info.Max)));
  // The edit shows the remembered value rounded to a whole number here, whereas SetSliderValue
  // shows it in full.
  ShowNumberText(*FValueEdit, RoundedText(GetSliderValue()));
}

const TViewTypeInfo& TViewport::GetViewTypeInfo() const { return ::GetViewTypeInfo(FViewType); }

// One value per view type, so switching types and back restores each slice's value.
double TViewport::GetSliderValue() const { return FSliderValues[FViewType]; }

void TViewport::SetSliderValue(double Value) {
  FSliderValues[FViewType] = Value;
  UpdateTrackBar(SliderPositionOf(Value));
  ShowNumberText(*FValueEdit, FloatToText(Value, UserFormatSettings()));
}

void TViewport::UpdateTrackBar(int Position) {
  // While this lives SliderChange ignores the valueChanged signals that setRange and setValue
  // raise.
  const TSliderEventsOff off(FSliderEventsOn);
  const TViewTypeInfo& info = GetViewTypeInfo();
  // Assumes the view type's Min and Max round to values that fit an int, since they are narrowed
  // for setRange.
  const int64_t min = RoundDouble(info.Min);
  const int64_t max = RoundDouble(info.Max);
  FSlider->setRange(static_cast<int>(min), static_cast<int>(max));
  // Upside down: the top end (position min) is the maximum.
  const int64_t position = std::clamp<int64_t>(max - (Position - min), min, max);
  FSlider->setValue(static_cast<int>(position));
}

void TViewport::SetSliderFromColor(const TRGB& RGB) {
  // nullopt for a view type without such an axis leaves the slider and edit untouched.
  if (const auto value = SliderAxisValue(FViewType, RGB, FColorSettings)) SetSliderValue(*value);
}

// --- Settings -------------------------------------------------------------------------

void TViewport::SetColorSettings(const TColorSettings* Settings) {
  FColorSettings = Settings;
  // Null entries in the palette list are skipped.
  for (TColorPalette* palette : FPalettes)
    if (palette != nullptr) palette->SetColorSettings(Settings);
}

// --- Mouse --------------------------------------------------------------------------------

void TViewport::ImageMouseDown(TMouseButton Button, int X, int Y) { FKeyEditor.Press(Button, X, Y, Geometry()); }

void TViewport::ImageMouseMove(int X, int Y) { FKeyEditor.Move(X, Y, Geometry(), FFieldBitmap); }

void TViewport::ImageMouseUp(TMouseButton Button, int X, int Y) { FKeyEditor.Release(Button, X, Y, FFieldBitmap); }

void TViewport::ImageCaptureLost() { FKeyEditor.CaptureLost(); }

// --- Handlers ---------------------------------------------------------------------------

void TViewport::SliderChange() {
  // False only while UpdateTrackBar moves the slider from code.
  if (!FSliderEventsOn) return;
  // Undoes the inversion: range 0..100 with position 70 means the value 30; the sum is taken in 64
  // bits so min + max cannot overflow.
  const int64_t value = int64_t{FSlider->minimum()} + FSlider->maximum() - FSlider->value();
  // SetSliderValue moves the slider again inside the TSliderEventsOff guard, so this handler is
  // not re-entered.
  SetSliderValue(static_cast<double>(value));
  Redraw(false);
}

void TViewport::ApplyTypedValue() {
  // A text that is no finite number is reported as in every number edit of
  // the tool; the value stays as it was.
  double value = 0;
  try {
    // Read in the user's locale; any text that is not a finite number raises EConvertError.
    value = StrToFloat(FValueEdit->text().toStdString());
  } catch (const EConvertError& error) {
    // Only the conversion error is caught here; any other exception goes on to the caller.
    ReportTypedNumberError(error.what());
    return;
  }
  // An unchanged value neither redraws nor rewrites the edit, so Enter followed by leaving the
  // edit redraws only once.
  if (value == GetSliderValue()) return;
  SetSliderValue(value);
  Redraw(false);
}

void TViewport::ValueEditKeyUp(int Key) {
  // Return and the keypad's Enter both apply the typed value.
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) ApplyTypedValue();
}

// Leaving the edit applies the typed value too, so an edit is never left unapplied.
void TViewport::ValueEditExit() { ApplyTypedValue(); }

void TViewport::ViewTypeComboChange() {
  // The index maps straight to a view type by the combo's item order; SetViewType restores that
  // type's remembered value before the full redraw.
  SetViewType(static_cast<TViewType>(FViewTypeCombo->currentIndex()));
  Redraw(false);
}
