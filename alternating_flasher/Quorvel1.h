#pragma once

#include "bitbtn.h"
#include "form.h"
#include "shape.h"
#include "timer.h"

namespace Quorvel1 {

class TForm1 : public TForm {
 public:
  TBitBtn* BitBtn2;
  TShape* Shape1;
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
