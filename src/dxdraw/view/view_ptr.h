#pragma once
// Owners of the view tree's nodes for the screens that make them: the view is destroyed (detached
// and deleted, with its subtree) when the owner goes, on every way out.
#include <memory>

#include "dxdraw/view/view.h"

struct ViewDestroyer {
  void operator()(ssView* view) const { view->Destroy(); }
};

template <class T>
using ViewPtr = std::unique_ptr<T, ViewDestroyer>;
