#pragma once
// The COM-like base of every reference-counted interface of the program.
#include <cstdint>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// A 128-bit interface identifier.
struct IID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const IID& a, const IID& b) {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.data4[i] != b.data4[i]) return false;
    return true;
  }
};
using REFIID = const IID&;

// Every interface names its identifier as a static member kIid.
class IUnknown {
 public:
  static constexpr IID kIid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // For a known identifier stores the interface in out with a reference added and returns S_OK;
  // otherwise stores NULL and returns E_NOINTERFACE.
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  // Both return the new count.
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::kIid;
