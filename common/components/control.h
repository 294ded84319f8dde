#pragma once

#include <memory>
#include <utility>

#include "components/component.h"

class ControlView;
class TForm;

// A component that shows on a form. The form is both its owner and its parent: it keeps the
// control from its creation on and destroys it, newest first, before its own window goes. What
// shows on screen is the control's view, which the toolkit makes for it. The tab order is the
// order in which the form creates its controls, which is the order its description lists them.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* Owner);
  ~TControl() override;

  TForm& Parent() const { return parent_; }

  // The toolkit's side of the control; a backend and its own tests reach their widgets here.
  ControlView& View() const { return *view_; }

 protected:
  template <class View>
  View& SetView(std::unique_ptr<View> view) {
    View& kept = *view;
    view_ = std::move(view);
    return kept;
  }

 private:
  TForm& parent_;
  std::unique_ptr<ControlView> view_;
};
