/*
 * Tests the main window's ColorBrewer browser: reading a scheme table at start-up, the type,
 * colour-count and name lists that narrow the schemes, showing and hiding the chosen schemes in
 * the viewports, copying one into the custom palette, and reports on damaged tables; the last test
 * drives the nice-number handler. Each test builds a TMainWindowUnderTest from a table text, or
 * from none. Helpers turn list items, palette names, key colours and bitmap pixels into vectors,
 * so one EXPECT_EQ compares a whole result. Choose drives a list the way a user does, and Shown
 * tells whether a viewport draws a palette.
 */
#include "app/window/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/viewport/viewport.h"
#include "app/viewport/viewport_group.h"
#include "app/window/main_window_fixture.h"
#include "graphics/bitmap32.h"
#include "palette/colour_palette.h"

namespace {

// The small table yields 16 schemes; the shipped one is reached three folders above the test data.
const std::string kSmallTable = TEST_DATA_DIR "/brewer_small.txt";
const std::string kShippedTable = TEST_DATA_DIR "/../../../data/ColorBrewer_all_schemes.txt";

// Item texts in list order, the leading "All" included, so tests check both the choices and their
// order.
std::vector<std::string> Items(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

// Each entry is the palette name, a space and its colour count: the scheme named "s Blues" with 5
// colours gives "s Blues 5".
std::vector<std::string> Names(const std::vector<TColorPalette*>& palettes) {
  std::vector<std::string> names;
  for (const TColorPalette* p : palettes) names.push_back(p->GetName() + " " + std::to_string(p->GetNumColors()));
  return names;
}

// Sized from the key count first, then each slot is filled through GetKey's output argument.
std::vector<TRGB> Keys(const TColorPalette& palette) {
  std::vector<TRGB> keys(palette.CustPal().GetKeyCount());
  for (size_t i = 0; i < keys.size(); ++i) palette.CustPal().GetKey(static_cast<int>(i), keys[i]);
  return keys;
}

// Reads Width times Height colours from Bits onward, so two snapshots differ if any pixel changed.
std::vector<TColor32> Pixels(const TBitmap32& bitmap) {
  return std::vector<TColor32>(bitmap.Bits(), bitmap.Bits() + bitmap.Width() * bitmap.Height());
}

// The user picks the item showing Text.
void Choose(QComboBox* combo, const char* text) {
  // findText gives -1 for a missing text; a failed ASSERT here returns only from Choose, and the
  // test goes on.
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
  // setCurrentIndex alone never emits activated, which Qt emits only on user interaction, so it is
  // emitted by hand to run whatever is connected to it.
  emit combo->activated(index);
}

class MainWindowBrewer : public ::testing::Test {
 protected:
  // Every fixture test starts from the small table's contents.
  MainWindowBrewer() : FUnder(ReadFile(kSmallTable)) {}
  TForm1& Form() { return FUnder.Form(); }
  // How often viewport I draws Palette.
  long Shown(const TColorPalette* palette, int i = 0) {
    // Counts the palette's entries in that viewport's list: 1 means drawn once, 0 not drawn, and a
    // higher count would show a duplicate entry.
    const auto& palettes = Form().ViewportGroup->Viewport(i).Palettes();
    return std::count(palettes.begin(), palettes.end(), palette);
  }
  // Scans every viewport for every loaded scheme.
  bool ShowsAnyScheme() {
    for (int i = 0; i < kNumViewports; ++i)
      for (const auto& scheme : Form().BrewerPalettes)
        if (Shown(scheme.get(), i) != 0) return true;
    return false;
  }
  TMainWindowUnderTest FUnder;
};

// At start-up the filters already narrow the list, but the schemes stay hidden and the automatic
// palette is current.
TEST_F(MainWindowBrewer, StartUpNarrowsToSequentialFiveHidden) {
  TForm1& f = Form();
  EXPECT_EQ(f.BrewerPalettes.size(), 16u);
  EXPECT_EQ(f.BrewerType, ptSeq);
  EXPECT_EQ(f.BrewerNumColors, 5);
  EXPECT_EQ(f.BrewerName, "All");
  EXPECT_EQ(f.cmbBrewerPaletteType->currentText(), "Sequential");
  // "sunny" (type word "warm") reads as sequential through its first letter.
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All", "3", "4", "5"}));
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "5");
  EXPECT_EQ(Items(f.cmbBrewerPaletteName), (std::vector<std::string>{"All", "Blues"}));
  EXPECT_EQ(f.cmbBrewerPaletteName->currentText(), "All");
  // The filtered list is computed even while nothing of it is shown.
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"s Blues 5"}));
  EXPECT_FALSE(ShowsAnyScheme());
  EXPECT_EQ(f.btnShowBrewerPalettes->text(), "Show ColorBrewer Palettes");
  EXPECT_FALSE(f.btnCopySelectedToCustom->isEnabled());
  EXPECT_EQ(f.Palettes[0], f.AutoPalette.get());
  EXPECT_TRUE(FUnder.Notifier.Errors.empty());
}

