#pragma once
// The reference count of the stream objects, which answer no interface at all, not even IUnknown.
#include "lib/combase/com_impl.h"

template <class Interface>
class CNoInterfaceImpl : public CComImpl<Interface> {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
};
