// A form's font as the Linux backend applies it: the designed family goes through fontconfig, and
// every control writes in its form's family, size and colour. None of it needs a display.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Widget.H>

#include <string>
#include <utility>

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

// What a widget draws its text with: an input's text, any other widget's label.
struct Writing {
  Fl_Font face;
  int size;
  Fl_Color colour;
};

Writing WritingOf(const Fl_Widget& widget) {
  if (const auto* input = dynamic_cast<const Fl_Input_*>(&widget)) {
    return {input->textfont(), input->textsize(), input->textcolor()};
  }
  return {widget.labelfont(), widget.labelsize(), widget.labelcolor()};
}

TEST(FormFont, ItsControlsWriteInTheFormsFamilySizeAndColour) {
  TestPlatform platform;
  FontForm* form = nullptr;
  platform.app.CreateForm(form);
  ASSERT_NE(form, nullptr);

  const std::pair<const char*, const Fl_Widget*> controls[] = {{"button", &WidgetOf(*form->Button)},
                                                               {"edit", &WidgetOf(*form->Edit)}};
  for (const auto& [name, widget] : controls) {
    const Writing w = WritingOf(*widget);
    EXPECT_EQ(w.face, FaceOf(FontForm::kFont)) << name;
    EXPECT_EQ(w.size, 15) << name;
    EXPECT_EQ(w.colour, ToFlColor(clRed)) << name;
  }
}

}  // namespace