TEST_F(MainWindowBrewer, FiltersRebuildTheCombosWithoutTheirHandlers) {
  TForm1& f = Form();
  // A type: the number stays inside the diverging range 4..7, the names are
  // those with that number, the name resets and the schemes show.
  Choose(f.cmbBrewerPaletteType, "Diverging");
  // The count list now offers only diverging counts, and the count of 5 fits, so it stays.
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All", "4", "5", "6", "7"}));
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "5");
  EXPECT_EQ(Items(f.cmbBrewerPaletteName), (std::vector<std::string>{"All", "RdBu"}));
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"d RdBu 5"}));
  EXPECT_EQ(f.btnShowBrewerPalettes->text(), "Hide ColorBrewer Palettes");
  EXPECT_TRUE(f.btnCopySelectedToCustom->isEnabled());
  EXPECT_EQ(f.Palettes[0], f.FilteredBrewerPalettes.front());
  for (int i = 0; i < kNumViewports; ++i) EXPECT_EQ(Shown(f.FilteredBrewerPalettes.front(), i), 1);

  // A count outside the next name's range moves to its nearest end.
  Choose(f.cmbBrewerNumColors, "7");
  // After choosing 7, only PuOr has that many colours.
  EXPECT_EQ(Items(f.cmbBrewerPaletteName), (std::vector<std::string>{"All", "PuOr"}));
  Choose(f.cmbBrewerNumColors, "All");
  // Back at "All" counts, every diverging name returns.
  EXPECT_EQ(Items(f.cmbBrewerPaletteName), (std::vector<std::string>{"All", "RdBu", "PuOr"}));
  Choose(f.cmbBrewerPaletteName, "RdBu");
  // Choosing RdBu limits the counts to its own 4..6 and leaves the count filter at "All", so all
  // three RdBu schemes are listed.
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All", "4", "5", "6"}));
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "All");
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"d RdBu 4", "d RdBu 5", "d RdBu 6"}));
  Choose(f.cmbBrewerNumColors, "6");
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "6");
  EXPECT_EQ(f.cmbBrewerPaletteName->currentText(), "RdBu");
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"d RdBu 6"}));

  // A name with type "All" covers that name's schemes of every type.
  Choose(f.cmbBrewerPaletteType, "All");
  Choose(f.cmbBrewerNumColors, "All");
  Choose(f.cmbBrewerPaletteName, "Mixed");
  // The count list is the union of the name's counts over all types: 3 from one scheme, 7 from the
  // other, and everything between.
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"s Mixed 3", "q Mixed 7"}));

  // Only the last selection is in the views.
  for (const auto& scheme : f.BrewerPalettes) {
    const bool selected = std::count(f.FilteredBrewerPalettes.begin(), f.FilteredBrewerPalettes.end(), scheme.get());
    EXPECT_EQ(Shown(scheme.get()), selected ? 1 : 0) << scheme->GetName();
  }
  EXPECT_TRUE(FUnder.Notifier.Errors.empty());

  // Rebuilding the items and selecting from code fires no change event.
  QSignalSpy typeChanges(f.cmbBrewerPaletteType, &QComboBox::currentIndexChanged);
  QSignalSpy numberChanges(f.cmbBrewerNumColors, &QComboBox::currentIndexChanged);
  QSignalSpy nameChanges(f.cmbBrewerPaletteName, &QComboBox::currentIndexChanged);
  {
    // Blocked signals reach neither the handler nor the spy, so this index change counts for
    // nothing, and the handler is then called directly.
    const QSignalBlocker hold(f.cmbBrewerPaletteType);
    f.cmbBrewerPaletteType->setCurrentIndex(1);
  }
  f.cmbBrewerSelectionCriteriaChange();
  // The type change resets the name to "All" and the count was "All", so every sequential scheme
  // of every count is listed.
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"s Blues 3", "s Blues 4", "s Blues 5", "s Greens 3",
                                                                  "s Greens 4", "s Mixed 3", "sunny 3"}));
  // Zero means the handler rebuilt the lists and set their selections without emitting a change.
  EXPECT_EQ(typeChanges.count() + numberChanges.count() + nameChanges.count(), 0);
}

