// The dialog commands' windows on Windows: the plug-in's dialogs over the active control's window,
// the system's file and colour dialogs.
#include "plugins/edit/KvEditDialogs.h"

#include "plugins/edit/win/CDimStyleDialog.h"
#include "plugins/edit/win/CDrawHatchDialog.h"
#include "plugins/edit/win/CInsertDialog.h"
#include "plugins/edit/win/CKvArrayDialog.h"
#include "plugins/edit/win/CKvFindTextDialog.h"
#include "plugins/edit/win/CLineWdithDialog.h"
#include "plugins/edit/win/CMakeBlockDialog.h"
#include "plugins/edit/win/CPointStyleDialog.h"
#include "plugins/edit/win/CQuickSelectDialog.h"
#include "plugins/edit/win/CTextStyleDialog.h"

#include "control/api/Tarvo.h"

#include "afx/win/afxdlgs.h"

#include <string>

namespace KvEditDialogs {

namespace {

// Opens the plug-in's windows modally and hands their outcome back as plain values, so callers
// need no dialog class. Each modal dialog is a local object: it is built over the control's
// window, run, and its members are read after DoModal and before it goes out of scope. Dialogs
// without a result share one template; the find panel is the exception and is driven through
// static calls.
CWnd* ControlWindow() { return Tarvo::GetTarvoWnd(nullptr); }

template <typename Dialog>
void ShowModal() {
  Dialog dialog(ControlWindow());
  dialog.DoModal();
}

}  // namespace

void ShowHatch() { ShowModal<CDrawHatchDialog>(); }

void ShowLineWeight() { ShowModal<CLineWdithDialog>(); }

void ShowPointStyle() { ShowModal<CPointStyleDialog>(); }

void ShowArray() { ShowModal<CKvArrayDialog>(); }

bool ShowTextStyle() {
  // Not run through ShowModal, because the dialog object must still exist when its saved flag is
  // read. The button that closed it plays no part in the answer.
  CTextStyleDialog dialog(ControlWindow());
  dialog.DoModal();
  return dialog.stylesSaved();
}

void ShowOrHideFindText() { CKvFindTextDialog::ShowOrHide(); }

void PickFindTextRange() { CKvFindTextDialog::PickRangeOfShownPanel(); }

bool ShowDimStyle() {
  CDimStyleDialog dialog(ControlWindow());
  dialog.DoModal();
  return dialog.m_bStyleModified != 0;
}

bool ShowMakeBlock(KvMakeBlockChoice& choice) {
  CMakeBlockDialog dialog(ControlWindow());
  // A cancelled dialog returns before the first assignment, so the caller's choice keeps what it
  // held.
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  choice.name = dialog.m_name;
  choice.description = dialog.m_description;
  choice.mode = dialog.m_mode;
  choice.basePoint = dialog.m_basePoint;
  choice.baseOnScreen = dialog.m_baseOnScreen != 0;
  choice.objectsOnScreen = dialog.m_objectsOnScreen != 0;
  choice.ids = dialog.m_ids;
  return true;
}

bool ShowInsert(KvInsertChoice& choice) {
  CInsertDialog dialog(ControlWindow());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  choice.path = dialog.m_path;
  choice.name = dialog.m_name;
  choice.position = dialog.m_position;
  choice.scale = dialog.m_scale;
  choice.rotation = dialog.m_rotation;
  choice.pointOnScreen = dialog.m_pointOnScreen;
  choice.scaleOnScreen = dialog.m_scaleOnScreen;
  choice.rotationOnScreen = dialog.m_rotationOnScreen;
  choice.redefine = dialog.m_redefine;
  choice.uniform = dialog.m_uniform;
  choice.explode = dialog.m_explode;
  return true;
}

void ShowQuickSelect() { ShowModal<CQuickSelectDialog>(); }

bool AskColor(std::uint32_t& rgb) {
  // The dialog starts from colour 0, not from the caller's rgb, which is written on OK only.
  // GetColor packs red in the low byte.
  CColorDialog dialog(0, 0, ControlWindow());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  rgb = dialog.GetColor();
  return true;
}

CString AskFile(const KvFileQuestion& question) {
  // Flags 6: read-only box hidden, a question before overwriting.
  CFileDialog dialog(question.open ? TRUE : FALSE, question.extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     question.filter, Tarvo::GetTarvoWnd(Tarvo::GetCurOcxHandle()), 0, TRUE);
  // The dialog structure keeps only a pointer to the start folder, so this copy must live until
  // DoModal returns. An empty result means the question was cancelled.
  const std::wstring folder(reinterpret_cast<const wchar_t*>(question.folder.GetString()),
                            static_cast<std::size_t>(question.folder.GetLength()));
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace KvEditDialogs
