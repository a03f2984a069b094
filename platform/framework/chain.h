// Lists of the framework's records (menu items, status items and definitions) are chains linked
// through `next`; each owner deletes the rest of its chain.
#pragma once

// Deletes every record after `head` one by one, so a long chain does not recurse deeply.
template <class T>
void deleteChainAfter(T& head) {
  T* p = head.next;
  head.next = nullptr;
  while (p) {
    T* n = p->next;
    p->next = nullptr;
    delete p;
    p = n;
  }
}
