// KvDocArx: the drawing library's document, the kernel's document (displays, faces, message
// strategies) plus what a drawing needs: the application services that own its database, the
// application document the editor API hands out, the pending prompt state and the queries about the
// current layout and its display. Every live KvDocArx is where the entity display controls find the
// display that shows their database.
//
// CKvKcedInitGet reads the pending prompt state for one prompt; its destruction resets the state.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/KvDocBase.h"

#include <cstdint>

class CCmdRun;
class CWnd;
class KcApDocument;
class KcApDocumentImp;
class KcDbDatabase;
class KcDbEntity;
class KcDbHostApplicationServices;
class KvLayoutViewportComponent;
class KvViewArx;
struct resbuf;

//! The selection-set keyword callback: the keyword typed, the result chain or null.
using KvSSKwordCallback = resbuf* (*)(const XCHAR* keyword);
//! The selection-set highlight function: (entity, highlight on, data) -> whether it handled it.
using KvSSHighlightFun = bool (*)(KcDbEntity* entity, bool on, void* data);

class KVARX52_API KvDocArx : public KvDocBase {
 public:
  //! Makes the application services (and so the database), the application document and the command
  //! runner, and binds them to this document. `view` (not owned) is the document's view; without one
  //! the document makes its own view window (KvViewArx), whose window the host creates later.
  //! Without strategies the document takes the command line's own (KcWaitMsgProcStrategy while
  //! waiting, KcRuningMsgProcStrategy while a command runs); the kernel's document owns them.
  explicit KvDocArx(KvViewBase* view = nullptr, IMessagePorc* waiting = nullptr, IMessagePorc* running = nullptr);
  //! Deletes the application services (with the database) and the application document.
  ~KvDocArx() override;
  KvDocArx(const KvDocArx&) = delete;
  KvDocArx& operator=(const KvDocArx&) = delete;

  KvDynCreate* GetRuntimeClass() const override;
  static KvDynCreate classKvDocArx;

  CString FileName() const;
  void SetFileName(const CString& name);
  KcDbDatabase* DataBase() const;
  KcApDocument* KcApDoc() const;
  KcDbHostApplicationServices* Services() const { return m_pServices; }
  CCmdRun* CmdRun() const { return m_pCmdRun; }
  //! The document's own view window; null when the document was given a view.
  KvViewArx* ViewArx() const { return m_pOwnView; }

  int getKcEdJigExitStatus() const { return m_nJigExitStatus; }
  void setKcEdJigExitStatus(int status) { m_nJigExitStatus = status; }

  //! The current layout of the database's system variables.
  KcDbObjectId GetCurLayoutId() const;
  //! The display component of the current layout, made on demand; null without a layout.
  KvLayoutViewportComponent* GetViewprotComponent() const;
  //! The active view record of the current layout's component.
  KcDbObjectId GetAcitveViewportId() const;
  //! The block record of the current layout; null without a layout.
  KcDbObjectId GetCurLayoutBlockTableRecordId() const;
  //! Whether the current layout is model space ("Model" in any case, or "模型"); true without one.
  bool IsModelSpace() const;
  //! The display component of the model-space layout, made once when missing; null without one.
  KvLayoutViewportComponent* GetModelSpaceViewprotComponent() const;
  //! Lets the current layout's component make its display and makes it the current display, sized
  //! to the view's window when the window has a size. False without a component or when no display
  //! was made.
  bool CreateLayoutDisplay();
  //! Creates the view's window (`parent` may be null) and the current layout's display: 1, or 0 when
  //! the window could not be made.
  int CreateView(const RECT& rect, CWnd* parent, unsigned id);

  // --- The pending prompt state.
  //! Stores flags and values; empties the keyword list and input string, then takes `keywords` when
  //! given. 5100.
  int KcedInitGet(int flags, const XCHAR* keywords, int value1, int value2);
  //! The input string; it is emptied.
  CString KcedGetInput();
  int KcedSSGetKwordCallbackPtr(KvSSKwordCallback callback);
  int KcedSSGetHighlightFunPtr(KvSSHighlightFun function, void* data);
  bool IsTarvoXIniting() const { return m_bTarvoXIniting; }
  void SetTarvoXIniting(bool on) { m_bTarvoXIniting = on; }
  bool isConvertingTzEntity() const { return m_bConverting; }
  void setConvertingTzEntity(bool on) { m_bConverting = on; }

  //! The live library document whose database is `database`, or null.
  static KvDocArx* FromDatabase(const KcDbDatabase* database);

 private:
  friend class CKvKcedInitGet;

  int m_nJigExitStatus = 0;
  KcDbHostApplicationServices* m_pServices = nullptr;
  KvViewArx* m_pOwnView = nullptr;
  CCmdRun* m_pCmdRun = nullptr;
  KcApDocumentImp* m_pApDocument = nullptr;
  int m_nPromptFlags = 512;
  int m_nPromptValue1 = 0;
  int m_nPromptValue2 = 0;
  CString m_keywords;
  CString m_input;
  KvSSKwordCallback m_pKwordCallback = nullptr;
  KvSSHighlightFun m_pHighlightFun = nullptr;
  void* m_pHighlightData = nullptr;
  bool m_bTarvoXIniting = false;
  bool m_bConverting = false;
};

//! The pending prompt state of one prompt: copied at construction, reset at destruction.
class KVARX52_API CKvKcedInitGet {
 public:
  //! `document` null: the active document when it is a library document.
  explicit CKvKcedInitGet(KvDocArx* document = nullptr);
  virtual ~CKvKcedInitGet();
  CKvKcedInitGet(const CKvKcedInitGet&) = delete;
  CKvKcedInitGet& operator=(const CKvKcedInitGet&) = delete;

  int IsXorDrag() const { return (m_nFlags & 0x200) == 0 ? 1 : 0; }
  bool IsDash() const { return (m_nFlags & 0x20) != 0; }
  int GetKcEdJigUserInputControls() const;
  CString GetInitKeyWordList() const { return m_keywords; }
  void SetInputString(const CString& text);
  CString GetInputString() const;
  int GetDynInputType() const;
  int GetValue1() const { return m_nValue1; }
  //! The touch mode of the prompt (the third value of KcedInitGet).
  int GetTouchType() const { return m_nValue1; }
  int GetValue2() const { return m_nValue2; }
  KvSSKwordCallback GetKwordCallback() const { return m_pKwordCallback; }
  KvSSHighlightFun GetHighlightFun() const { return m_pHighlightFun; }
  void* GetHighlightData() const { return m_pHighlightData; }

 private:
  KvDocArx* m_pDocument;
  int m_nFlags = 512;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  CString m_keywords;
  KvSSKwordCallback m_pKwordCallback = nullptr;
  KvSSHighlightFun m_pHighlightFun = nullptr;
  void* m_pHighlightData = nullptr;
};