TEST_F(MainWindowBrewer, ShowAndHide) {
  TForm1& f = Form();
  // The first click shows the single filtered scheme and makes it current.
  QTest::mouseClick(f.btnShowBrewerPalettes, Qt::LeftButton);
  ASSERT_EQ(f.FilteredBrewerPalettes.size(), 1u);
  TColorPalette* blues = f.FilteredBrewerPalettes.front();
  EXPECT_EQ(Shown(blues), 1);
  EXPECT_EQ(f.Palettes[0], blues);
  QTest::mouseClick(f.btnShowBrewerPalettes, Qt::LeftButton);
  EXPECT_FALSE(ShowsAnyScheme());
  // After hiding, the current palette is null, not the automatic palette it was at start-up.
  EXPECT_EQ(f.Palettes[0], nullptr);
  EXPECT_EQ(f.btnShowBrewerPalettes->text(), "Show ColorBrewer Palettes");
  EXPECT_FALSE(f.btnCopySelectedToCustom->isEnabled());
  // With no current palette the swatch slider hides.
  EXPECT_FALSE(f.sldCurPalette->isVisibleTo(f.grpPalette));
}

TEST_F(MainWindowBrewer, CopySelectedToCustomRedrawsNothing) {
  TForm1& f = Form();
  TColorPalette& custom = *f.CustomPalette;
  // Set to RGB first, so the copy's switch to CIELUV shows.
  custom.CustPal().SetInterpolationMethod(imRGB);
  Choose(f.cmbBrewerPaletteType, "Diverging");
  const TColorPalette& scheme = *f.FilteredBrewerPalettes.front();
  // Snapshots of the swatches and of viewport 0's overlay before the copy, compared after it.
  const std::vector<TColor32> swatches = Pixels(f.PaletteBitmap);
  const TBitmap32& overlay = f.ViewportGroup->Viewport(0).OverlayBitmap();
  const std::vector<TColor32> overlayBefore = Pixels(overlay);

  QTest::mouseClick(f.btnCopySelectedToCustom, Qt::LeftButton);
  EXPECT_EQ(custom.GetName(), "Custom");
  EXPECT_EQ(custom.Typ(), ptCustom);
  EXPECT_EQ(custom.GetNumColors(), 5);
  EXPECT_EQ(Keys(custom), Keys(scheme));
  EXPECT_EQ(custom.CustPal().InterpolationMethod(), imCIELUV);
  // The keys the mouse edits are the copied ones.
  EXPECT_EQ(f.ViewportGroup->KeyPalette(), &custom.CustPal());
  EXPECT_EQ(Pixels(f.PaletteBitmap), swatches);
  EXPECT_EQ(Pixels(overlay), overlayBefore);

  // Hidden schemes disable the button.
  QTest::mouseClick(f.btnShowBrewerPalettes, Qt::LeftButton);
  // With the schemes hidden the button is disabled and the click does nothing, so the cleared keys
  // stay at 0.
  custom.CustPal().ClearKeys();
  QTest::mouseClick(f.btnCopySelectedToCustom, Qt::LeftButton);
  EXPECT_EQ(custom.CustPal().GetKeyCount(), 0);
}

