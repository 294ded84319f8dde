#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "components/application_root.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event: the handler is told which object raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds an event to a handler method of a form, as the form's description does.
template <class Form>
TNotifyEvent Bind(Form* form, void (Form::*handler)(TObject*)) {
  return [form, handler](TObject* Sender) { (form->*handler)(Sender); };
}

// Something that belongs to an owner. The chain of owners ends at the application, which is how a
// component finds the services it runs on and where its handlers' errors are reported.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner) : owner_(Owner) {}
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  ApplicationRoot& Application() const;

  // Components that do not show on a form (the form owns its controls) are owned here and
  // destroyed, newest first, before the owner itself goes.
  template <class T>
  T* Own(std::unique_ptr<T> component) {
    T* raw = component.get();
    owned_.push_back(std::move(component));
    return raw;
  }

 protected:
  // Every call from the toolkit into a program's handler goes through here, so that nothing a
  // handler throws can unwind through the toolkit.
  void Dispatch(const TNotifyEvent& handler, TObject* Sender) const;

 private:
  virtual ApplicationRoot* AsRoot() { return nullptr; }

  TComponent* owner_;
  std::vector<std::unique_ptr<TComponent>> owned_;
};
