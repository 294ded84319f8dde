#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>

#include "components/component.h"
#include "rules/colors.h"
#include "rules/placement.h"

class Fl_Scroll;

enum TBorderStyle { bsSizeable, bsToolWindow };
enum TPosition { poDesigned, poDesktopCenter };

struct TFont {
  const char* Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels, without internal leading
  TColor Color = clWindowText;
};

// A top-level window built from a description: the form's own values are applied first, then the
// components are created in order, and only when all of that is done does OnCreate run.
class TForm : public Fl_Double_Window, public TComponent {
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
    int PixelsPerInch = 96;
    int TextHeight = 13;
    bool AutoScroll = true;
    TNotifyEvent OnCreate;
  };

  explicit TForm(TComponent* Owner);
  ~TForm() override;

  // Called by the application once the derived constructor has run.
  void AfterConstruction();

  const std::string& Caption() const { return design_.Caption; }
  int FontPixels() const { return fontPixels_; }
  Fl_Scroll& ClientArea() { return *client_; }

  void show() override;

 protected:
  void Apply(const Design& design);

 private:
  void ScaleToScreen();
  void PlaceInFrame();
  static void OnClose(Fl_Widget* window, void*);
  static int OnSystemEvent(void* xevent, void* form);

  Design design_;
  int fontPixels_ = 11;
  Fl_Scroll* client_;
  bool placed_ = false;
};
