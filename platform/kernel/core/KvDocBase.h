// KvDocBase: the kernel's half of a control document. It owns the display table (one display per
// layout), the command and status faces and the two message strategies (idle and running command),
// keeps the run state (run locks, command names) and the cursor state, and is listed among the live
// documents so that the kernel can find every display at shutdown. Kv::ActiveDoc is the document the
// user works in.
#pragma once

#include "kernel/core/KvDocInteriorEvent.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelExport.h"
#include "kernel/core/KvReactorControl.h"

#include "afx/core/afx.h"
#include "base/KvObj.h"

#include <memory>
#include <vector>

class CDC;
class CTempMessageCommandManager;
class IMessagePorc;
class KvMessageManager;
class KvCursorPosPrecisionMag;
class KvDisplay;
class KvDispalyTable;
class KvViewBase;

class KVKERNEL52_API KvDocBase : public KvObj {
 public:
  //! Takes ownership of both strategies (either may be null) and becomes their document; becomes the
  //! document of `view` (not owned).
  KvDocBase(IMessagePorc* waiting, IMessagePorc* running, KvViewBase* view);
  //! Releases the displays, leaves the live list and stops being the active document.
  ~KvDocBase() override;
  KvDocBase(const KvDocBase&) = delete;
  KvDocBase& operator=(const KvDocBase&) = delete;

  KvDynCreate* GetRuntimeClass() const override;
  static KvDynCreate classKvDocBase;

  //! The window handle of the document's control window; null by default.
  virtual HWND GetControlWnd();
  //! Called while a display is painted, after its main buffer is drawn; nothing by default.
  virtual void DrawTarvoAnimation(KvDisplay* display, CDC* dc);
  //! Whether DrawTarvoAnimation may draw anything (a picture holding an animation is not shifted on a
  //! pan). None here.
  virtual bool DrawsTarvoAnimation() const { return false; }

  //! The display table's current display; null before one exists.
  KvDisplay* DisplayHandle() const;
  KvDispalyTable* GetDisplayTable() const { return m_pDisplays.get(); }
  CCmdFace* GetCmdFace() { return &m_cmdFace; }
  CInformationFace* GetInformationFace() { return &m_infoFace; }
  KvViewBase* GetView() const { return m_pView; }
  //! The view and command-line routing and the registered interactive commands.
  KvMessageManager* GetMessageManager() const { return m_pMessages.get(); }
  //! The running temporary message command.
  CTempMessageCommandManager* GetTempMessageCommandManager() const { return m_pTempCmds.get(); }
  //! The cursor position kept finer than a pixel.
  KvCursorPosPrecisionMag* GetCursorPosPrecisionMag() const { return m_pCursorPos.get(); }
  //! Forgets the view (its window went away); the displays keep their own view pointers.
  void DetachView(KvViewBase* view);

  // --- Message strategies.
  IMessagePorc* GetWaitingProcessor() const { return m_pWaiting.get(); }
  IMessagePorc* GetRunningProcessor() const { return m_pRunning.get(); }
  //! The running strategy while a run lock lives, else the waiting one.
  IMessagePorc* GetCurrentProcessor() const;

  // --- Run state.
  bool IsFastExit() const { return m_bFastExit; }
  void SetFastExit(bool on) { m_bFastExit = on; }
  bool IsMustEndCommand() const { return m_bMustEndCommand; }
  void SetIsMustEndCommand(bool on) { m_bMustEndCommand = on; }
  //! True while a KvCommandRunLock of the document lives.
  bool IsRuningCommand() const { return m_nRunCount > 0; }
  int GetRunCount() const { return m_nRunCount; }
  //! The name of the innermost KvCommandRunNameLock; empty when none lives.
  CString GetRuningCommandName() const;
  //! True while a command-input message cycle of the document runs.
  bool IsCommandInput() const { return m_nCommandInput > 0; }
  //! Counted: the cycle enters with true and leaves with false.
  void SetCommandInput(bool on);
  bool IsInitialising() const { return m_bInitialising; }
  void SetInitialising(bool on) { m_bInitialising = on; }
  bool IsCmdCancelledForSendString() const { return m_bCmdCancelledForSendString; }
  void SetCmdCancelledForSendString(bool on) { m_bCmdCancelledForSendString = on; }
  //! Pick-box width in pixels; the process value until set (0 or less goes back to it).
  int GetPickBox() const;
  void SetPickBox(int pixels) { m_nPickBox = pixels; }
  //! Cross-hair arm length in pixels (0: across the view); the process value until set (a negative
  //! value goes back to it).
  int GetCrossLong() const;
  void SetCrossLong(int pixels) { m_nCrossLong = pixels; }
  bool IsSuppressStatusBar() const { return m_bSuppressStatusBar; }
  void SetSuppressStatusBar(bool on) { m_bSuppressStatusBar = on; }
  //! Set by FirstRelease: the document is going away.
  bool IsReleasing() const { return m_bReleasing; }
  //! First step of closing: sets the releasing state, ends the temporary message command (forced),
  //! breaks off the document's message cycles and releases every display of the table.
  void FirstRelease();

