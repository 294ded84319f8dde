#pragma once

#include <cstdint>

#include "components/bitbtn.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/shape.h"
#include "components/timer.h"

namespace Quorvel2 {

// Ticks since the last flash: 0 between cycles, 1 to 4 within one, 5 only inside the flashing tick.
extern std::uint8_t TickCounter;

class TForm1 : public TForm {
 public:
  TShape* Shape1;
  TBitBtn* BitBtn2;
  TTimer* Timer1;
  TEdit* Edit1;
  TEdit* Edit2;

  void BitBtn2Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;

}  // namespace Quorvel2
