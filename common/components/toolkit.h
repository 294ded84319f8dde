#pragma once

#include <memory>
#include <string>

#include "components/bitbtn.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/shape.h"

// The toolkit that puts the components on screen, as the component model sees it. A component
// keeps its state and raises its events; its view shows that state and hands the user's input
// back to it. Each backend makes its own views.

class ControlView {
 public:
  virtual ~ControlView() = default;

  // The control looks different now: it is painted again at the next paint pass.
  virtual void Repaint() = 0;
};

class EditView : public ControlView {
 public:
  // The field holds the text itself, since the user may edit it while it is shown.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class FormView {
 public:
  virtual ~FormView() = default;

  virtual void Apply(const TForm::Design& design) = 0;
  // Every component has been created: the layout is complete, and is fitted to the screen now.
  virtual void Realize() = 0;
  // Shows the window as the program's main window, which the desktop lists under the title (it
  // lives as long as the application) with the program's icon.
  virtual void ShowAsMain(const std::string& title) = 0;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Connects to the display. Without one it says so on stderr, naming the program by its title,
  // and returns false.
  virtual bool Open(const std::string& title) = 0;
  // Delivers input, paint requests and timer ticks until the last window has closed.
  virtual void Run() = 0;
  // Closes every window, which ends Run.
  virtual void CloseAll() = 0;

  virtual std::unique_ptr<FormView> CreateForm(TForm& form) = 0;
  // A control's view goes into the client area of its parent form.
  virtual std::unique_ptr<ControlView> CreateShape(TShape& shape, const TShape::Design& design) = 0;
  virtual std::unique_ptr<ControlView> CreateButton(TBitBtn& button,
                                                    const TBitBtn::Design& design) = 0;
  virtual std::unique_ptr<EditView> CreateEdit(TEdit& edit, const TEdit::Design& design) = 0;
};
