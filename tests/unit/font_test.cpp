// A form's font as the Linux backend applies it: the designed family goes through fontconfig, and
// every control writes in its form's family, size and colour. None of it needs a display.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include <string>

#include "components/bitbtn.h"
#include "components/edit.h"
#include "components/form.h"
#include "platform/fltk_x11/fl_colors.h"
#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/fltk_x11/font.h"
#include "test_platform.h"

namespace {

TEST(DesignedFamily, AnInstalledFamilyIsDrawnAsNamed) {
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
    EXPECT_EQ(MatchedFamily(family), family);
  }
}

// What a default Debian install does for the designed "MS Sans Serif": none is installed, so
// fontconfig falls back to the desktop's sans-serif face.
TEST(DesignedFamily, OneNotInstalledGetsTheDesktopsSansSerif) {
  EXPECT_EQ(MatchedFamily("MS Sans Serif"), MatchedFamily("sans-serif"));
  EXPECT_EQ(MatchedFamily("MS Sans Serif"), "DejaVu Sans");
}

TEST(DesignedFamily, EachNameHasAFaceOfItsOwnInTheFamilyFontconfigChose) {
  const TFont serif{.Name = "DejaVu Serif"};
  const TFont mono{.Name = "DejaVu Sans Mono"};
  EXPECT_NE(FaceOf(serif), FaceOf(mono));
  EXPECT_EQ(FaceOf(serif), FaceOf(TFont{.Name = "DejaVu Serif", .Height = -20}));
  EXPECT_STREQ(Fl::get_font(FaceOf(serif)), " DejaVu Serif");
  EXPECT_STREQ(Fl::get_font(FaceOf(TFont{})), (" " + MatchedFamily("MS Sans Serif")).c_str());
}

// A form designed in another font than the programs' own, with one control of each kind that
// writes text.
class FontForm : public TForm {
 public:
  static constexpr TFont kFont{.Name = "DejaVu Serif", .Height = -15, .Color = clRed};

  explicit FontForm(TComponent* Owner) : TForm(Owner) {
    Apply({.Caption = "Font", .ClientWidth = 200, .ClientHeight = 100, .Font = kFont});
    Button = new TBitBtn(this, {.Caption = "Run"});
    Edit = new TEdit(this, {.Top = 40, .Text = "5"});
  }

  TBitBtn* Button;
  TEdit* Edit;
};

TEST(FormFont, ItsControlsWriteInTheFormsFamilySizeAndColour) {
  TestPlatform platform;
  FontForm* form = nullptr;
  platform.app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  const Fl_Font face = FaceOf(FontForm::kFont);

  const Fl_Widget& button = WidgetOf(*form->Button);
  EXPECT_EQ(button.labelfont(), face);
  EXPECT_EQ(button.labelsize(), 15);
  EXPECT_EQ(button.labelcolor(), ToFlColor(clRed));

  const auto& edit = dynamic_cast<const Fl_Input&>(WidgetOf(*form->Edit));
  EXPECT_EQ(edit.textfont(), face);
  EXPECT_EQ(edit.textsize(), 15);
  EXPECT_EQ(edit.textcolor(), ToFlColor(clRed));
}

}  // namespace
