// IntelliSelect: the view's selection tool. A click on an entity selects it with the members of its
// groups, highlights it and gives it grips; a click into empty space remembers the point and starts
// window or crossing selection ("IntelliSel"), which ends in SelectWindow. Shift, Ctrl, the single
// selection switch and the alternate interaction style decide whether a click adds, removes,
// replaces or toggles. Escape takes the selection down. The tool mirrors in its own set what it added
// to the database's current selection.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/IMessage.h"

#include <set>

class KcDbDatabase;

class TARVO52_API IntelliSelect : public IIntelliCmd {
 public:
  explicit IntelliSelect(KvDocBase* doc);
  ~IntelliSelect() override;

  //! The pick: 1 when the tool acted (also when it started window selection), 0 when it is
  //! disabled or the control was created in its passive mode.
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  //! Escape: 1 when it took a selection or grips down, else 0.
  long OnCmdEditMsg(MSG* msg) override;

  bool IsEnabled() const { return m_bEnabled; }
  void SetEnabled(bool on) { m_bEnabled = on; }
  //! The world point of the last click into empty space.
  const KcGePoint3d& FirstCorner() const { return m_firstCorner; }
  void SetFirstCorner(const KcGePoint3d& point) { m_firstCorner = point; }
  //! The ids the tool added to the selection, in id order.
  const std::set<KcDbObjectId>& Selected() const { return m_selected; }
  std::set<KcDbObjectId>& Selected() { return m_selected; }

  //! Unhighlights the tool's set (and, when asked, the database's current selection) and takes all
  //! grips down.
  void ClearHighlight(bool withCurrentSelection);
  //! Empties the tool's set and the database's current selection (`restoreKept` goes to the
  //! database); with `notify`, fires the selection event with the removed ids.
  void ClearSelectionSet(bool notify, bool restoreKept);
  //! Before a left-button pan: takes a selection or grips down and redraws.
  void ClearBeforeLeftButtonPan();
  //! Anything is selected or shows grips.
  bool HasSomethingToClear() const;

  //! The selection tool of `doc` (its view tools are made on first use); null when it has none.
  static IntelliSelect* Of(KvDocBase* doc);
  //! Removes `ids` from the selection of `doc`, unhighlighted and without grips; false when the
  //! document has no selection tool.
  static bool RemoveFromSelection(KvDocBase* doc, const KcArray<KcDbObjectId>& ids, bool update);
  //! Fills `out` with the members of the groups of `entity` when PICKSTYLE selects groups. Always
  //! false: the caller appends the entity itself.
  static bool CollectGroupMembers(KcArray<KcDbObjectId>& out, const KcDbObjectId& entity, KcDbDatabase* database);
  //! With precise selection on: the first hatch or custom entity of the view that contains `point`.
  static bool FindPreciseEntity(KcDbObjectId& out, IntelliSelect* tool, const KcGePoint3d& point);
  //! Selects by the rectangle from (x1, y1) to (x2, y2) (world): a window when the first corner is
  //! not right of the second on the screen, else a crossing. `flags` are the key flags of the click
  //! that closed the rectangle.
  static void SelectWindow(KvDocBase* doc, IntelliSelect* tool, double x1, double y1, double x2, double y2,
                           unsigned flags = 0);
  //! The entity may be selected now: its layer shows and, with `pickRules`, is neither excluded nor
  //! locked while locked layers are not selectable.
  static bool IsSelectableEntity(const KcDbObjectId& id, bool pickRules = true);

  //! How the switches of the document make a click act.
  struct Rules {
    bool alternate = false;
    bool single = false;
    bool remove = false;
    bool ctrl = false;
    //! A plain click in single selection: the selection is taken down first.
    bool replace = false;
  };
  //! Splits the clicked ids `picked` into those to remove and those to add.
  void Decide(const Rules& rules, const KcArray<KcDbObjectId>& picked, KcArray<KcDbObjectId>& removeIds,
              KcArray<KcDbObjectId>& addIds) const;
  //! Replaces the selection when the rules say so, removes what they remove (redrawn with
  //! `update`) and leaves in `addIds` what is to be added.
  void ApplyClick(const Rules& rules, const KcArray<KcDbObjectId>& picked, KcArray<KcDbObjectId>& addIds, bool update);
  //! Adds `ids` to the selection, highlighted, with grips while `showGrips` and the view holds no
  //! more than `gripLimit` grip objects (0: no limit); redraws when asked, then fires the selection
  //! event with the two points.
  void AddToSelection(const KcArray<KcDbObjectId>& ids, int gripLimit, bool showGrips, const KcGePoint3d& p1,
                      const KcGePoint3d& p2, bool redraw);
  //! The rules of a click with `flags` (MK_SHIFT and MK_CONTROL besides the keyboard's state); a
  //! click (`firstClick`) in the alternate style without Ctrl takes the selection down first.
  Rules ClickRules(unsigned flags, bool firstClick);

 private:
  KcDbObjectId Pick(const KcGePoint3d& world) const;
  void Redraw() const;

  KcGePoint3d m_firstCorner;
  std::set<KcDbObjectId> m_selected;
  bool m_bEnabled = true;
};
