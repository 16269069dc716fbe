// Dynamic input: while a jig drags, small popup windows follow the cursor: a tip with the current
// prompt and editable fields showing the cursor's values. The user types into the fields, moves
// between them with Tab and confirms with Enter; the typed values then become a coordinate text on
// the command line, which the jig reads as typed input. Three kinds exist: X and Y coordinate
// fields, distance and angle fields measured from a base point (with dimension-like graphics), and a
// plain tip. The windows are lent by the view's pools (KvDynamicWindowManager) and go back there
// after the drag; the system variable DYNINPUT shows or hides them.
//
// The windows exist on Windows only (win/KvDynamicInputWin.cpp); natively no window can be made, so
// an input never starts and drags show none. What the inputs compute (field texts, label places, the
// text an Enter writes, the graphics) is portable and lives in KvDynamicInputRules.
#pragma once

#include "drawing/editor/KcEdImpJig.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <set>

class KvDocArx;
class KvDynamicInput;
class KvDynamicWindow;
class KvViewArx;
class KvViewData;

//! What the inputs compute, apart from any window.
namespace KvDynamicInputRules {

//! A number as the fields show it (three decimals).
KVARX52_API CString NumberText(double value);
//! The angle field's text: the unsigned angle between `cursor - base` and the X axis in degrees
//! (0 to 180, three decimals) and "°".
KVARX52_API CString AngleText(const KcGePoint3d& base, const KcGePoint3d& cursor);
//! The command-line text of an Enter in the coordinate fields: "x,y" when both are numbers,
//! otherwise the current field's text.
KVARX52_API CString CoordinateEnterText(const CString& x, const CString& y, const CString& current);
//! The command-line text of an Enter in the distance and angle fields: when both are numbers the
//! point at that distance from `base`, turned by the angle (degrees) from the X axis counter-
//! clockwise when the cursor lies above the base point (or level with it), clockwise below;
//! otherwise the current field's text.
KVARX52_API CString DistanceEnterText(const KcGePoint3d& base, const KcGePoint3d& cursor, const CString& distance,
                                      const CString& angle, const CString& current);
//! The offset of the dimension line: `cursor - base` (the X axis when shorter than 1e-8) turned by
//! a right angle, `length` long, with its three sign rules.
KVARX52_API KcGeVector3d LabelOffset(const KcGePoint3d& base, const KcGePoint3d& cursor, double length);
//! The angle label's point: the middle of (base + R·X) and the cursor moved onto the circle of
//! radius R = |cursor - base| about the base point.
KVARX52_API KcGePoint3d AngleLabelPoint(const KcGePoint3d& base, const KcGePoint3d& cursor);
//! A label's screen y kept off the cursor: within 20 pixels of it the label goes 25 pixels below
//! it, or above when it lay above.
KVARX52_API int KeepOffCursor(int labelY, int cursorY);
//! x limited to the parent's left - 5 ... right + 200, y to top - 5 ... bottom + 5.
KVARX52_API CPoint LimitToParent(int x, int y, const RECT& parent);

}  // namespace KvDynamicInputRules

//! A dynamic input as the jig drives it.
class KVARX52_API KvDynamicInput : public IKvJigDynamicInput {
 public:
  KvDynamicInput();
  //! Gives the windows back to the view's pools.
  ~KvDynamicInput() override;
  KvDynamicInput(const KvDynamicInput&) = delete;
  KvDynamicInput& operator=(const KvDynamicInput&) = delete;

  //! Takes the document, its view and the jig, DYNINPUT as the visible flag and the command line's
  //! prompt; makes the windows and shows them when visible. False when the windows cannot be made.
  bool Init(KvDocArx* doc, KvViewData* viewData, KcEdImpJig* jig);

  // --- IKvDynamicInput.
  //! Keys (WM_KEYDOWN to 0x109) start editing in the current field: true when visible with one.
  bool SendKeyboardMsgToInputWindow(const MSG& msg) override;
  //! A field is being edited.
  bool IsEnableEdit() override;
  bool IsShow() override { return m_bVisible; }
  //! Shows or hides the windows; hiding redraws the drag.
  void SetShow(bool show) override;

  // --- IKvJigDynamicInput.
  int OnEnter(int value) override;
  void UpdatePoint(const KcGePoint3d& point) override { UpdateAtCursor(point); }
  void DrawGraph(KcEdJigDynInputGraphData* graph, KcDbDatabase* database) override;

  //! Keys of the command line during the drag: 1 when a field took it.
  virtual int PreTranslateCmdMsg(const MSG& msg);
  //! Places the windows at the cursor (drawing coordinates) with their texts.
  virtual void UpdateAtCursor(const KcGePoint3d& point) = 0;
  //! After a field changed its width.
  virtual void LayoutWindows() = 0;
  //! Tab: the other field becomes the current one and starts editing (with `msg` when given).
  virtual void SwitchField(const MSG* msg) = 0;
  virtual void ShowWindows(bool show);
  virtual bool CreateWindows() = 0;

