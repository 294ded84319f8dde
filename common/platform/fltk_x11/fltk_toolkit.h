#pragma once

#include <memory>
#include <vector>

#include "components/toolkit.h"
#include "platform/fltk_x11/accessibility/accessibility_hub.h"

class Fl_Widget;
class FormWindow;

// FLTK on X11: forms are double-buffered windows, controls are widgets in them, and Run is FLTK's
// own event loop.
class FltkToolkit final : public Toolkit {
 public:
  FltkToolkit();
  ~FltkToolkit() override;
  FltkToolkit(const FltkToolkit&) = delete;
  FltkToolkit& operator=(const FltkToolkit&) = delete;

  bool Open(const std::string& title) override;
  void Run() override;
  void CloseAll() override;

  std::unique_ptr<FormView> CreateForm(TForm& form) override;
  std::unique_ptr<ControlView> CreateShape(TShape& shape, const TShape::Design& design) override;
  std::unique_ptr<ControlView> CreateButton(TBitBtn& button,
                                            const TBitBtn::Design& design) override;
  std::unique_ptr<EditView> CreateEdit(TEdit& edit, const TEdit::Design& design) override;

 private:
  static int OnSystemEvent(void* xevent, void* toolkit);

  // What the forms and their widgets report to, whenever they were made; Open starts the tree on
  // the bus inside it.
  AccessibilityHub accessibility_;
  // The windows of the forms alive now; each takes itself out as it goes.
  std::vector<FormWindow*> windows_;
};

// The widget of a control made by this toolkit.
Fl_Widget& WidgetOf(const TControl& control);
