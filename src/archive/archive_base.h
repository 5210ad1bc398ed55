#pragma once
// What every archive does the same way, in terms of its own OpenFile.
#include "archive/archive_interfaces.h"
#include "lib/combase/com_impl.h"

class CArchiveBase : public CComImpl<IArchive> {
 public:
  IArchive* GetSelf() override {
    AddRef();
    return this;
  }
  IMappingFile* OpenMapping(std::u16string_view path) override;

 protected:
  ~CArchiveBase() override = default;
};
