// The box a text that is no number opens, as the user sees it: the same
// message gets the same box, icon and caption, from a viewport's value edit
// and from the palette panel's value edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <ostream>
#include <vector>

#include "app/viewport/viewport.h"
#include "app/window/palette_ui.h"
#include "palette/colour_palette.h"

namespace {

// What a message box showed.
struct TBox {
  QMessageBox::Icon Icon;
  QString Caption, Text;
  bool operator==(const TBox&) const = default;
};

void PrintTo(const TBox& box, std::ostream* out) {
  *out << "icon " << box.Icon << ", caption \"" << box.Caption.toStdString() << "\", text \""
       << box.Text.toStdString() << "\"";
}

// Notes each message box of the tool's own notifier as it opens, and closes
// it, so that no test waits for a user.
class TBoxWatch {
 public:
  TBoxWatch() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Catch(); });
    FTimer.start(kPollMs);
  }
  std::vector<TBox> Boxes;

 private:
  static constexpr int kPollMs = 5;
  void Catch() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    Boxes.push_back({box->icon(), box->windowTitle(), box->text()});
    box->done(QMessageBox::Ok);
  }
  QTimer FTimer;
};

void EnterText(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

TEST(NumberErrorBox, ViewportAndPalettePanelShowTheSameInformationBox) {
  QWidget window;
  window.resize(400, 400);
  TViewport view(&window);
  window.show();
  QWidget panel;
  panel.resize(225, 225);
  TColorPalette palette;
  TPaletteUI ui(&panel, &palette);
  panel.show();

  TBoxWatch watch;
  EnterText(view.ValueEdit(), "NaN");
  EnterText(ui.ValueEdits().front(), "NaN");  // the hue
  ASSERT_EQ(watch.Boxes.size(), 2u);
  EXPECT_EQ(watch.Boxes[0].Text, "'NaN' is not a valid floating point value");
  EXPECT_EQ(watch.Boxes[0].Icon, QMessageBox::Information);
  EXPECT_EQ(watch.Boxes[0].Caption, QApplication::applicationName());
  EXPECT_EQ(watch.Boxes[1], watch.Boxes[0]);
}
