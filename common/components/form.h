#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/component.h"
#include "rules/colors.h"

class FormView;
class TControl;

enum TBorderStyle { bsSizeable, bsToolWindow };
enum TPosition { poDesigned, poDesktopCenter };

// A form's typeface; its controls write in it. On Linux the defaults are also the font of the
// message boxes, which the backend draws itself; on Windows the system's boxes keep the system's
// font.
struct TFont {
  // A family name. Where it is not installed, fontconfig draws its substitute for it.
  const char* Name = "MS Sans Serif";
  // Negative: the character height in pixels, internal leading left out, which is what a font's
  // pixel size is. A positive height would count the leading too; it is taken as the pixel size.
  int Height = -11;
  TColor Color = clWindowText;

  int Pixels() const { return Height < 0 ? -Height : Height; }
};

// A top-level window built from a description: the form's own values are applied first, then the
// components are created in order, and only when all of that is done does OnCreate run. The window
// itself is the form's view, which the toolkit makes for it.
class TForm : public TComponent {
 public:
  struct Design {
    std::string Caption;
    int Left = 0, Top = 0;
    int Width = 0, Height = 0;  // outer size, frame included, when that is what is designed
    int ClientWidth = 0, ClientHeight = 0;  // client size, when that is what is designed
    TBorderStyle BorderStyle = bsSizeable;
    TPosition Position = poDesigned;
    TColor Color = clBtnFace;
    TFont Font;
    // The screen setting the layout is drawn for. On another one the font grows with the setting,
    // and the layout with the text. The text height the layout was drawn for is not a designed
    // figure here but measured, in the face the backend draws with, at the designed size: the
    // description's own figure belongs to a face this desktop may not have.
    int PixelsPerInch = 96;
    bool AutoScroll = true;
    TNotifyEvent OnCreate;
  };

  explicit TForm(TComponent* Owner);
  ~TForm() override;

  // Called by the application once the derived constructor has run.
  void AfterConstruction();

  // The user has closed the window: the application ends.
  void Close();

  const std::string& Caption() const { return design_.Caption; }
  const TFont& Font() const { return design_.Font; }
  FormView& View() const { return *view_; }

 protected:
  void Apply(const Design& design);

 private:
  friend class TControl;
  void Insert(TControl& control);
  void Remove(TControl& control);

  Design design_;
  std::unique_ptr<FormView> view_;
  std::vector<TControl*> controls_;  // in order of creation
};
