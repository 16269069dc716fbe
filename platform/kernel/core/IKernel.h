// IKernel: the callback object through which the kernel reaches the control core (language texts,
// web files, cursors, selection, blink drawing). The control core implements it and hands it to
// Kv::InitKernel, which owns it from then on.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

class CDC;
class KvDisplay;
class KvDocBase;

//! Draws the coordinate-system icon of a display; reverseXY and atOrigin as the caller keeps them.
typedef bool (*KvDrawUcsIconFun)(CDC*, KvDisplay*, int reverseXY, bool atOrigin);
//! Draws the scale bar of a display.
typedef bool (*KvDrawScaleBarFun)(CDC*, KvDisplay*);

// Slot order is part of the interface: new operations go after the destructor only.
class KVKERNEL52_API IKernel {
 public:
  //! Renders a display into the rectangle (x1, y1)-(x2, y2) of `dc`, scaled by a and b.
  virtual void DrawViewToDC(KvDisplay* display, CDC* dc, double x1, double y1, double x2, double y2, double a,
                            double b) = 0;
  //! Fetches `url` into `localFile`; 1 on success.
  virtual int FetchWebFile(CString url, CString& localFile) = 0;
  virtual int FreeControl(KvDocBase* doc) = 0;
  virtual HCURSOR GetCurrentCursor(KvDocBase* doc) = 0;
  //! Sets the view cursor of the document and answers the previous one.
  virtual HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) = 0;
  virtual HCURSOR SetViewCursorByIndex(KvDocBase* doc, unsigned index) = 0;
  virtual int ClearSelection(KvDocBase* doc) = 0;
  //! The text of an 8-bit language key, or null/empty when the table has none (then `def` is used).
  virtual PCXSTR LanguageText(const char* key, PCXSTR def) = 0;
  //! The language key ("zh", "en", ...) written into `key`, which is returned.
  virtual CString& LanguageKey(CString& key) = 0;
  virtual void IgnoredNotification(void* data) = 0;
  //! Paints the blinking entities of the document's current display into `dc`.
  virtual void DrawTwinkle(KvDocBase* doc, CDC* dc) = 0;
  virtual bool AskWhetherToConvertTz() = 0;
  virtual int PostConvertTzEvent(HWND wnd, int a, int b) = 0;
  //! Kv::UnInitKernel deletes the object through this. It comes last, after every other slot, so the
  //! slots above keep their places; the kernel owns the object, and deleting it without a virtual
  //! destructor would be undefined.
  virtual ~IKernel();
};
