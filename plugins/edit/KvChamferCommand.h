// "Kv_Chamfer": two picked lines, polylines or construction lines are joined by a straight edge at
// two distances from their crossing, and by default cut back to it. The distances and the trim
// choice live in the profile section "CKvChamfer".
#pragma once

#include "plugins/edit/KvCornerCommon.h"
#include "plugins/edit/KvEdit52Export.h"

class KcDbCurve;

class KVEDIT52_API CKvChamfer {
 public:
  //! Reads the settings from the profile.
  CKvChamfer();
  ~CKvChamfer();
  CKvChamfer(const CKvChamfer&) = delete;
  CKvChamfer& operator=(const CKvChamfer&) = delete;

  //! The command: the prompts, then the chamfer.
  void run();
  //! The chamfer line between the points at the two distances from the crossing nearest to the
  //! first pick, each on the side of its pick (world coordinates); true when the line was made.
  bool chamfer(bool immediate, KcDbCurve& first, KcDbCurve& second, const KcGePoint3d& pick1, const KcGePoint3d& pick2);
  //! The curve is replaced by its piece beyond `point`, away from the crossing `corner`; true when done.
  bool replacePiece(KcDbCurve& curve, const KcGePoint3d& point, const KcGePoint3d& corner);

  double firstDistance = 10.0;
  double secondDistance = 10.0;
  bool trim = true;
  KvCornerCommon::CornerWork work;

 private:
  bool askSettings(int status, const class KvxDbgUiPrEntity& pick);
};

namespace KvChamferCommand {

void Run();

}  // namespace KvChamferCommand
