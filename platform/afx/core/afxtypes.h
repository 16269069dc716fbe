// CPoint, CSize, CRect: POINT, SIZE and RECT with MFC's members. Each derives from its Win32 struct and
// adds no data, so a CRect* is an LPRECT and arrays of them can be handed to Win32 calls.
// Arithmetic wraps at 32 bits as in Win32 (no undefined overflow on extreme coordinates).
#pragma once

#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <utility>

namespace afx::typesimpl {
//! a + b and a - b on LONG with Win32's two's-complement wrap-around.
inline LONG Add(LONG a, LONG b) noexcept {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline LONG Sub(LONG a, LONG b) noexcept {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline LONG Mid(LONG a, LONG b) noexcept {  // (a + b) / 2 without overflow, rounded towards zero
  return static_cast<LONG>((static_cast<std::int64_t>(a) + b) / 2);
}
}  // namespace afx::typesimpl

class CPoint;
class CRect;

//! An extent (cx, cy).
class CSize : public SIZE {
 public:
  CSize() noexcept : SIZE{0, 0} {}
  CSize(int cx_, int cy_) noexcept : SIZE{cx_, cy_} {}
  CSize(SIZE s) noexcept : SIZE(s) {}
  explicit CSize(POINT pt) noexcept : SIZE{pt.x, pt.y} {}
  //! cx from the low word, cy from the high word (unsigned, as MFC).
  explicit CSize(DWORD dw) noexcept : SIZE{static_cast<LONG>(LOWORD(dw)), static_cast<LONG>(HIWORD(dw))} {}

  // Assignment only to lvalues: `rect.Size() = ...` must not compile and silently do nothing.
  CSize(const CSize&) = default;
  CSize& operator=(const CSize&) & = default;

  bool operator==(SIZE s) const noexcept { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const noexcept { return !(*this == s); }
  CSize& operator+=(SIZE s) noexcept {
    cx = afx::typesimpl::Add(cx, s.cx);
    cy = afx::typesimpl::Add(cy, s.cy);
    return *this;
  }
  CSize& operator-=(SIZE s) noexcept {
    cx = afx::typesimpl::Sub(cx, s.cx);
    cy = afx::typesimpl::Sub(cy, s.cy);
    return *this;
  }
  CSize operator+(SIZE s) const noexcept {
    CSize r(*this);
    return r += s;
  }
  CSize operator-(SIZE s) const noexcept {
    CSize r(*this);
    return r -= s;
  }
  CSize operator-() const noexcept { return CSize(afx::typesimpl::Sub(0, cx), afx::typesimpl::Sub(0, cy)); }
  inline CPoint operator+(POINT pt) const noexcept;
  inline CPoint operator-(POINT pt) const noexcept;
};

//! A position (x, y).
class CPoint : public POINT {
 public:
  CPoint() noexcept : POINT{0, 0} {}
  CPoint(int x_, int y_) noexcept : POINT{x_, y_} {}
  CPoint(POINT pt) noexcept : POINT(pt) {}
  explicit CPoint(SIZE s) noexcept : POINT{s.cx, s.cy} {}
  //! As MAKEPOINTS: x from the low word, y from the high word, each a signed 16-bit value (mouse messages).
  explicit CPoint(DWORD dw) noexcept
      : POINT{static_cast<LONG>(static_cast<SHORT>(LOWORD(dw))), static_cast<LONG>(static_cast<SHORT>(HIWORD(dw)))} {}

  CPoint(const CPoint&) = default;
  CPoint& operator=(const CPoint&) & = default;

  void Offset(int dx, int dy) noexcept {
    x = afx::typesimpl::Add(x, dx);
    y = afx::typesimpl::Add(y, dy);
  }
  void Offset(POINT pt) noexcept { Offset(pt.x, pt.y); }
  void Offset(SIZE s) noexcept { Offset(s.cx, s.cy); }
  void SetPoint(int x_, int y_) noexcept {
    x = x_;
    y = y_;
  }

  bool operator==(POINT pt) const noexcept { return x == pt.x && y == pt.y; }
  bool operator!=(POINT pt) const noexcept { return !(*this == pt); }
  CPoint& operator+=(SIZE s) noexcept {
    Offset(s);
    return *this;
  }
  CPoint& operator-=(SIZE s) noexcept {
    Offset(afx::typesimpl::Sub(0, s.cx), afx::typesimpl::Sub(0, s.cy));
    return *this;
  }
  CPoint& operator+=(POINT pt) noexcept {
    Offset(pt);
    return *this;
  }
  CPoint& operator-=(POINT pt) noexcept {
    Offset(afx::typesimpl::Sub(0, pt.x), afx::typesimpl::Sub(0, pt.y));
    return *this;
  }
  CPoint operator+(SIZE s) const noexcept {
    CPoint r(*this);
    r += s;
    return r;
  }
  CPoint operator-(SIZE s) const noexcept {
    CPoint r(*this);
    r -= s;
    return r;
  }
  CPoint operator+(POINT pt) const noexcept {
    CPoint r(*this);
    r += pt;
    return r;
  }
  //! The distance between two points.
  CSize operator-(POINT pt) const noexcept { return CSize(afx::typesimpl::Sub(x, pt.x), afx::typesimpl::Sub(y, pt.y)); }
  CPoint operator-() const noexcept { return CPoint(afx::typesimpl::Sub(0, x), afx::typesimpl::Sub(0, y)); }
  inline CRect operator+(const RECT* rect) const noexcept;
  inline CRect operator-(const RECT* rect) const noexcept;
};

inline CPoint CSize::operator+(POINT pt) const noexcept {
  return CPoint(afx::typesimpl::Add(cx, pt.x), afx::typesimpl::Add(cy, pt.y));
}
inline CPoint CSize::operator-(POINT pt) const noexcept {
  return CPoint(afx::typesimpl::Sub(cx, pt.x), afx::typesimpl::Sub(cy, pt.y));
}

//! A rectangle (left, top, right, bottom). Right and bottom are outside it, as in Win32.
class CRect : public RECT {
 public:
  CRect() noexcept : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
  CRect(const RECT& rc) noexcept : RECT(rc) {}
  CRect(const RECT* rc) noexcept : RECT(rc ? *rc : RECT{0, 0, 0, 0}) {}
  CRect(POINT topLeft, SIZE size) noexcept
      : RECT{topLeft.x, topLeft.y, afx::typesimpl::Add(topLeft.x, size.cx), afx::typesimpl::Add(topLeft.y, size.cy)} {}
  CRect(POINT topLeft, POINT bottomRight) noexcept : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  CRect(const CRect&) = default;
  CRect& operator=(const CRect&) & = default;

  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // --- Measures
  int Width() const noexcept { return afx::typesimpl::Sub(right, left); }
  int Height() const noexcept { return afx::typesimpl::Sub(bottom, top); }
  CSize Size() const noexcept { return CSize(Width(), Height()); }
  CPoint TopLeft() const noexcept { return CPoint(left, top); }
  CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
  CPoint CenterPoint() const noexcept {
    return CPoint(afx::typesimpl::Mid(left, right), afx::typesimpl::Mid(top, bottom));
  }
  //! No area: width or height <= 0.
  BOOL IsRectEmpty() const noexcept { return (right <= left || bottom <= top) ? TRUE : FALSE; }
  //! All four coordinates are 0.
  BOOL IsRectNull() const noexcept { return (left == 0 && top == 0 && right == 0 && bottom == 0) ? TRUE : FALSE; }
  //! Left and top inside, right and bottom outside.
  BOOL PtInRect(POINT pt) const noexcept {
    return (pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom) ? TRUE : FALSE;
  }
  BOOL EqualRect(const RECT* rc) const noexcept {
    return (rc && left == rc->left && top == rc->top && right == rc->right && bottom == rc->bottom) ? TRUE : FALSE;
  }

  // --- Setting
  void SetRect(int l, int t, int r, int b) noexcept {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRect(POINT topLeft, POINT bottomRight) noexcept {
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* rc) noexcept {
    if (rc) *static_cast<RECT*>(this) = *rc;
  }

  // --- Moving and sizing
  void InflateRect(int dx, int dy) noexcept { InflateRect(dx, dy, dx, dy); }
  void InflateRect(SIZE s) noexcept { InflateRect(s.cx, s.cy); }
  void InflateRect(const RECT* rc) noexcept {
    if (rc) InflateRect(rc->left, rc->top, rc->right, rc->bottom);
  }
  //! Moves each side outwards by its own amount.
  void InflateRect(int l, int t, int r, int b) noexcept {
    left = afx::typesimpl::Sub(left, l);
    top = afx::typesimpl::Sub(top, t);
    right = afx::typesimpl::Add(right, r);
    bottom = afx::typesimpl::Add(bottom, b);
  }
  void DeflateRect(int dx, int dy) noexcept { DeflateRect(dx, dy, dx, dy); }
  void DeflateRect(SIZE s) noexcept { DeflateRect(s.cx, s.cy); }
  void DeflateRect(const RECT* rc) noexcept {
    if (rc) DeflateRect(rc->left, rc->top, rc->right, rc->bottom);
  }
  void DeflateRect(int l, int t, int r, int b) noexcept {
    InflateRect(afx::typesimpl::Sub(0, l), afx::typesimpl::Sub(0, t), afx::typesimpl::Sub(0, r),
                afx::typesimpl::Sub(0, b));
  }
  void OffsetRect(int dx, int dy) noexcept {
    left = afx::typesimpl::Add(left, dx);
    right = afx::typesimpl::Add(right, dx);
    top = afx::typesimpl::Add(top, dy);
    bottom = afx::typesimpl::Add(bottom, dy);
  }
  void OffsetRect(POINT pt) noexcept { OffsetRect(pt.x, pt.y); }
  void OffsetRect(SIZE s) noexcept { OffsetRect(s.cx, s.cy); }
  //! Swaps left/right and top/bottom where needed so that width and height are >= 0.
  void NormalizeRect() noexcept {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  void MoveToX(int x) noexcept {
    right = afx::typesimpl::Add(x, Width());
    left = x;
  }
  void MoveToY(int y) noexcept {
    bottom = afx::typesimpl::Add(y, Height());
    top = y;
  }
  void MoveToXY(int x, int y) noexcept {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT pt) noexcept { MoveToXY(pt.x, pt.y); }

  // --- Combining (Win32 rules: an empty result is stored as all zeros and gives FALSE)
  //! The common part of `a` and `b`; FALSE and a null rectangle when they do not overlap.
  BOOL IntersectRect(const RECT* a, const RECT* b) noexcept {
    if (!a || !b || isEmpty(*a) || isEmpty(*b)) return setEmptyFalse();
    const RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                 a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    if (isEmpty(r)) return setEmptyFalse();
    *static_cast<RECT*>(this) = r;
    return TRUE;
  }
  //! The smallest rectangle holding both; an empty one is ignored; FALSE and a null rectangle when both are.
  BOOL UnionRect(const RECT* a, const RECT* b) noexcept {
    const bool emptyA = !a || isEmpty(*a);
    const bool emptyB = !b || isEmpty(*b);
    if (emptyA && emptyB) return setEmptyFalse();
    if (emptyA || emptyB) {
      *static_cast<RECT*>(this) = emptyA ? *b : *a;
      return TRUE;
    }
    *static_cast<RECT*>(this) =
        RECT{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
             a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
    return TRUE;
  }

  // --- Operators
  bool operator==(const RECT& rc) const noexcept { return EqualRect(&rc) != FALSE; }
  bool operator!=(const RECT& rc) const noexcept { return !(*this == rc); }
  CRect& operator+=(POINT pt) noexcept {
    OffsetRect(pt);
    return *this;
  }
  CRect& operator+=(SIZE s) noexcept {
    OffsetRect(s);
    return *this;
  }
  CRect& operator-=(POINT pt) noexcept {
    OffsetRect(afx::typesimpl::Sub(0, pt.x), afx::typesimpl::Sub(0, pt.y));
    return *this;
  }
  CRect& operator-=(SIZE s) noexcept {
    OffsetRect(afx::typesimpl::Sub(0, s.cx), afx::typesimpl::Sub(0, s.cy));
    return *this;
  }
  CRect& operator&=(const RECT& rc) noexcept {
    CRect a(*this);
    IntersectRect(&a, &rc);
    return *this;
  }
  CRect& operator|=(const RECT& rc) noexcept {
    CRect a(*this);
    UnionRect(&a, &rc);
    return *this;
  }
  CRect operator+(POINT pt) const noexcept {
    CRect r(*this);
    r += pt;
    return r;
  }
  CRect operator-(POINT pt) const noexcept {
    CRect r(*this);
    r -= pt;
    return r;
  }
  CRect operator+(SIZE s) const noexcept {
    CRect r(*this);
    r += s;
    return r;
  }
  CRect operator-(SIZE s) const noexcept {
    CRect r(*this);
    r -= s;
    return r;
  }
  CRect operator&(const RECT& rc) const noexcept {
    CRect r;
    r.IntersectRect(this, &rc);
    return r;
  }
  CRect operator|(const RECT& rc) const noexcept {
    CRect r;
    r.UnionRect(this, &rc);
    return r;
  }

 private:
  static bool isEmpty(const RECT& rc) noexcept { return rc.right <= rc.left || rc.bottom <= rc.top; }
  BOOL setEmptyFalse() noexcept {
    SetRectEmpty();
    return FALSE;
  }
};

inline CRect CPoint::operator+(const RECT* rect) const noexcept {
  CRect r(rect);
  r.OffsetRect(x, y);
  return r;
}
inline CRect CPoint::operator-(const RECT* rect) const noexcept {
  CRect r(rect);
  r.OffsetRect(afx::typesimpl::Sub(0, x), afx::typesimpl::Sub(0, y));
  return r;
}

static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT),
              "the value types must keep the layout of their Win32 structs");
