#include "components/component.h"

#include "components/application.h"

TComponent::~TComponent() {
  while (!owned_.empty()) owned_.pop_back();
}

TApplication& TComponent::Application() const {
  auto* c = const_cast<TComponent*>(this);
  while (c->owner_ != nullptr) c = c->owner_;
  TApplication* app = c->AsApplication();
  if (app == nullptr) throw std::logic_error("component is not owned by an application");
  return *app;
}

void TComponent::Dispatch(const TNotifyEvent& handler, TObject* Sender) const {
  if (!handler) return;
  try {
    handler(Sender);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  } catch (...) {
    Application().HandleException(std::runtime_error("Unknown exception"));
  }
}