// Whatever method the "Custom" tab's list showed, after a copy it shows the
// method the copy brings (CIELUV for every scheme), and showing it runs no
// change handler: the views still show the keys from before the copy.
TEST_F(MainWindowBrewer, CopySelectedToCustomShowsTheCopiedMethod) {
  TForm1& f = Form();
  TCustomPalette& keys = f.CustomPalette->CustPal();
  const TBitmap32& overlay = f.ViewportGroup->Viewport(0).OverlayBitmap();
  QTest::mouseClick(f.btnShowBrewerPalettes, Qt::LeftButton);
  // Each chosen method differs from CIELUV, so every pass shows a switch.
  for (const char* chosen : {"RGB", "HLS", "CIELCH_uv", "CIELUV (straight)"}) {
    SCOPED_TRACE(chosen);
    // Keys other than the scheme's, drawn, so a redraw by the copy would show.
    keys.ClearKeys();
    keys.AddKey(TRGB{250, 20, 20});
    keys.AddKey(TRGB{20, 20, 250});
    Choose(f.cmbInterpolationMethod, chosen);
    // The list index equals the interpolation method's value; the tests below rely on that match.
    ASSERT_EQ(f.cmbInterpolationMethod->currentIndex(), keys.InterpolationMethod());
    const std::vector<TColor32> overlayBefore = Pixels(overlay);
    QTest::mouseClick(f.btnCopySelectedToCustom, Qt::LeftButton);
    EXPECT_EQ(keys.InterpolationMethod(), imCIELUV);
    EXPECT_EQ(f.cmbInterpolationMethod->currentIndex(), imCIELUV);
    EXPECT_EQ(f.cmbInterpolationMethod->currentText(), "CIELUV");
    // Unchanged overlay pixels show that setting the list's index after the copy ran no redraw.
    EXPECT_EQ(Pixels(overlay), overlayBefore);
  }
}

TEST_F(MainWindowBrewer, ReloadingLeavesNothingPointingAtOldSchemes) {
  TForm1& f = Form();
  QTest::mouseClick(f.btnShowBrewerPalettes, Qt::LeftButton);
  // Reloading while schemes are shown drops every pointer to the old schemes, and the filtered
  // list stays empty until UpdateBrewerSelection runs again.
  f.LoadBrewerPalettes(kSmallTable);
  EXPECT_FALSE(ShowsAnyScheme());
  EXPECT_EQ(f.Palettes[0], nullptr);
  EXPECT_TRUE(f.FilteredBrewerPalettes.empty());
  f.UpdateBrewerSelection();
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), (std::vector<std::string>{"s Blues 5"}));
}

TEST(MainWindowBrewerFile, NoFileGivesAnEmptyBrowserThatKeepsWorking) {
  // Built from no table text, so no scheme loads.
  TMainWindowUnderTest under;
  TForm1& f = under.Form();
  EXPECT_TRUE(f.BrewerPalettes.empty());
  // An empty count range leaves the count filter at "All", so the next
  // change still reads a number.
  EXPECT_EQ(f.BrewerNumColors, -1);
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All"}));
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "All");
  for (const char* type : {"Diverging", "All", "Qualitative"}) {
    SCOPED_TRACE(type);
    Choose(f.cmbBrewerPaletteType, type);
    EXPECT_TRUE(f.FilteredBrewerPalettes.empty());
    EXPECT_EQ(f.Palettes[0], nullptr);
  }
  Choose(f.cmbBrewerNumColors, "All");
  Choose(f.cmbBrewerPaletteName, "All");
  // With nothing selected the copy adds no keys.
  QTest::mouseClick(f.btnCopySelectedToCustom, Qt::LeftButton);
  EXPECT_EQ(f.CustomPalette->CustPal().GetKeyCount(), 0);
  EXPECT_TRUE(under.Notifier.Errors.empty());
}

