// KvGridDraw: the drawing grid of a control's model-space view. A reactor of the document's working
// database, it draws the grid whenever the drawing library draws the layout's background (so the
// grid is part of the regenerated picture): dots, or thin lines with every fifth one stronger, at the
// snap spacing "SNAPUNIT" while "GRIDMODE" is on, coarsened when the view is zoomed out. One per
// control document, made with it and deleted with it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbDatabaseReactor.h"

#include "geometry/KcGePoint2d.h"

#include <optional>

class COcxDlg;
class KvDocBase;
class KvViewData;

//! Where the grid of a view goes: its spacings and the corners of the area it covers (the start is
//! the top-left corner, the end the bottom-right one), in drawing units.
struct KvGridLayout {
  double sx = 0.0;
  double sy = 0.0;
  KcGePoint2d start;
  KcGePoint2d end;

  //! The layout for `view` at the snap spacing `snap`; none when the spacing is below 1e-6 or the
  //! view's scale is unusable. `lines` asks for lines (21 pixels at the least between them) rather
  //! than dots (42 pixels).
  static std::optional<KvGridLayout> For(const KvViewData& view, const KcGePoint2d& snap, bool lines);
};

class TARVO52_API KvGridDraw : public KcDbDatabaseReactor {
 public:
  explicit KvGridDraw(COcxDlg* control);
  ~KvGridDraw() override;
  KvGridDraw(const KvGridDraw&) = delete;
  KvGridDraw& operator=(const KvGridDraw&) = delete;

  //! Draws the grid into `worldDraw` when `layoutId` is model space of the control's own drawing.
  void WordDrawBackGround(const KcDbDatabase* database, KcGiWorldDraw* worldDraw, KcDbObjectId layoutId) override;
  //! Marks the document's current viewport record modified (no undo) and regenerates the view, so
  //! that it shows or hides the grid; false outside model space or when the record does not open.
  bool TouchViewport();

  COcxDlg* GetControl() const { return m_pControl; }

  //! The grid drawer of `doc` (a control document): made and added to its database on first use;
  //! null for any other document.
  static KvGridDraw* Of(KvDocBase* doc);
  static KvGridDraw* Find(KvDocBase* doc);
  //! Whether `doc` shows its grid: it has a grid drawer and its drawing's "GRIDMODE" is on.
  static bool IsShown(KvDocBase* doc);
  static void Release(KvDocBase* doc);

 private:
  COcxDlg* m_pControl;
};
