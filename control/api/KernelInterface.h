// KernelInterface: the control core's answer to the display kernel's callbacks (IKernel): its
// controls and their documents, cursors, the language tables, the host's reactors and tile events.
// One object is made at the first start-up and handed to Kv::InitKernel, which owns it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/IKernel.h"

class TARVO52_API KernelInterface : public IKernel {
 public:
  //! The window message a tile conversion event is posted as.
  enum : UINT { kConvertTzMessage = 34083 };

  //! Prints the entities the display holds inside its view into the rectangle (x1, y1)-(x2, y2) of the
  //! device, counted as the kernel's print drawing counts page pixels (from the device's lower-left
  //! corner, y up): the view's window fitted whole and centred, each entity drawn afresh into a
  //! temporary display of the rectangle's size. `a` and `b` are the print drawing's lineweight factor
  //! and pixels per millimetre. A rectangle without width or height, or a view without width, draws
  //! nothing.
  void DrawViewToDC(KvDisplay* display, CDC* dc, double x1, double y1, double x2, double y2, double a,
                    double b) override;
  int FetchWebFile(CString url, CString& localFile) override;
  int FreeControl(KvDocBase* doc) override;
  HCURSOR GetCurrentCursor(KvDocBase* doc) override;
  HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) override;
  HCURSOR SetViewCursorByIndex(KvDocBase* doc, unsigned index) override;
  int ClearSelection(KvDocBase* doc) override;
  PCXSTR LanguageText(const char* key, PCXSTR def) override;
  CString& LanguageKey(CString& key) override;
  void IgnoredNotification(void* data) override;
  void DrawTwinkle(KvDocBase* doc, CDC* dc) override;
  bool AskWhetherToConvertTz() override;
  int PostConvertTzEvent(HWND wnd, int event, int param) override;
};
