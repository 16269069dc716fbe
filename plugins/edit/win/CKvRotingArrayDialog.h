// CKvRotingArrayDialog: the array dialog's polar page (template 4110, a child of the dialog): the
// centre, the method and the item count, fill angle and item angle it takes, and whether the copies
// turn. The method's two values are checked and the third derived whenever a value is left. Closing
// the page remembers count, angles, method and the check box in the section "KvArray".
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvLineComboBoxes.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/win/afxdlg.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class CKvArrayDialog;

class KVEDIT52_API CKvRotingArrayDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 4110;
  static constexpr int kX = 4034, kY = 4035, kPickCentre = 4251;
  static constexpr int kCount = 4036, kFill = 4037, kItem = 4038;
  static constexpr int kPickFill = 4252, kPickItem = 4253;
  static constexpr int kMethod = 4019, kRotate = 4013;

  explicit CKvRotingArrayDialog(CKvArrayDialog* owner);

  BOOL OnInitDialog() override;

  //! The edits' texts as whole numbers (0 for an empty text).
  std::uint32_t GetItemCount() const;
  std::uint32_t GetFillAngle() const;
  std::uint32_t GetItemAngle() const;
  bool rotateItems() const;
  //! Checks the method's values, derives the third and redraws the preview.
  void UpdateValues();
  //! The centre of the box around the entities' extents.
  void SetSelectionCentre(const KcArray<KcDbObjectId>& ids);

  bool initialised() const { return m_initialised; }
  const KcGePoint3d& selectionCentre() const { return m_selectionCentre; }
  const KcGePoint3d& arrayCentre() const { return m_arrayCentre; }

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPickCentre();
  afx_msg void OnPickFill();
  afx_msg void OnPickItem();
  afx_msg void OnXLeft();
  afx_msg void OnYLeft();
  afx_msg void OnMethodChosen();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int method() const;
  void applyMethod();
  std::uint32_t number(int id) const;
  void pickAngleInto(int id);
  void centreLeft(int id, double& coordinate);

  CKvArrayDialog* m_owner;
  KcGePoint3d m_selectionCentre;
  KcGePoint3d m_arrayCentre;
  bool m_initialised = false;
  KcUiPickButton m_pickCentre, m_pickFill, m_pickItem;
};
