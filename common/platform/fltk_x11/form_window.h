#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

#include "components/form.h"
#include "components/toolkit.h"
#include "platform/fltk_x11/accessibility/accessibility.h"
#include "platform/fltk_x11/drawing_watch.h"
#include "platform/fltk_x11/first_picture.h"
#include "platform/fltk_x11/frame_sync.h"
#include "rules/drawn_frame.h"
#include "rules/frame_placement.h"
#include "rules/placement.h"
#include "rules/placement_pace.h"

class ScrollBox;

// A form's window: its controls' widgets in a client area that scrolls when the user makes the
// window smaller than the layout. Placed by the designed position and size once the window manager
// has said how large a frame it put around it, and again whenever the frame changes, until the user
// moves or resizes the window.
class FormWindow final : public Fl_Double_Window, public FormView {
 public:
  // Listed among the live windows for as long as it lives.
  FormWindow(TForm& form, std::vector<FormWindow*>& live, Accessibility& accessibility);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void Apply(const TForm::Design& design) override;
  void Realize() override;
  void ShowAsMain(const std::string& title) override;

  void Add(Fl_Widget& control);
  ScrollBox& ClientArea() { return *client_; }

  void show() override;
  void flush() override;
  // Every X event, before FLTK handles it; true when FLTK must not see it.
  bool HandleXEvent(const void* xevent);

 private:
  void ScaleToScreen();
  void FollowFrame(const void* xevent);
  void PlaceWhenDue();
  static void OnPlacementDue(void* window);
  static void OnManagerQuiet(void* window);
  Rect ClientFor(const FrameExtents& frame) const;
  void PlaceInFrame(const FrameExtents& frame);
  Rect Centred(const FrameExtents& frame) const;
  static void OnClose(Fl_Widget* window, void*);

  TForm& form_;
  std::vector<FormWindow*>& live_;
  Accessibility& accessibility_;
  TForm::Design design_;
  ScrollBox* client_;
  FramePlacement placement_;
  PlacementPace pace_;
  // A placing waits for its turn (see PlacementPace).
  bool placementDue_ = false;
  DrawnFrameMemo drawnFrame_;
  DrawingWatch drawing_;
  // The frame (or, with no manager, the window itself) the window was last placed in.
  unsigned long placedIn_ = 0;
  FirstPicture firstPicture_;
  FrameSync frameSync_;
};

// The window of a form made by this backend.
FormWindow& WindowOf(const TForm& form);
