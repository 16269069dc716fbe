// COcxDoc: the document of one control window. It is the drawing library's document (database,
// view, command runner) plus what the control keeps per drawing: its owner window, the host's user
// parameters, its copies of the interaction switches, the value the control was created with and
// the closing flag its owner sets before tearing anything down. The document manager's reactors
// hear of its making and its end.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/document/KvDocArx.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <map>
#include <memory>

class CLayoutControl;
class COcxDlg;
class KvOutTimeControl;
class CStatusBarInformationManager;
class CTarvoStatusBarDatabaseReactor;
class ViewCursorManager;

class TARVO52_API COcxDoc : public KvDocArx {
 public:
  //! `owner` (not owned) may be null: a document without a control window.
  explicit COcxDoc(COcxDlg* owner);
  ~COcxDoc() override;
  COcxDoc(const COcxDoc&) = delete;
  COcxDoc& operator=(const COcxDoc&) = delete;

  //! The owner control's window; null without an owner or before its window exists.
  HWND GetControlWnd() override;
  //! The running animation copies of the document over a display the kernel drew.
  void DrawTarvoAnimation(KvDisplay* display, CDC* dc) override;
  bool DrawsTarvoAnimation() const override;
  COcxDlg* GetOwner() const { return m_pOwner; }
  //! The manager of the view's cursor, the first interactive command of the document.
  ViewCursorManager* GetViewCursorManager() const { return m_pCursorManager.get(); }
  //! The model/layout tabs kept current by the database (a reactor of it while the document lives).
  CLayoutControl* GetLayoutControl() const { return m_pLayoutControl.get(); }
  //! The relay of the status face to the receivers hosts register.
  CStatusBarInformationManager* GetStatusInformation() const { return m_pStatusInformation.get(); }

  //! Adds the pair under the upper-cased key; a key already present keeps its first value.
  void AddUserParam(const CString& key, const CString& value);
  //! The value under the upper-cased key; empty when the key is absent.
  CString GetUserParam(const CString& key) const;

  //! The document's own copy of the CorelDRAW interaction switch (the process value when made).
  bool IsCorelDRAWMode() const { return m_bCorelDrawMode; }
  void SetCorelDRAWMode(bool on) { m_bCorelDrawMode = on; }

  //! The document's own copies of the process-wide interaction switches, taken when it is made;
  //! the facade's setters with a control change these.
  bool IsGripPointEnabled() const { return m_bGripPoint; }
  void SetGripPointEnabled(bool on) { m_bGripPoint = on; }
  bool IsExGripPointEnabled() const { return m_bExGripPoint; }
  void SetExGripPointEnabled(bool on) { m_bExGripPoint = on; }
  bool IsSingleSelection() const { return m_bSingleSelection; }
  void SetSingleSelection(bool on) { m_bSingleSelection = on; }
  std::int32_t GetMaxGridNum() const { return m_maxGridNum; }
  void SetMaxGridNum(std::int32_t count) { m_maxGridNum = count; }
  bool IsDeleteKeyEnabled() const { return m_bDeleteKey; }
  void SetDeleteKeyEnabled(bool on) { m_bDeleteKey = on; }
  bool IsDrawExGripFrame() const { return m_bDrawExGripFrame; }
  void SetDrawExGripFrame(bool on) { m_bDrawExGripFrame = on; }

  //! The document's input switches of the facade: key messages translated by the control (on at
  //! start), text editing refused, model space shown by default, and whether its commands may use
  //! the temporary message cycle (as long as the kernel's process switch allows it too).
  bool IsTranslateKeyMessage() const { return m_bTranslateKeyMessage; }
  void SetTranslateKeyMessage(bool on) { m_bTranslateKeyMessage = on; }
  bool IsDisableEditText() const { return m_bDisableEditText; }
  void SetDisableEditText(bool on) { m_bDisableEditText = on; }
  bool IsDefaultShowModel() const { return m_bDefaultShowModel; }
  void SetDefaultShowModel(bool on) { m_bDefaultShowModel = on; }
  bool IsUseTmpMessageCycle() const { return m_bUseTmpMessageCycle; }
  void SetUseTmpMessageCycle(bool on) { m_bUseTmpMessageCycle = on; }

  //! The document shows a map under its drawing (Tarvo::InitKvGisOcxStatus sets it): the wheel
  //! zooms to the map's levels and a pan moves the host-drawn background along.
  bool IsKvGisMode() const { return m_bKvGisMode; }
  void SetKvGisMode(bool on) { m_bKvGisMode = on; }
  //! Browser mode (Tarvo::SetBrowner): the control shows the browser toolbar in place of its own.
  int GetBrowserMode() const { return m_nBrowserMode; }
  void SetBrowserMode(int on) { m_nBrowserMode = on; }

