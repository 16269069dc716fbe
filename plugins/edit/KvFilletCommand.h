// "Kv_Fillet": two picked lines, polylines, arcs or construction lines are joined by a tangent arc
// of the remembered radius and by default cut back or lengthened to it; radius 0 makes a sharp
// corner. Called from a script with two object ids and a radius it fillets without prompts and
// returns the arc's id. The radius and the trim choice live in the profile section "CKvFillet".
#pragma once

#include "plugins/edit/KvCornerCommon.h"
#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

class KcDbCurve;
struct resbuf;

class KVEDIT52_API CKvFillet {
 public:
  //! Reads the settings from the profile.
  CKvFillet();
  ~CKvFillet();
  CKvFillet(const CKvFillet&) = delete;
  CKvFillet& operator=(const CKvFillet&) = delete;

  //! The command: the script form when the arguments ask for it, else the prompts.
  void run();
  //! The fillet of two open curves (picks in world coordinates); `arc` receives the arc's id when
  //! one went to the drawing. False when the curves do not meet or the radius does not fit.
  bool fillet(bool immediate, KcDbCurve& first, KcDbCurve& second, const KcGePoint3d& pick1, const KcGePoint3d& pick2,
              KcDbObjectId& arc);

  double radius = 10.0;
  bool trim = true;
  KvCornerCommon::CornerWork work;

 private:
  bool askSettings(int status, const class KvxDbgUiPrEntity& pick);
  void runScript(const resbuf* arguments);
  bool scriptedFillet(const KcDbObjectId& id1, const KcDbObjectId& id2, const KcGePoint3d& m1, const KcGePoint3d& m2,
                      KcDbObjectId& arc);
  bool replaceByPoint(KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction);
  bool replaceByExtension(KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction);
};

namespace KvFilletCommand {

void Run();

//! A new curve of the kind of `curve` lengthened at its start (or end) to `point`, which lies on
//! the curve's extension across the probe at right angles to `direction`; null when there is none.
KVEDIT52_API KcDbCurve* ExtendedCopy(const KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction,
                                     bool atStart);

}  // namespace KvFilletCommand
