/*
 * Builds a temporary record list and passes it to the view's own DrawRecords; the list is freed
 * when PrintText returns.
 */
#include "script/message/dx_mess_base.h"

namespace TextScript {

void DxMessBase::PrintText(uint32_t colour, uint32_t waitMs, std::u16string_view text, MessCallback callback,
                           intptr_t argument) {
  MessRecordList records;
  BuildMessRecords(records.data(), records.capacity(), text);
  DrawRecords(colour, waitMs, records.data(), callback, argument);
}

}  // namespace TextScript