  //! The hidden flag the host sets (`Kv::SetIsHideTarvo`).
  bool IsHidden() const { return m_bHidden; }
  void SetHidden(bool hide) { m_bHidden = hide; }

  int GetCreationValue() const { return m_nCreationValue; }
  void SetCreationValue(int value) { m_nCreationValue = value; }
  bool IsClosing() const { return m_bClosing; }
  void SetClosing() { m_bClosing = true; }

  //! Reads the drawing file `path` (DWG or DXF through the database's reader) into the document's
  //! database, shows its extents and announces the opened file. False, with the reason in the error
  //! object, when the read fails; the document then shows what its database holds.
  bool OpenDrawingFile(const CString& path);
  //! The one reader behind every way of opening a drawing: DWF, PDF, the own format (by extension or,
  //! for data in memory, by signature) or DWG/DXF; then the view, layout and lineweight display of
  //! the drawing, the open event, the default command. 1 when read and shown within `timeOutMs`
  //! (0: no limit); 0 with the reason in the error object, the view showing what it showed.
  int ReadDrawingFile(const CString& path, bool readOnly, bool isDwf, std::int32_t readContent, const XCHAR* password,
                      const std::uint8_t* data, long dataLength, bool isOwnFormat, const XCHAR* passThroughName,
                      bool partialLoad, std::uint32_t timeOutMs, bool isPdf, int pdfPage);
  //! Set while a drawing just read is being shown.
  bool IsReadingFile() const { return m_bReadingFile; }

  //! The drawing whose converted tile result is to be attached by LoadTzEntity.
  void SetPendingTzPath(const CString& path) { m_pendingTzPath = path; }
  const CString& GetPendingTzPath() const { return m_pendingTzPath; }
  //! Attaches the converted tile result of the pending drawing (found through its index file in the
  //! tile folder) as an external reference at the origin, leaving the drawing unmodified. The pending
  //! path is used up whether or not that succeeds.
  void LoadTzEntity();
  //! When the drawing reports tile entities: the first attached tile result (an external reference
  //! whose name begins with "KvTz_") is read and brought in as a block of its file's title, referenced
  //! at the origin, and the external reference with its block goes. True when that happened.
  bool MergeTzEntity();

 private:
  void ShowOpenedDrawing();
  std::int32_t ReadWithChosenReader(const CString& path, bool readOnly, bool isDwf, std::int32_t readContent,
                                    const XCHAR* password, const std::uint8_t* data, long dataLength, bool isOwnFormat,
                                    const XCHAR* passThroughName, bool partialLoad, KvOutTimeControl* timeOut,
                                    bool isPdf, int pdfPage);
  void RestoreSavedView(std::int32_t readContent, bool zoomExtents);
  void RestoreLayoutAndLineweights();
  void AnnounceOpenedFile();
  void AfterReadFailed(const CString& path);
  void ShowHiddenWindow();
  void ReloadLayoutTabs();
  //! Adds / removes the reactors that keep the layout tabs and the status bar in step with the
  //! database.
  void AddDatabaseReactors();
  void RemoveDatabaseReactors();

  COcxDlg* m_pOwner;
  bool m_bCorelDrawMode;
  bool m_bGripPoint;
  bool m_bExGripPoint;
  bool m_bSingleSelection;
  std::int32_t m_maxGridNum;
  bool m_bDeleteKey;
  bool m_bDrawExGripFrame;
  std::unique_ptr<ViewCursorManager> m_pCursorManager;
  std::unique_ptr<CLayoutControl> m_pLayoutControl;
  std::unique_ptr<CTarvoStatusBarDatabaseReactor> m_pStatusReactor;
  std::unique_ptr<CStatusBarInformationManager> m_pStatusInformation;
  std::map<CString, CString> m_userParams;
  CString m_pendingTzPath;
  int m_nCreationValue = 0;
  bool m_bClosing = false;
  bool m_bHidden = false;
  bool m_bKvGisMode = false;
  int m_nBrowserMode = 0;
  bool m_bTranslateKeyMessage = true;
  bool m_bDisableEditText = false;
  bool m_bDefaultShowModel = false;
  bool m_bUseTmpMessageCycle = true;
  bool m_bReadingFile = false;
};
