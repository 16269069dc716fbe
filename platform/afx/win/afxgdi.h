// GDI objects and device contexts: thin wrappers of their Win32 handles. Objects made with Create*
// own their handle (deleted with the object); FromHandle gives a temporary wrapper that never does.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxobject.h"
#include "afx/core/afxtypes.h"

// Gives GDI handles and device contexts C++ lifetimes and typed calls. The inline Create calls ask
// Win32 for a handle and pass it to Attach, whose BOOL goes back to the caller; the base class
// stores the handle and the typed classes cast it back on use. A CDC takes these objects through
// SelectObject and draws with whatever is selected at that moment, so selection comes before
// drawing, and the earlier object goes back in before the new one dies. The derived contexts tie
// window and DIB resources to a scope.
class CWnd;

class AFX_EXT_CLASS CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  CGdiObject();
  ~CGdiObject() override;  //!< deletes an owned handle
  // Two objects holding the same handle would both delete it, so copying is barred.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  // Reads the member with no test of the object itself, so the pointer it is called through must
  // not be null.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // The inline Create functions pass their result here unchecked, so a null handle from a failed
  // GDI call arrives at this point.
  BOOL Attach(HGDIOBJ h);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // Returns the number of bytes stored, or 0 on failure. The wide call is used, so text structures
  // must be the W variants.
  int GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
  BOOL CreateStockObject(int index);
  //! A temporary wrapper (not owning) of `h`; null for null.
  static CGdiObject* FromHandle(HGDIOBJ h);
  //! Drops temporary wrappers whose handles are no longer valid (the idle pass calls it).
  static void DeleteTempMap();

 protected:
  bool m_temporary = false;
  template <class T>
  static T* TempFor(HGDIOBJ h);
};

class AFX_EXT_CLASS CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen();
  CPen(int style, int width, COLORREF color);
  ~CPen() override;
  // The leading :: is needed: inside the class the plain name finds this member. GDI draws dashed
  // and dotted styles only at width 1 or less; a wider one comes out solid.
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(LPLOGPEN lp) { return Attach(::CreatePenIndirect(lp)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  int GetLogPen(LOGPEN* lp) const { return GetObject(sizeof(LOGPEN), lp); }
  static CPen* FromHandle(HPEN h);
};

class AFX_EXT_CLASS CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush();
  explicit CBrush(COLORREF color);
  ~CBrush() override;
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  // The gaps between hatch lines take the DC's background colour in OPAQUE mode and are left
  // untouched in TRANSPARENT mode.
  BOOL CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }
  // CBitmap is defined further down, so the parameter names it with the class keyword to declare
  // it here.
  BOOL CreatePatternBrush(class CBitmap* bitmap);
  // The handle is a brush the system keeps and shares, not a fresh one as in the calls above.
  BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  int GetLogBrush(LOGBRUSH* lb) const { return GetObject(sizeof(LOGBRUSH), lb); }
  static CBrush* FromHandle(HBRUSH h);
};

class AFX_EXT_CLASS CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont();
  ~CFont() override;
  // GDI picks the nearest installed font when the text is drawn, so success does not prove that
  // the named face exists.
  BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
  // A negative height asks for the character height and a positive one for the cell height: -16
  // gives a 16-unit character, while 16 also has to hold the internal leading.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, PCXSTR face);
  //! Height in tenths of a point, converted through `dc` (the screen when null).
  BOOL CreatePointFont(int pointSize, PCXSTR face, class CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONTW* lf, class CDC* dc = nullptr);
  int GetLogFont(LOGFONTW* lf) const { return GetObject(sizeof(LOGFONTW), lf); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT h);
};

class AFX_EXT_CLASS CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  CBitmap();
  ~CBitmap() override;
  //! From the resource chain (AfxFindResourceHandle with RT_BITMAP).
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(PCXSTR name);
  // The null instance makes Win32 look among its predefined OBM_ bitmaps instead of a module's
  // resources.
  BOOL LoadOEMBitmap(UINT id) { return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(id))); }
  // Rows in bits are padded to 16 bits: 17 pixels at 1 bpp take 3 bytes, stored as 4. With null
  // bits the contents start undefined.
  BOOL CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
    return Attach(::CreateBitmap(w, h, planes, bpp, bits));
  }
  BOOL CreateBitmapIndirect(LPBITMAP bm) { return Attach(::CreateBitmapIndirect(bm)); }
  // In GDI a bitmap compatible with a fresh memory DC is monochrome, because such a DC starts with
  // a 1x1 monochrome bitmap. Pass a window or screen DC to get colour.
  BOOL CreateCompatibleBitmap(class CDC* dc, int w, int h);
  // For a DIB section this size yields just the leading BITMAP part, not the full DIBSECTION.
  int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
  CSize GetBitmapDimension() const;
  DWORD SetBitmapBits(DWORD count, const void* bits) {
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), count, bits));
  }
  // The API takes a signed count, so a value above 2147483647 would turn negative in the cast.
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const {
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(count), bits));
  }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP h);
};

