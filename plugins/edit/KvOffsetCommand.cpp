// The offset command: the distance (or the erase question), then pick and side point per curve.
#include "plugins/edit/KvOffsetCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include <memory>

namespace KvOffsetCommand {

namespace {

using KvEditTexts::Text;

// Runs the offset dialogue on the command line: Run gets a distance from AskDistance, then repeats
// picking a curve, pointing at a side and making the copy, until a prompt returns something other
// than a value. Settings hands out one static record by reference, so what AskDistance writes is
// used by the loop and is still there on the next run. Offset produces curves that are not yet in
// the drawing, and AddCurves either passes them to the current space or frees them.
constexpr PCXSTR kTypes = u"LINE,LWPOLYLINE,ARC,CIRCLE,ELLIPSE,XLINE";
constexpr int kPositive = 3;

//! Asks the distance until one is given; false when the command is to end.
bool AskDistance(Remembered& settings) {
  for (;;) {
    const CString text = settings.distanceEntered ? Text("ID_OFFSET_DISTANCE", u"指定偏移距离或 [删除(E)]")
                                                  : Text("ID_OFFSET_DISTANCE1", u"指定偏移距离或 [删除(E)]");
    std::unique_ptr<KvxDbgUiPrDist> prompt =
        settings.distanceEntered
            ? std::make_unique<KvxDbgUiPrDistDef>(text.GetString(), u"E", kPositive, settings.distance)
            : std::make_unique<KvxDbgUiPrDist>(text.GetString(), u"E", kPositive);
    prompt->setAllowNone(true);  // Enter before any distance ends the command
    const KvxDbgUiPrBase::Status status = prompt->go();
    if (status == KvxDbgUiPrBase::kNormal) {
      settings.distance = prompt->value();
      settings.distanceEntered = true;
      return true;
    }
    if (status != KvxDbgUiPrBase::kKeyword) {
      return false;
    }
    if (!prompt->isKeyWordPicked(u"E")) {
      continue;
    }
    const CString word = settings.eraseSource ? Text("ID_DELETE_YES1", u"是") : Text("ID_DELETE_NO1", u"否");
    CString question;
    // The text serves as a format string, so a replacement for it may hold at most one %s, which
    // receives the current yes or no.
    question.Format(Text("ID_OFFSET_DELETE", u"要在偏移后删除源对象吗？[是(Y)/否(N)]").GetString(), word.GetString());
    const CString defText = settings.eraseSource ? Text("ID_DELETE_YES2", u"是") : Text("ID_DELETE_NO2", u"否");
    KvxDbgUiPrKeyWordDef erase(question.GetString(), u"Y N", settings.eraseSource ? u"Y" : u"N", defText.GetString());
    if (erase.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    // The answer is stored at once and the loop goes back to the distance, so it stays remembered
    // even if the distance prompt is then cancelled.
    settings.eraseSource = erase.isKeyWordPicked(u"Y");
  }
}

void AddCurves(KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    auto* curve = static_cast<KcDbEntity*>(curves[i]);
    // A non-zero status leaves the curve with this code, which frees it; after success it belongs
    // to the drawing and must not be deleted.
    if (curve != nullptr && KvxDbgUtils::addToCurrentSpaceAndClose(curve) != 0) {
      delete curve;
    }
  }
}

void DeleteCurves(KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    delete static_cast<KcDbEntity*>(curves[i]);
  }
}

//! Offsets the open curve towards the side point (world coordinates) into `made`; false after the
//! message that says it could not be done.
bool Offset(const KcDbCurve& curve, const KcGePoint3d& side, double distance, KcArray<void*>& made) {
  if (Kv::getOffsetCurvesExSupportZValue(&curve, distance, made, side) == Kcad::eOk && !made.isEmpty()) {
    return true;
  }
  // The call may have filled part of the array before failing. The curves are freed and the length
  // reset so that the caller finds no dangling pointers.
  DeleteCurves(made);
  made.setLogicalLength(0);
  Kv::kcutPrompt(Text("ID_OFFSET_FALL1", u"\n 无法偏移该对象。").GetString());
  return false;
}

//! Offsets one curve towards the side point (user coordinates); the source stays on failure.
void OffsetOne(const KcDbObjectId& id, const KcGePoint3d& side, const Remembered& settings) {
  KcArray<void*> made;
  {
    // The enclosing block closes the source before the new curves are added. It is opened for
    // writing since it may be erased, and the erase waits until the offset has succeeded.
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForWrite);
    if (curve.openStatus() != Kcad::eOk) {
      Kv::kcutPrompt(Text("ID_OFFSET_FALL", u"\n 无法偏移该对象。").GetString());
      return;
    }
    if (!Offset(*curve.object(), KvxDbgUtils::ucsToWcs(side), settings.distance, made)) {
      return;
    }
    if (settings.eraseSource) {
      curve->erase();
    }
  }
  AddCurves(made);
}

}  // namespace

Remembered& Settings() {
  static Remembered settings;
  return settings;
}

void Run() {
  Remembered& settings = Settings();
  if (!AskDistance(settings)) {
    return;
  }
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, kTypes, 0));
  const CString pickText = Text("ID_SELECT_OFFSET", u"选择要偏移的对象，或 [退出(E)] <退出>");
  const CString sideText = Text("ID_SELECT_POINT", u"指定要偏移的那一侧上的点，或 [退出(E)] <退出>");
  for (;;) {
    KvxDbgUiPrEntity pick(pickText.GetString(), u"E");
    pick.setFilter(filter);
    pick.setAllowNone(true);
    pick.setFilterLockedLayers(true);
    // Enter, the keyword E and a cancel all leave here; a picked entity is needed to go on.
    if (pick.go() != KvxDbgUiPrBase::kNormal) {
      return;
    }
    KcGePoint3d side;
    {
      // The highlight object lives as long as this block, so it is gone before OffsetOne opens the
      // entity for writing. The picked point is copied out to side because the prompt ends with
      // the block too.
      KvxDbgHighlightEntity lit(pick.objectId());
      Tarvo::ClearPreviousInputPoint(nullptr);
      KvxDbgUiPrPoint point(sideText.GetString(), u"E");
      point.setAllowNone(true);
      if (point.go() != KvxDbgUiPrBase::kNormal) {
        return;
      }
      side = point.value();
    }
    OffsetOne(pick.objectId(), side, settings);
  }
}

}  // namespace KvOffsetCommand
