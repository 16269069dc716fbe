// CKvObjectProperty: the plug-in's property-editor object, through which the control core makes, sizes
// and refills the palette of each control. Made while the plug-in's globals are constructed, it
// registers itself with the control core; Withdraw (and the destructor) takes it off again and Register
// puts it back (a module kept loaded over a shut-down is started again). Creating
// and refilling a palette first joins the editor reactor (once) and attaches the property providers.
// The palette's window is not built yet: the pane operations answer 0.
#pragma once

#include "control/api/TarvoEvents.h"

class CEditorReactor;

class CKvObjectProperty : public IKvObjectProperty {
 public:
  explicit CKvObjectProperty(CEditorReactor& editorReactor);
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

  CEditorReactor& m_editorReactor;
  bool m_registered = false;
};
