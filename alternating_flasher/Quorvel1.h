/*
 * Declares a form whose two timers recolour one shape after a button click.
 */
#pragma once

#include "components/bitbtn.h"
#include "components/form.h"
#include "components/shape.h"
#include "components/timer.h"

namespace Quorvel1 {

class TForm1 : public TForm {
 public:
  TBitBtn* BitBtn2;
  TShape* Shape1;
  // Raw pointer to a timer whose unique_ptr went to Own.
  TTimer* Timer1;
  TTimer* Timer2;

  void FormCreate(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void BitBtn2Click(TObject* Sender);

  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;

}  // namespace Quorvel1
