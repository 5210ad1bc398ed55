#pragma once
// Singly linked records whose link is a member named next (statement arguments).
#include <cstdint>

template <class Record>
Record* AppendToChain(Record* head, Record* item) {
  if (!head) return item;
  Record* tail = head;
  while (tail->next) tail = tail->next;
  tail->next = item;
  return head;
}

template <class Record>
Record* NthInChain(Record* head, int32_t n) {
  for (; head && n > 0; --n) head = head->next;
  return n > 0 ? nullptr : head;
}
