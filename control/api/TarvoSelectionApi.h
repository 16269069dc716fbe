// The facade's members for selection, grips and blinking (members of Tarvo through this base): the
// switches of grips, extended grips, single selection, the delete key and the view's selection tool;
// clearing, removing and adding entities of a control's current selection; a fast crossing query;
// grip and selection colours; layers whose entities cannot be picked; blinking entities. A null
// control stands for the process default (switches) or the active document's control. The members
// that need the view tools are defined by the view-interaction layer, which also installs the
// kernel's and the drawing library's ways into those tools (TarvoViewHooks).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"

#include <set>
#include <vector>

class CDC;
class COcxDlg;
class KcRxClass;
class KvDocBase;

class TARVO52_API TarvoSelectionApi {
 public:
  // --- Switches: with a control its document's, with null the default for new controls; each
  // returns the previous value (0 or 1).
  static int EnableGripPoint(COcxDlg* control, int on);
  static int EnableExGripPoint(COcxDlg* control, int on);
  static int EnableSingleSelection(COcxDlg* control, int on);
  static int EnableDeleteKey(COcxDlg* control, int on);
  static int SetDrawExGripFrame(COcxDlg* control, int on);
  //! Enables one kind of extended grip; while none is named, every kind is enabled.
  static void EnableExGrip(int kind);
  //! Whether extended grips of `kind` are enabled.
  static bool IsExGripEnabled(int kind);
  //! With a control: its document's selection tool; with null: the default for new documents.
  static void EnableIntelliSelect(COcxDlg* control, int on);
  //! Whether a starting command takes the selection's highlight down; returns the previous value.
  static bool AutoClearSelectStatus(bool on);
  static void SetGripColor(COLORREF color);
  static void SetExGripColor(COLORREF color);
  static void SetSelectColor(COLORREF color);
  static void setGripWidth(int pixels);
  static void SetSelectLockLayer(bool on);
  //! Replaces the layers whose entities cannot be picked (names separated by ";", any case).
  static void SetDisableSelectLayer(CString names);

  // --- The current selection of a control (null: the active document's).
  //! Takes the selection down (highlight, grips, the selection itself); 1, or 0 without a control or
  //! selection tool.
  static int ClearCurrentSelect(COcxDlg* control, int repaint);
  //! 0 while a command runs, without a control or with no ids; else the selection tool's removal.
  static int RemoveCurrentSelect(COcxDlg* control, const KcArray<KcDbObjectId>& ids, int flag);
  //! Adds the objects that open (highlighted, with grips when asked); 1, or 0 without a control, ids
  //! or selection tool.
  static int AddCurrentSelect(COcxDlg* control, const KcArray<KcDbObjectId>& ids, int withGrips, int repaint);
  //! Appends the entities the crossing rectangle meets (only those of exactly `filter`'s class when
  //! given); true when `out` is not empty afterwards.
  static bool FastCrossingSelect(COcxDlg* control, KcGePoint2d corner1, KcGePoint2d corner2, KcArray<KcDbObjectId>& out,
                                 KcRxClass* filter);

  // --- Blinking.
  //! Blinks the entity `count` times (0 or less: until stopped); true when it opened.
  static bool TwinkeEnt(KcDbObjectId id, long count);
  //! True when the entity opened.
  static bool StopTwinkeEnt(KcDbObjectId id);
  static bool StopAllTwinkeEnt(COcxDlg* control);
  //! The ids blinking in the control's document (an empty set without blinking).
  static const std::set<KcDbObjectId>& GetAllTwinkleEnt(COcxDlg* control);
  //! The colours blinking cycles through.
  static void SetTwinkeColor(std::vector<unsigned long> colors);
  //! The blink period in milliseconds; values below 10 are ignored.
  static void SetTwinkeTime(long ms);

 protected:
  TarvoSelectionApi() = default;
};