class AFX_EXT_CLASS CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  CRgn();
  ~CRgn() override;
  // The right and bottom edges lie outside: a region of 0, 0, 10, 10 holds the point (9, 9) but
  // not (10, 10).
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
  }
  BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
  BOOL CreatePolygonRgn(const POINT* pts, int count, int mode) { return Attach(::CreatePolygonRgn(pts, count, mode)); }
  // The result replaces the region in this object, which must already hold one, even an empty one.
  // The operands may be this same object, and b may be null for RGN_COPY. Returns the region's
  // complexity, or ERROR.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
  }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
  // Reshapes the existing region in place, so the handle stays the same and must have been created
  // earlier.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
  int GetRgnBox(LPRECT r) const { return ::GetRgnBox(*this, r); }
  int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  static CRgn* FromHandle(HRGN h);
};

//! A device context. Objects made with Create*/CreateCompatibleDC own their handle (DeleteDC);
//! Attach borrows one (Detach gives it back).
class AFX_EXT_CLASS CDC : public CObject {
  DECLARE_DYNCREATE(CDC)

 public:
  CDC();
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  // When set, text metrics and device capabilities come from this context while output still goes
  // to m_hDC; when null, both use m_hDC.
  HDC m_hAttribDC = nullptr;
  // StartDoc and EndDoc do not touch this flag, so it does not follow a print job by itself.
  BOOL m_bPrinting = FALSE;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL IsPrinting() const { return m_bPrinting; }

  static CDC* FromHandle(HDC h);
  static void DeleteTempMap();
  BOOL Attach(HDC h);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL CreateDC(PCXSTR driver, PCXSTR device, PCXSTR port, const DEVMODEW* init);
  BOOL DeleteDC();
  // Returns the saved level, or 0 on failure. If two calls give 1 and 2, RestoreDC(1) drops both
  // levels, while RestoreDC(-1) undoes just the latest.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

