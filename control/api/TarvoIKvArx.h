// TarvoIKvArx: the control core's answer to the drawing library's callbacks (IKvArx): the message
// box, the host's custom events, selection switches and group members, the command line and the view
// cursor of a control. One object (Instance) is handed to Kv::InitArx at the first start-up.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/IKvArx.h"

class TARVO52_API TarvoIKvArx : public IKvArx {
 public:
  TarvoIKvArx();
  //! The control core's one object, made on first use and kept for the life of the process (the
  //! drawing library keeps the first object it is handed).
  static TarvoIKvArx& Instance();
  TarvoIKvArx(const TarvoIKvArx&) = delete;
  TarvoIKvArx& operator=(const TarvoIKvArx&) = delete;

  int ExplodeTextToCurves(KcDbObject* object, KcArray<void*>& curves) override;
  bool IsSelectLockLayer() override;
  KcDbObjectId LoadLinetype(const CString& name, const CString& file, KcDbDatabase* database, bool replace) override;
  void SetJigPopMenus(KvDocBase* doc, KcEdJigPopMenuBarCustom* custom,
                      KcEdJigRightKeyOsmodeSetPopMenu* osmode) override;
  int ShowJigPopMenu(KvDocBase* doc, int x, int y, double wx, double wy, double wz, CMenu** menu) override;
  void ClearJigPopMenus(KvDocBase* doc) override;
  int DragGen(const std::int32_t ss[2], const XCHAR* prompt, int cursor, KvDragTransformFunc callback,
              double point[3]) override;
  bool AddGroupMembers(KcDbObjectId entity, KcDbDatabase* database, KcArray<KcDbObjectId>& ids) override;
  bool IsTwinkleEntity(KcDbObjectId entity, KvDocBase* doc) override;
  int ShowMessageBox(const CString& text, unsigned type, CWnd* parent) override;
  void FireCustomEvent(KvDocBase* doc, const CString& name, resbuf* parameters, CString& out) override;
  bool IsPanRunning() override;
  void ShowCommandLine(KvDocBase* doc, bool show) override;
  bool IsCommandLineShown(KvDocBase* doc) override;
  bool IsJigHideCursor(KvDocBase* doc) override;
  HCURSOR GetCurrentCursor(KvDocBase* doc) override;
  HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) override;
  bool HideViewCursor(KvDocBase* doc) override;
};