TEST(MainWindowBrewerFile, BrokenTableKeepsCompleteSchemesAndReportsOnce) {
  // Each scheme line holds name, colour count and type, followed by one row per colour (index,
  // letter, red, green, blue); Greens announces 3 colours but has 2 rows, one of them with "x" for
  // red.
  const std::string table =
      "ColorName\tNumOfColors\tType\n"
      "Blues\t3\tseq\n1\tA\t1\t2\t3\n2\tB\t4\t5\t6\n3\tC\t7\t8\t9\n"
      "Greens\t3\tseq\n1\tA\t1\t2\t3\n2\tB\tx\t5\t6\n";  // a colour that is no integer
  TMainWindowUnderTest under(table);
  TForm1& f = under.Form();
  // One report for the whole table, not one per bad row.
  EXPECT_EQ(under.Notifier.Errors.size(), 1u);
  ASSERT_EQ(f.BrewerPalettes.size(), 1u);
  EXPECT_EQ(f.BrewerPalettes[0]->GetName(), "s Blues");
  // The rest of start-up ran.
  EXPECT_EQ(f.Palettes[0], f.AutoPalette.get());
  EXPECT_NE(f.PaletteUI, nullptr);
  // The start filter of 5 colours moves to the only count there is.
  EXPECT_EQ(Names(f.FilteredBrewerPalettes), std::vector<std::string>{"s Blues 3"});
  EXPECT_EQ(Items(f.cmbBrewerNumColors), (std::vector<std::string>{"All", "3"}));
  EXPECT_EQ(f.cmbBrewerNumColors->currentText(), "3");
}

TEST(MainWindowBrewerFile, DamagedTableGivesOneShortReport) {
  // A field of a million digits (the file within the size limit) or a
  // colour value outside 0..255: one short report, the schemes before kept.
  const std::string blues = "Blues\t3\tseq\n1\tA\t1\t2\t3\n2\tB\t4\t5\t6\n3\tC\t7\t8\t9\n";
  const std::string digits(1'000'000, '5');
  const std::string source = "ColorBrewer_all_schemes.txt, ";
  struct TCase {
    std::string Table;
    std::vector<std::string> Kept;
    std::string Report;
  };
  const TCase cases[] = {
      {"ColorName\nGreens\t" + digits + "\tseq\n" + blues + "EndOfPalettes\n", {},
       source + "line 2: '" + digits.substr(0, 40) + "\xE2\x80\xA6' is not a valid integer value. Schemes read before it: 0."},
      {"ColorName\n" + blues + "Greens\t3\tseq\n1\tA\t1\t2\t3\n2\tB\t300\t5\t6\n3\tC\t7\t8\t9\nEndOfPalettes\n",
       {"s Blues"}, source + "line 8: red value 300 out of range 0..255. Schemes read before it: 1."},
      {"ColorName\n" + blues + "Greens\t3\tseq\n1\tA\t1\t-5\t3\n2\tB\t4\t5\t6\n3\tC\t7\t8\t9\nEndOfPalettes\n",
       {"s Blues"}, source + "line 7: green value -5 out of range 0..255. Schemes read before it: 1."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Report);
    TMainWindowUnderTest under(c.Table);
    TForm1& f = under.Form();
    // Each damaged table gives one report, and start-up still creates the palette UI.
    ASSERT_EQ(under.Notifier.Errors.size(), 1u);
    EXPECT_EQ(under.Notifier.Errors[0], c.Report);
    // What the box shows fits it.
    EXPECT_LE(QString::fromStdString(under.Notifier.Errors[0]).size(), 200);
    std::vector<std::string> kept;
    for (const auto& scheme : f.BrewerPalettes) kept.push_back(scheme->GetName());
    EXPECT_EQ(kept, c.Kept);
    EXPECT_NE(f.PaletteUI, nullptr);
  }
}

