// CTarvoDynamicDrawObject: a host's drawing over a control's view (markers, rubber bands), hooked
// into the view with Tarvo::RegistDynamicDrawObject. Its display part is a temporary display object
// of the kernel, which the view's display owns while the object is registered; the part calls the
// hook's Draw whenever the view composes its temporary objects. A copy shares the display part of
// its source (nothing is cloned): registering or unregistering either acts on the same part.
#pragma once

#include "control/api/Tarvo52Export.h"

#include <memory>

class CDC;
class COcxDlg;
class KvDisplay;

class TARVO52_API CTarvoDynamicDrawObject {
 public:
  //! `control` (not owned) is the control whose view shows the drawing; null: none.
  explicit CTarvoDynamicDrawObject(COcxDlg* control);
  CTarvoDynamicDrawObject(const CTarvoDynamicDrawObject& source);
  CTarvoDynamicDrawObject& operator=(const CTarvoDynamicDrawObject&) = delete;
  //! The drawing leaves the view when this was the object drawing it.
  virtual ~CTarvoDynamicDrawObject();

  //! Draws into the view's temporary buffer, in view pixels; nothing by default.
  virtual int Draw(CDC* dc);

  //! Draws the view again with a fresh temporary buffer, so that Draw runs again; nothing while the
  //! control's document or the system is going.
  void UpDisplay();

  COcxDlg* GetControl() const { return m_pControl; }
  //! The control given to the constructor.
  COcxDlg* GetOcxHandle() const { return m_pControl; }
  //! The display whose temporary objects hold the display part; null while not registered.
  KvDisplay* GetDisplay() const;

  //! The display part shared by the copies (defined with the facade).
  struct Part;

 private:
  friend class TarvoInputApi;

  COcxDlg* m_pControl;
  std::shared_ptr<Part> m_part;
};
