// A view of no size that never shows and takes no events. Inserted into a window, it is
// destroyed with the window, whichever way the window goes (close box, window command, the
// program's own close), and then calls its hook: so code that keeps a window pointer across a
// nested event loop learns that the window is gone before it uses the pointer again.
#pragma once
#include <functional>

#include "framework/views.h"

class TDestroyWatch : public TView {
 public:
  explicit TDestroyWatch(std::function<void()> hook);
  ~TDestroyWatch() override;

  std::function<void()> hook;
};

// Puts a new watch into group (which must not be null) and returns it.
TDestroyWatch* watchDestruction(TGroup* group, std::function<void()> hook);
// Takes a watch out of its group and frees it without calling its hook.
void unwatch(TDestroyWatch* watch);