  const CString& GetPrompt() const { return m_prompt; }
  KvViewArx* GetView() const { return m_pView; }
  KvDocArx* GetDoc() const { return m_pDoc; }
  //! The current field; null for a tip.
  KvDynamicWindow* GetCurrentField() const { return m_pCurrent; }
  //! The windows of this input, tip first.
  KvDynamicWindow* GetWindow(int index) const;

 protected:
  //! The point on the screen of a drawing point; false without the view window.
  bool ToScreen(const KcGePoint3d& point, CPoint& screen) const;
  //! Drawing units of one view pixel.
  double PixelSize() const;
  //! A window lent by the view's pools into slot `index` (0 the tip, 1 and 2 the fields).
  bool Lend(int index, bool field);
  //! The text of the field's edit while editing, else its shown text; empty without one.
  static CString FieldText(KvDynamicWindow* field);
  bool IsEditingCurrent() const;

  CString m_prompt;
  KvDocArx* m_pDoc = nullptr;
  bool m_bVisible = false;
  KvViewData* m_pViewData = nullptr;
  KvViewArx* m_pView = nullptr;
  KcEdImpJig* m_pJig = nullptr;
  KvDynamicWindow* m_windows[3] = {nullptr, nullptr, nullptr};
  KvDynamicWindow* m_pCurrent = nullptr;
};

class KVARX52_API KvDynamicInputXYCoord : public KvDynamicInput {
 public:
  int OnEnter(int value) override;
  void UpdateAtCursor(const KcGePoint3d& point) override;
  void LayoutWindows() override;
  void SwitchField(const MSG* msg) override;
  bool CreateWindows() override;
};

//! Distance and angle from a base point, with the dimension graphics it draws as an entity.
class KVARX52_API KvDynamicInputDistance : public KvDynamicInput, public KcDbEntity {
 public:
  explicit KvDynamicInputDistance(const KcGePoint3d& base);

  int OnEnter(int value) override;
  void DrawGraph(KcEdJigDynInputGraphData* graph, KcDbDatabase* database) override;
  void UpdateAtCursor(const KcGePoint3d& point) override;
  void LayoutWindows() override {}
  void SwitchField(const MSG* msg) override;
  bool CreateWindows() override;
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  const KcGePoint3d& GetBasePoint() const { return m_basePoint; }
  const KcGePoint3d& GetCursorPoint() const { return m_cursorPoint; }
  void SetCursorPoint(const KcGePoint3d& point) { m_cursorPoint = point; }
  //! The drawing's "ACAD_ISO07W100" linetype; null when it has none.
  const KcDbObjectId& GetDashLinetype() const { return m_dashLinetype; }

 private:
  void DrawDot(KcGiWorldDraw* worldDraw, const KcGePoint3d& centre, double pixel) const;

  KcGePoint3d m_basePoint;
  KcGePoint3d m_cursorPoint;
  KcDbObjectId m_dashLinetype;
};

class KVARX52_API KvDynamicTip : public KvDynamicInput {
 public:
  bool SendKeyboardMsgToInputWindow(const MSG&) override { return false; }
  bool IsEnableEdit() override { return false; }
  int OnEnter(int) override { return 0; }
  void UpdateAtCursor(const KcGePoint3d& point) override;
  void LayoutWindows() override {}
  void SwitchField(const MSG*) override {}
  bool CreateWindows() override;
};

//! The window pools of one view: free field windows and free tip windows. The view owns it.
class KVARX52_API KvDynamicWindowManager {
 public:
  explicit KvDynamicWindowManager(KvViewArx* view) : m_pView(view) {}
  //! Deletes every pooled window.
  ~KvDynamicWindowManager();
  KvDynamicWindowManager(const KvDynamicWindowManager&) = delete;
  KvDynamicWindowManager& operator=(const KvDynamicWindowManager&) = delete;

  //! A field or tip window for `owner`: a pooled one (inactive, not editing) or a new one; null
  //! when none can be made (always natively).
  KvDynamicWindow* GetInputWindow(KvDynamicInput* owner);
  KvDynamicWindow* GetTipWindow(KvDynamicInput* owner);
  //! Ends editing, clears the window's state and hides it into its pool; with `destroy` it is
  //! destroyed and deleted instead.
  void GiveBack(KvDynamicWindow* window, bool destroy);

  std::size_t GetFreeInputCount() const { return m_freeInputs.size(); }
  std::size_t GetFreeTipCount() const { return m_freeTips.size(); }

 private:
  std::set<KvDynamicWindow*> m_freeInputs;
  std::set<KvDynamicWindow*> m_freeTips;
  KvViewArx* m_pView;
};

//! Makes the dynamic input of a drag's kind (the jig's factory, installed when the library loads).
KVARX52_API IKvJigDynamicInput* KvCreateDynamicInput(KcEdJig::DynamicInputType type, KvDocArx* doc,
                                                     KvViewData* viewData, const KcGePoint3d* base, KcEdImpJig* jig);