  // --- Cursor state.
  HCURSOR GetCurrentCursor() const { return m_hCurrentCursor; }
  void SetCurrentCursor(HCURSOR cursor) { m_hCurrentCursor = cursor; }
  HCURSOR GetDefaultCursor() const { return m_hDefaultCursor; }
  void SetDefaultCursor(HCURSOR cursor) { m_hDefaultCursor = cursor; }

  // --- Interior events.
  CReactorControl<KvDocInteriorEvent>& GetInteriorReactors() { return m_interior; }
  void FireIntelliRealZoomedEvent();

  //! True when `doc` is a live document (constructed and not yet destroyed).
  static bool IsLiveDoc(const KvDocBase* doc);
  //! The live documents in creation order.
  static void GetAllDocs(std::vector<KvDocBase*>& out);

 private:
  friend class KvCommandRunLock;
  friend class KvCommandRunNameLock;

  std::unique_ptr<IMessagePorc> m_pWaiting;
  std::unique_ptr<IMessagePorc> m_pRunning;
  KvViewBase* m_pView;
  std::unique_ptr<KvDispalyTable> m_pDisplays;
  std::unique_ptr<KvMessageManager> m_pMessages;
  std::unique_ptr<CTempMessageCommandManager> m_pTempCmds;
  std::unique_ptr<KvCursorPosPrecisionMag> m_pCursorPos;
  CCmdFace m_cmdFace;
  CInformationFace m_infoFace;
  CReactorControl<KvDocInteriorEvent> m_interior;
  std::vector<CString> m_runNames;
  int m_nRunCount = 0;
  int m_nCommandInput = 0;
  int m_nPickBox = 0;
  int m_nCrossLong = -1;
  bool m_bFastExit = false;
  bool m_bMustEndCommand = false;
  bool m_bInitialising = false;
  bool m_bCmdCancelledForSendString = false;
  bool m_bSuppressStatusBar = false;
  bool m_bReleasing = false;
  HCURSOR m_hCurrentCursor = nullptr;
  HCURSOR m_hDefaultCursor = nullptr;
};

//! Scoped: a command runs in the document (the running strategy takes the messages) while it lives.
class KVKERNEL52_API KvCommandRunLock {
 public:
  explicit KvCommandRunLock(KvDocBase* doc);
  ~KvCommandRunLock();
  KvCommandRunLock(const KvCommandRunLock&) = delete;
  KvCommandRunLock& operator=(const KvCommandRunLock&) = delete;

 private:
  KvDocBase* m_pDoc;
};

//! Scoped: names the innermost running command of the document while it lives.
class KVKERNEL52_API KvCommandRunNameLock {
 public:
  KvCommandRunNameLock(KvDocBase* doc, PCXSTR name);
  ~KvCommandRunNameLock();
  KvCommandRunNameLock(const KvCommandRunNameLock&) = delete;
  KvCommandRunNameLock& operator=(const KvCommandRunNameLock&) = delete;

 private:
  KvDocBase* m_pDoc;
  size_t m_depth;
};

namespace Kv {

//! The active document, or null.
KVKERNEL52_API KvDocBase* ActiveDoc();
//! Makes `doc` the active document. Null clears it; a pointer that is not a live document is refused
//! (the active document stays) so that ActiveDoc never answers a destroyed document.
KVKERNEL52_API void SetActiveDoc(KvDocBase* doc);
//! Puts the document's command line back to idle: prints the idle prompt unless it is the current
//! one, clears the command text and updates the command face's observers.
KVKERNEL52_API void RestoreCmdStatus(KvDocBase* doc);

}  // namespace Kv
