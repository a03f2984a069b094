/*
 * Keeps the entries of all lists in one process-wide deque, so adding, counting and lookup are
 * linear walks that filter by id.
 */
#include "histlist.h"

#include <algorithm>
#include <deque>
#include <string>

ushort historySize = 1024;

namespace {

struct Entry {
  uchar id;
  std::string text;
};

// Most recent first.
std::deque<Entry>& store() {
  static std::deque<Entry> entries;
  return entries;
}

std::size_t used() {
  std::size_t n = 0;
  for (const Entry& e : store()) n += e.text.size() + 1;
  return n;
}

}  // namespace

void historyAdd(uchar id, const char* str) {
  if (!str || !*str) return;
  auto& s = store();
  // Removing the same text first keeps it unique within its id; other lists may hold it too.
  s.erase(std::remove_if(s.begin(), s.end(),
                         [&](const Entry& e) { return e.id == id && e.text == str; }),
          s.end());
  // The trimming below stops at one entry, so a text longer than historySize is still kept.
  s.push_front(Entry{id, str});
  while (s.size() > 1 && used() > historySize) s.pop_back();
}

ushort historyCount(uchar id) {
  return ushort(std::count_if(store().begin(), store().end(),
                              [&](const Entry& e) { return e.id == id; }));
}

const char* historyStr(uchar id, int index) {
  if (index < 0) return nullptr;
  for (const Entry& e : store())
    if (e.id == id && index-- == 0) return e.text.c_str();
  return nullptr;
}

void clearHistory() { store().clear(); }
