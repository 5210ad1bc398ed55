#pragma once
// The reference count and the basic QueryInterface shared by every class that implements one of
// the program's interfaces. An object is born with one reference, which its maker hands to the caller.
#include <atomic>
#include <cstdint>

#include "lib/assertion.h"
#include "lib/combase/unknown.h"

template <class Interface>
class CComImpl : public Interface {
 public:
  CComImpl() = default;
  CComImpl(const CComImpl&) = delete;
  CComImpl& operator=(const CComImpl&) = delete;

  // Answers IUnknown and Interface; classes that answer more extend this.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == Interface::kIid) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

  int32_t AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

  int32_t Release() override {
    if (count_.load(std::memory_order_acquire) == 0) {
      // Release runs in destructors and cleanups: report and go on.
      ReportAssertion("0", "lib/combase", 33, nullptr, AssertContext::kNoThrow);
      return 0;
    }
    const int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~CComImpl() override = default;

  // For classes that answer one more interface: as QueryInterface, and Other's identifier with
  // other (a reference added to it). The base answer is called directly, never the override.
  template <class Other>
  HRESULT QueryInterfaceAlso(REFIID iid, void** out, Other* other) {
    if (iid != Other::kIid) return CComImpl::QueryInterface(iid, out);
    other->AddRef();
    *out = other;
    return S_OK;
  }

 private:
  std::atomic<int32_t> count_{1};
};
