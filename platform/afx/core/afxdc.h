// The device context for portable code: on Windows the GDI wrappers of afx/win/afxgdi.h; natively a CDC
// that draws on a KvCanvas (recording or raster) with the same members for the subset portable code
// uses, and the pens and brushes it selects.
#pragma once

#if defined(_WIN32)

#  include "afx/win/afxgdi.h"

#else

#  include "afx/core/afx.h"
#  include "afx/core/afxcanvas.h"
#  include "afx/core/afxobject.h"
#  include "afx/core/afxtypes.h"

#  include <vector>

//! Base of the native drawing objects: a value, no handle.
class AFX_EXT_CLASS CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)

 public:
  CGdiObject();
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  //! Drops the description (the object then selects as nothing).
  BOOL DeleteObject();
  BOOL IsCreated() const { return m_created; }

 protected:
  bool m_created = false;
};

class AFX_EXT_CLASS CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen();
  CPen(int style, int width, COLORREF color);
  ~CPen() override;
  BOOL CreatePen(int style, int width, COLORREF color);
  KvCanvasPen m_pen;
};

class AFX_EXT_CLASS CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush();
  explicit CBrush(COLORREF color);
  ~CBrush() override;
  BOOL CreateSolidBrush(COLORREF color);
  KvCanvasBrush m_brush;
};

//! A device context over a canvas it does not own.
class AFX_EXT_CLASS CDC : public CObject {
  DECLARE_DYNAMIC(CDC)

 public:
  CDC();
  explicit CDC(KvCanvas* canvas);
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  BOOL m_bPrinting = FALSE;
  BOOL IsPrinting() const { return m_bPrinting; }
  BOOL Attach(KvCanvas* canvas);
  KvCanvas* Detach();
  KvCanvas* GetCanvas() const { return m_canvas; }

  //! The previously selected object (the DC's stock pen or brush at first).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  //! NULL_PEN, BLACK_PEN, WHITE_PEN, NULL_BRUSH, BLACK_BRUSH, WHITE_BRUSH, GRAY_BRUSH ...; null otherwise.
  CGdiObject* SelectStockObject(int index);
  int SaveDC();
  BOOL RestoreDC(int saved);

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* pts, int count);
  BOOL Polygon(const POINT* pts, int count);
  BOOL Rectangle(int l, int t, int r, int b);
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b);
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  void FillRect(LPCRECT r, CBrush* brush);
  void FillSolidRect(LPCRECT r, COLORREF color);
  void FillSolidRect(int x, int y, int w, int h, COLORREF color);
  void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight);
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);
  int SetROP2(int mode);
  int GetROP2() const;
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF color);

  BOOL TextOut(int x, int y, const CString& text);
  CSize GetTextExtent(const CString& text) const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);

 private:
  struct Saved {
    CPen* pen;
    CBrush* brush;
    KvCanvasPen penState;
    KvCanvasBrush brushState;
    int rop2;
    COLORREF textColor, bkColor;
    int bkMode;
  };
  KvCanvas* m_canvas = nullptr;
  CPen* m_pen = nullptr;      // selected pen object
  CBrush* m_brush = nullptr;  // selected brush object
  std::vector<Saved> m_saved;
};

#endif
