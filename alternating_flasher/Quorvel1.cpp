/*
 * Blinks a circle between green and red once the button is clicked. FormCreate stops both timers
 * and blackens the circle, and the click enables them. Timer1 then paints green, while Timer2
 * paints red and restarts Timer1's countdown, so the next green is due 500 ms after a red.
 */
#include "Quorvel1.h"

namespace Quorvel1 {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  Apply({
      .Caption = "Flashing...",
      .Left = 437,
      .Top = 60,
      .ClientWidth = 330,
      .ClientHeight = 454,
      .BorderStyle = bsToolWindow,
      .Position = poDesktopCenter,
      .Color = clBtnFace,
      .Font = {.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
      .PixelsPerInch = 96,
      .OnCreate = Bind(this, &TForm1::FormCreate),
  });
  Shape1 = new TShape(
      this,
      {.Left = 128, .Top = 184, .Width = 73, .Height = 81, .Shape = stCircle, .BrushColor = clRed});
  BitBtn2 = new TBitBtn(this, {.Left = 32,
                               .Top = 400,
                               .Width = 273,
                               .Height = 25,
                               .Caption = "Run",
                               .OnClick = Bind(this, &TForm1::BitBtn2Click)});
  Timer1 = Own(std::make_unique<TTimer>(this));
  Timer1->Apply({.Interval = 500, .OnTimer = Bind(this, &TForm1::Timer1Timer)});
  Timer2 = Own(std::make_unique<TTimer>(this));
  // No interval is given here, so Timer2 keeps the component's default until Timer1Timer sets
  // 1000.
  Timer2->Apply({.OnTimer = Bind(this, &TForm1::Timer2Timer)});
}

void TForm1::FormCreate(TObject*) {
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  Shape1->Brush.SetColor(clBlack);
}

void TForm1::Timer1Timer(TObject*) {
  Timer1->SetInterval(500);
  Shape1->Brush.SetColor(clGreen);
  Timer2->SetInterval(1000);
}

void TForm1::Timer2Timer(TObject*) {
  // Two changes of period: together they restart Timer1's countdown from this tick.
  Timer1->SetInterval(1000);
  // Passing through 1000 makes this 500 a real change; a red at 1000 ms puts the next green at
  // 1500 ms.
  Timer1->SetInterval(500);
  Shape1->Brush.SetColor(clRed);
}

void TForm1::BitBtn2Click(TObject*) {
  Timer1->SetEnabled(true);
  Timer2->SetEnabled(true);
}

}  // namespace Quorvel1
