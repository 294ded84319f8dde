/*
 * Builds the form and flashes its lamp. Run enables the timer, whose every tick paints the lamp
 * black and advances TickCounter; the fifth turns it lime, resets the count and draws a new
 * interval for the ticks that follow. Two hidden edits hold the count and the interval.
 */
#include "Quorvel2.h"

#include <string>

#include "components/application.h"

namespace Quorvel2 {

std::uint8_t TickCounter = 0;
TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  Apply({
      .Caption = "Random Flashing...",
      .Left = 476,
      .Top = 137,
      .Width = 335,
      .Height = 538,
      .Color = clBtnFace,
      .Font = {.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
      .PixelsPerInch = 96,
      .OnCreate = Bind(this, &TForm1::FormCreate),
  });
  Shape1 = new TShape(
      this,
      {.Left = 120, .Top = 216, .Width = 81, .Height = 81, .Shape = stCircle, .BrushColor = clRed});
  BitBtn2 = new TBitBtn(this, {.Left = 32,
                               .Top = 400,
                               .Width = 273,
                               .Height = 25,
                               .Caption = "Run",
                               .OnClick = Bind(this, &TForm1::BitBtn2Click)});
  Edit1 = new TEdit(this, {.Left = 64, .Top = 96, .Width = 193, .Height = 21, .Visible = false});
  Edit2 = new TEdit(this, {.Left = 64, .Top = 128, .Width = 193, .Height = 21, .Visible = false});
  Timer1 = Own(std::make_unique<TTimer>(this));
  Timer1->Apply({.Interval = 175, .OnTimer = Bind(this, &TForm1::Timer1Timer)});
}

void TForm1::BitBtn2Click(TObject*) {
  Timer1->SetEnabled(true);
}

void TForm1::FormCreate(TObject*) {
  // The lamp stays black and still until Run is clicked; Timer1 and Shape1 must already exist
  // here.
  Timer1->SetEnabled(false);
  Shape1->Brush.SetColor(clBlack);
}

void TForm1::Timer1Timer(TObject*) {
  // This also ends a flash: lime lasts until the next tick.
  Shape1->Brush.SetColor(clBlack);
  TickCounter = static_cast<std::uint8_t>(TickCounter + 1);
  Edit1->SetText(std::to_string(TickCounter));
  if (TickCounter != 5) return;

  Shape1->Brush.SetColor(clLime);
  TickCounter = 0;
  TRandom& random = Application().Random();
  random.Randomize();
  // Below(250) gives 0 to 249, so adding 1 keeps the interval from being zero. A draw of 99 means
  // 100 ms per tick, about 500 ms to the next flash.
  Timer1->SetInterval(random.Below(250) + 1);
  Edit2->SetText(std::to_string(Timer1->Interval()));
}

}  // namespace Quorvel2
