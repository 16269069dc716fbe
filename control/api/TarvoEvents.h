// The callback interfaces through which the host, the map library and the property-editor plug-in
// plug into the control core: the control's system-event reactor, the host's custom-event sink, the
// receiver of toolbar and menu command ids, the map library's interface and the property pane's
// reactors. The control core keeps pointers to them and never owns or deletes them.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcArray.h"

#include <cstdint>
#include <map>

class CDC;
class COcxDlg;
class CWnd;
class KcApDocument;
class KcGePoint3d;
class KvResbuf;

//! The control core's system events, passed on to the host's and the plug-ins' reactors (registered
//! with Tarvo::RegistSystemEventReactor). Every operation does nothing by default.
class TARVO52_API CTarvoSystemEventReactor {
 public:
  CTarvoSystemEventReactor();
  CTarvoSystemEventReactor(const CTarvoSystemEventReactor& other);
  CTarvoSystemEventReactor& operator=(const CTarvoSystemEventReactor& other);

  virtual void OcxDlgCreateComplete(KcApDocument* doc);
  virtual void OpenFileComplete(KcApDocument* doc);
  virtual void SystemInited();
  virtual void SystemDestroyed();
  virtual void CopyClip(KcApDocument* doc, bool cut, KcArray<KcDbObjectId>& ids);
  virtual void PasteClip(KcApDocument* doc, const KcArray<KcDbObjectId>& ids);
  virtual void CopyCommand(KcApDocument* doc, const std::map<KcDbObjectId, KcDbObjectId>& copies);
  //! Whether a tile conversion may go ahead; true by default.
  virtual bool askWhetherToConvertTz();
};

//! The host's receiver of named custom events.
class TARVO52_API ITarvoCustomEventBase {
 public:
  ITarvoCustomEventBase();
  ITarvoCustomEventBase(const ITarvoCustomEventBase& other);
  ITarvoCustomEventBase& operator=(const ITarvoCustomEventBase& other);

  //! Event `eventName` of `control` with its parameters; `result` is the host's answer.
  virtual bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& result) = 0;

 protected:
  //! Makes `sink` the host's event sink (replacing an earlier one); null unregisters.
  static void InitCallCustomEvent(ITarvoCustomEventBase* sink);
};

//! The receiver of the numeric ids of toolbar buttons and menu items.
class TARVO52_API ICallCommandId {
 public:
  ICallCommandId();
  ICallCommandId(const ICallCommandId& other);
  ICallCommandId& operator=(const ICallCommandId& other);

  virtual int CallCommandId(int commandId, int value) = 0;
};

class IKDrawCommandIdCall;

//! The ICallCommandId that forwards to an IKDrawCommandIdCall.
class TARVO52_API KDrawCommandIdCallImp : public ICallCommandId {
 public:
  explicit KDrawCommandIdCallImp(IKDrawCommandIdCall* owner);
  int CallCommandId(int commandId, int value) override;
  virtual ~KDrawCommandIdCallImp();

 private:
  IKDrawCommandIdCall* m_owner;
};

//! For hosts that take command ids: implement OnCommandId and call Regist.
class TARVO52_API IKDrawCommandIdCall {
 public:
  IKDrawCommandIdCall();
  IKDrawCommandIdCall(const IKDrawCommandIdCall& other);
  IKDrawCommandIdCall& operator=(const IKDrawCommandIdCall& other);
  //! Deletes the forwarding object (and unregisters it when it is the registered callback).
  virtual ~IKDrawCommandIdCall();
  virtual int OnCommandId(int commandId, int value) = 0;
  //! Makes this object the receiver of command ids.
  void Regist();

 private:
  KDrawCommandIdCallImp* m_imp;
};

//! The map library's interface (registered with IKvMap::Init).
class TARVO52_API IKvMap {
 public:
  IKvMap();
  IKvMap(const IKvMap& other);
  IKvMap& operator=(const IKvMap& other);

  //! The handle of a new map for `control`; 0 for none.
  virtual int CreateMap(COcxDlg* control) = 0;
  //! Gives back the map `handle` of `control`.
  virtual void FreeMap(COcxDlg* control, int handle) = 0;
  //! Draws the map `handle` of `control` into `dc` for the view whose drawing corners lie at the
  //! pixel points.
  virtual int DrawMap(COcxDlg* control, int handle, CDC* dc, std::uint32_t flags, const KcGePoint3d& firstCorner,
                      const KcGePoint3d& secondCorner, const CPoint& firstPixel, const CPoint& secondPixel) = 0;
  //! Fits `scale` to the map's zoom levels: `value` is read and written, `level` and `ratio` are
  //! hints; `direction` 0 nearest, 1 out, 2 in. Non-zero when it answered.
  virtual int FitZoomScale(double scale, double* value, int* level, double* ratio, int direction) = 0;

  static void Init(IKvMap* map);
  static void Uinit();
};

//! A property-editor object (registered with Tarvo::RegistPropertyEditReactor). The control core asks
//! the registered objects in turn until one answers non-zero.
class TARVO52_API IKvObjectProperty {
 public:
  IKvObjectProperty();
  IKvObjectProperty(const IKvObjectProperty& other);
  IKvObjectProperty& operator=(const IKvObjectProperty& other);

  //! The control's property panel was made: `parent` is its dialog; non-zero when a pane was created.
  virtual int createWindow(CWnd* parent, COcxDlg* control) = 0;
  //! The panel was resized: `rect` is its client rectangle; non-zero when a pane was moved there.
  virtual int moveWindow(RECT rect, COcxDlg* control) = 0;
  //! The panel is about to be shown or hidden; non-zero when the control's pane was refilled.
  virtual int updateWindow(COcxDlg* control) = 0;
  virtual ~IKvObjectProperty();
};
