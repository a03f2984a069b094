// Basic types of the windowing framework: integers of fixed width, points and rectangles.
#pragma once
#include <cstdint>

using uchar = std::uint8_t;
using ushort = std::uint16_t;
using Boolean = bool;
constexpr Boolean True = true;
constexpr Boolean False = false;

// The bytes of a host path with its terminating NUL: the longest path the host accepts
// (PATH_MAX). Every buffer that holds a file name chosen by the learner is this long.
constexpr int maxHostPath = 4096;

struct TPoint {
  int x = 0, y = 0;
  TPoint& operator+=(const TPoint& p) { x += p.x; y += p.y; return *this; }
  TPoint& operator-=(const TPoint& p) { x -= p.x; y -= p.y; return *this; }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// a is the top-left corner, b the bottom-right corner (exclusive).
class TRect {
 public:
  TPoint a, b;
  TRect() = default;
  TRect(int ax, int ay, int bx, int by) { assign(ax, ay, bx, by); }
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}
  void assign(int ax, int ay, int bx, int by) {
    a.x = short(ax); a.y = short(ay); b.x = short(bx); b.y = short(by);
  }
  TRect& move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
  TRect& grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
  TRect& intersect(const TRect& r);  // this becomes the common part (empty when none)
  TRect& Union(const TRect& r);      // this becomes the smallest rectangle holding both
  bool contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool isEmpty() const { return a.x >= b.x || a.y >= b.y; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect& TRect::intersect(const TRect& r) {
  if (r.a.x > a.x) a.x = r.a.x;
  if (r.a.y > a.y) a.y = r.a.y;
  if (r.b.x < b.x) b.x = r.b.x;
  if (r.b.y < b.y) b.y = r.b.y;
  return *this;
}

inline TRect& TRect::Union(const TRect& r) {
  if (r.a.x < a.x) a.x = r.a.x;
  if (r.a.y < a.y) a.y = r.a.y;
  if (r.b.x > b.x) b.x = r.b.x;
  if (r.b.y > b.y) b.y = r.b.y;
  return *this;
}