TEST(MainWindowBrewerFile, ShippedTableAtStartUp) {
  TMainWindowUnderTest under(ReadFile(kShippedTable));
  TForm1& f = under.Form();
  EXPECT_TRUE(under.Notifier.Errors.empty());
  // The shipped table loads without error: 265 schemes with 3 to 9 colours.
  EXPECT_EQ(f.BrewerPalettes.size(), 265u);
  EXPECT_EQ(Items(f.cmbBrewerNumColors),
            (std::vector<std::string>{"All", "3", "4", "5", "6", "7", "8", "9"}));
  // Every sequential scheme has 5 colours.
  EXPECT_EQ(f.FilteredBrewerPalettes.size(), 18u);
  // 18 sequential names plus "All"; with every type the name list grows to 36.
  EXPECT_EQ(f.cmbBrewerPaletteName->count(), 19);
  // BuGn 5: #edf8fb #b2e2e2 #66c2a4 #2ca25f #006d2c
  EXPECT_EQ(Keys(*f.FilteredBrewerPalettes.front()),
            (std::vector<TRGB>{{0xed, 0xf8, 0xfb}, {0xb2, 0xe2, 0xe2}, {0x66, 0xc2, 0xa4}, {0x2c, 0xa2, 0x5f},
                               {0x00, 0x6d, 0x2c}}));
  Choose(f.cmbBrewerPaletteType, "All");
  Choose(f.cmbBrewerNumColors, "All");
  EXPECT_EQ(f.FilteredBrewerPalettes.size(), 265u);
  EXPECT_EQ(f.cmbBrewerPaletteName->count(), 36);
}

TEST(MainWindowNiceNumbers, HandlerLabelsTheBoundsAndSetsTheClasses) {
  TMainWindowUnderTest under;
  TForm1& f = under.Form();
  TColorPalette& custom = *f.CustomPalette;
  struct TCase {
    const char* A;
    const char* B;
    bool Fixed;
    int CustomBefore;
    const char* Label;
    int CustomAfter;
  };
  // Without a fixed count, 20 and 40 give 11 numbers and the custom palette gets 10 colours, one
  // per step; swapped bounds give the same. With the count fixed, the custom count is kept: 5
  // steps of 4 from 20, or 4 steps of 25 from 0 to 100 for 3 and 97. Equal bounds give "0" and 0
  // colours.
  const TCase cases[] = {
      {"20", "40", false, 0, "20,  22,  24,  26,  28,  30,  32,  34,  36,  38,  40", 10},
      {"40", "20", false, 0, "20,  22,  24,  26,  28,  30,  32,  34,  36,  38,  40", 10},
      {"20", "40", true, 5, "20,  24,  28,  32,  36,  40", 5},
      {"3", "97", true, 4, "0,  25,  50,  75,  100", 4},
      {"7", "7", false, 3, "0", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " " + c.B);
    custom.SetNumColors(c.CustomBefore);
    f.chkNiceNumbersFixed->setChecked(c.Fixed);
    {
      // Blocked while both bounds are set, so the handler runs once on the finished pair rather
      // than on each half.
      const QSignalBlocker holdA(f.edtNiceNumber1);
      const QSignalBlocker holdB(f.edtNiceNumber2);
      f.edtNiceNumber1->setText(c.A);
      f.edtNiceNumber2->setText(c.B);
    }
    f.edtNiceNumberChange();
    EXPECT_EQ(f.lblNiceNumbers->text().toStdString(), c.Label);
    EXPECT_EQ(custom.GetNumColors(), c.CustomAfter);
  }

  // Typing runs the handler; a fixed count of one bound or a text that is
  // no number changes nothing more.
  f.chkNiceNumbersFixed->setChecked(true);
  custom.SetNumColors(0);
  // Unblocked, setText runs the handler: with the fixed count at 0 the label reads "0".
  f.edtNiceNumber1->setText("10");
  EXPECT_EQ(f.lblNiceNumbers->text().toStdString(), "0");
  f.chkNiceNumbersFixed->setChecked(false);
  // A bound that is no number leaves the label and the custom count unchanged and reports no
  // error.
  f.edtNiceNumber1->setText("abc");
  EXPECT_EQ(f.lblNiceNumbers->text().toStdString(), "0");
  EXPECT_EQ(custom.GetNumColors(), 0);
  EXPECT_TRUE(under.Notifier.Errors.empty());
}

}  // namespace
