// CKvObjectProperty: the plug-in's property-editor object, through which the control core makes, sizes
// and refills the palette of each control. Made while the plug-in's globals are constructed, it
// registers itself with the control core; Withdraw (and the destructor) takes it off again and Register
// puts it back (a module kept loaded over a shut-down is started again). Creating
// and refilling a palette first joins the editor reactor (once) and attaches the property providers.
// The pane operations answer 0 for a control whose palette has no window, so that the control core
// asks the next registered object.
#pragma once

#include "control/api/TarvoEvents.h"

class CEditorReactor;
class CObjectPropertyDialog;
class CObjectPropertyDialogContainer;

class CKvObjectProperty : public IKvObjectProperty {
 public:
  //! `palettes` is reached only when the control core calls.
  CKvObjectProperty(CEditorReactor& editorReactor, CObjectPropertyDialogContainer* palettes);
  virtual ~CKvObjectProperty();
  CKvObjectProperty(const CKvObjectProperty&) = delete;
  CKvObjectProperty& operator=(const CKvObjectProperty&) = delete;

  int createWindow(CWnd* parent, COcxDlg* control) override;
  int moveWindow(RECT rect, COcxDlg* control) override;
  int updateWindow(COcxDlg* control) override;

  void Register();
  void Withdraw();

 private:
  //! The editor reactor joins once and the providers are attached.
  void Prepare();
  //! The palette of the control's document; null without one.
  CObjectPropertyDialog* PaletteOf(COcxDlg* control) const;

  CEditorReactor& m_editorReactor;
  CObjectPropertyDialogContainer* m_palettes;
  bool m_registered = false;
};
