#include "course/destroy_watch.h"

TDestroyWatch::TDestroyWatch(std::function<void()> aHook)
    : TView(TRect(0, 0, 0, 0)), hook(std::move(aHook)) {
  state &= ~sfVisible;
  eventMask = 0;
}

TDestroyWatch::~TDestroyWatch() {
  if (hook) hook();
}

TDestroyWatch* watchDestruction(TGroup* group, std::function<void()> hook) {
  auto* watch = new TDestroyWatch(std::move(hook));
  // Behind every other subview: it draws nothing and must never come first in a focus cycle.
  group->insertBefore(watch, nullptr);
  return watch;
}

void unwatch(TDestroyWatch* watch) {
  if (!watch) return;
  watch->hook = nullptr;
  if (watch->owner) watch->owner->remove(watch);
  TObject::destroy(watch);
}