  // --- Selection. The previous object comes back as a temporary wrapper.
  CPen* SelectObject(CPen* pen);
  // Select the returned brush again before the new one is destroyed, since GDI objects must not be
  // deleted while a DC holds them.
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  // GDI accepts a bitmap in memory DCs only, and in one DC at a time.
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  // Unlike its siblings, this returns the clip's complexity, not the previous object. GDI copies
  // the region, so the CRgn may change or go away afterwards. Null removes the clip, but a bare
  // nullptr is ambiguous among these overloads and needs a typed pointer.
  int SelectObject(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr); }
  CGdiObject* SelectStockObject(int index);
  // The region is read in device units, whereas the clip rectangle calls below take logical ones.
  int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // --- Drawing.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  // The end point is not drawn but becomes the current position: from (0, 0) to (5, 0) a thin pen
  // sets x = 0 to 4.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* pts, int count) { return ::Polyline(m_hDC, pts, count); }
  BOOL Polygon(const POINT* pts, int count) { return ::Polygon(m_hDC, pts, count); }
  // The points of the polygons lie end to end in pts: counts {4, 3} with polys = 2 reads 7 points.
  BOOL PolyPolygon(const POINT* pts, const INT* counts, int polys) { return ::PolyPolygon(m_hDC, pts, counts, polys); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(LPCRECT r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  // The two points only give directions from the centre, so they need not lie on the ellipse.
  // Equal directions draw the full ellipse.
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  void FillRect(LPCRECT r, CBrush* brush) {
    ::FillRect(m_hDC, r, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
  }
  void FillSolidRect(LPCRECT r, COLORREF color);
  void FillSolidRect(int x, int y, int w, int h, COLORREF color);
  // The brush is dereferenced here, so unlike in FillRect it must not be null.
  void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, static_cast<HBRUSH>(brush->m_hObject)); }
  void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight);
  // Drawn with XOR, so a second call with the same rectangle erases the first.
  void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
  // The rectangle is writable because BF_ADJUST shrinks it to the area inside the edge.
  BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
  BOOL DrawFrameControl(LPRECT r, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, r, type, state); }
  BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }
  // Both pointers are dereferenced, so neither may be null.
  BOOL FillRgn(CRgn* rgn, CBrush* brush) { return ::FillRgn(m_hDC, *rgn, *brush); }
  BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) { return ::FrameRgn(m_hDC, *rgn, *brush, w, h); }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  // A null src suits operations that read no source, such as BLACKNESS or PATCOPY.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  // Widths of opposite sign mirror the image left to right, and heights of opposite sign mirror it
  // top to bottom.
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  // After choosing HALFTONE, set the brush origin again with SetBrushOrgEx, or brush patterns can
  // be misaligned.
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
  // Returns the colour really set, which can differ from c on a device with fewer colours.
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return ::SetPixel(m_hDC, p.x, p.y, c); }

  // --- Text.
  BOOL TextOut(int x, int y, PCXSTR text, int count) { return ::TextOutW(m_hDC, x, y, afx::W(text), count); }
  BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
  // When given, dx holds one advance per character; null keeps the font's own spacing.
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, PCXSTR text, UINT count, const INT* dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, r, afx::W(text), count, dx);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& text, const INT* dx) {
    return ExtTextOut(x, y, options, r, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
  }
  // A count of -1 means the text ends at its null. With DT_CALCRECT nothing is drawn and r
  // receives the size needed.
  int DrawText(PCXSTR text, int count, LPRECT r, UINT format) {
    return ::DrawTextW(m_hDC, afx::W(text), count, r, format);
  }
  int DrawText(const CString& text, LPRECT r, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), r, format);
  }
  CSize GetTextExtent(PCXSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hAttribDC ? m_hAttribDC : m_hDC, tm); }
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }

  // --- Mapping.
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetViewportOrg(int x, int y);
  // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so set the mode first. With a
  // window extent of 1000 and a viewport extent of 500, logical 200 lands 100 device units from
  // the origin.
  CSize SetWindowExt(int cx, int cy);
  CSize SetViewportExt(int cx, int cy);
  void LPtoDP(LPPOINT pts, int count = 1) const { ::LPtoDP(m_hDC, pts, count); }
  // A RECT is four LONGs in a row, so it can be read as two points, top left and bottom right. A
  // mapping that flips an axis leaves the edges swapped.
  void LPtoDP(LPRECT r) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(r), 2); }
  void DPtoLP(LPPOINT pts, int count = 1) const { ::DPtoLP(m_hDC, pts, count); }
  void DPtoLP(LPRECT r) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(r), 2); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index); }

  // --- Printing (Win32 result codes).
  int StartDoc(DOCINFOW* info) { return ::StartDocW(m_hDC, info); }
  // Pages go between StartDoc and EndDoc, each as a StartPage and EndPage pair. A result of zero
  // or less is a failure.
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }
  // Set the procedure before StartDoc, so that it is in place when the job begins.
  int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(m_hDC, proc); }

 protected:
  bool m_owned = false;  //!< DeleteDC on destruction
  bool m_temporary = false;
};

//! BeginPaint/EndPaint for the life of the object.
class AFX_EXT_CLASS CPaintDC : public CDC {
 public:
  // Belongs in a WM_PAINT handler: BeginPaint also validates the update region, which stops
  // further paint messages for it.
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  // EndPaint needs the structure BeginPaint filled, so it lives as long as the object. Its rcPaint
  // is the area to redraw.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

//! GetDC/ReleaseDC of a window's client area for the life of the object.
class AFX_EXT_CLASS CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  // ReleaseDC needs the window as well as the DC, so the handle is kept.
  HWND m_hWnd;
};

//! GetWindowDC/ReleaseDC for the life of the object.
class AFX_EXT_CLASS CWindowDC : public CDC {
 public:
  // The origin is the corner of the whole window, frame and caption included, not of the client
  // area.
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

//! A memory device context with a 32-bit top-down DIB section selected: pixels readable through Bits().
class AFX_EXT_CLASS CDibDC : public CDC {
 public:
  CDibDC();
  ~CDibDC() override;
  //! FALSE when the DIB cannot be made.
  BOOL Create(int width, int height);
  //! BGRA bytes, top-down, 4 * width per row (GdiFlush first after drawing).
  const BYTE* Bits() const { return m_bits; }
  // Pixel (x, y) starts at byte 4 * (y * width + x): with width 100, pixel (3, 2) starts at 812.
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Deleting the bitmap through this reference would leave the pointer from Bits() dangling.
  CBitmap& Bitmap() { return m_bitmap; }

 private:
  CBitmap m_bitmap;
  // Has to be selected back in the destructor body: m_bitmap is destroyed right after it, before
  // the CDC base, and a selected bitmap cannot be deleted.
  HGDIOBJ m_oldBitmap = nullptr;
  // Points into the DIB section's own memory, so it is not freed separately and dies with the
  // bitmap.
  BYTE* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
};
