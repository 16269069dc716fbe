// The chamfer command: settings keywords, two picks, the chamfer line and the cut-back pieces.
#include "plugins/edit/KvChamferCommand.h"

#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvXlineDispose.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvTmpSetCurrentLayer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using KvEditTexts::Text;

// Section and keys under which the distances and the trim mode persist between runs. Changing one
// makes the command fall back to its defaults, 10.0 and trimming on.
constexpr PCXSTR kSection = u"CKvChamfer";
constexpr PCXSTR kFirstKey = u"s_dDefDist1";
constexpr PCXSTR kSecondKey = u"s_dDefDist2";
constexpr PCXSTR kTrimKey = u"s_isTrim";
constexpr int kPositive = 3;

// A missing entry reads as 10.0. Text that does not begin with a number reads as 0, as strtod
// gives it.
double ProfileNumber(PCXSTR key) {
  const CString text = Tarvo::GetProfileStringW(key, u"10.0", kSection);
  return std::strtod(text.ToUtf8().GetString(), nullptr);
}

// Six decimals are stored: 0.1234567 comes back as 0.123457 in the next run, while the current run
// keeps the full value.
void WriteNumber(PCXSTR key, double value) {
  CString text;
  text.Format(u"%lf", value);
  Tarvo::SetProfileString(key, text.GetString(), kSection);
}

//! The crossing of the curve, extended, with the circle about `centre`, nearest to `pick`.
bool OnCircle(const KcDbCurve& curve, const KcGePoint3d& centre, double radius, const KcGePoint3d& pick,
              KcGePoint3d& point) {
  // The circle's radius is the chamfer distance, so a crossing lies exactly that far from the
  // corner. A straight line through the centre crosses on both sides, and the pick chooses: with
  // the corner at (0, 0), distance 10 and a pick at (50, 0), the candidates (-10, 0) and (10, 0)
  // give (10, 0).
  KcDbCircle circle(centre, KcGeVector3d::kZAxis, radius);
  KcArray<KcGePoint3d> points;
  if (curve.intersectWith(&circle, KcDb::kExtendThis, points, 0, 0, 15) != Kcad::eOk || points.isEmpty()) {
    return false;
  }
  point = KvCornerCommon::NearestPoint(pick, points);
  return true;
}

}  // namespace

CKvChamfer::CKvChamfer()
    : firstDistance(ProfileNumber(kFirstKey)),
      secondDistance(ProfileNumber(kSecondKey)),
      trim(Tarvo::GetProfileIntW(kTrimKey, 1, kSection) != 0) {}

CKvChamfer::~CKvChamfer() = default;

// Handles the keywords typed at the object prompt. False means that no keyword was given or that a
// distance prompt was broken off. Each accepted value is stored in the profile at once, so it
// outlasts a command that is cancelled later.
bool CKvChamfer::askSettings(int status, const KvxDbgUiPrEntity& pick) {
  if (status != KvxDbgUiPrBase::kKeyword) {
    return false;
  }
  if (pick.isKeyWordPicked(u"D")) {
    KvxDbgUiPrDistDef first(Text("ID_TCHAMFER_DISTANCE", u"指定第一个倒角距离").GetString(), nullptr, kPositive,
                            firstDistance);
    if (first.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    // The first answer also becomes the default of the second prompt, which makes equal distances
    // quick to enter: after 5, the second prompt offers 5.
    firstDistance = secondDistance = first.value();
    WriteNumber(kFirstKey, firstDistance);
    KvxDbgUiPrDistDef second(Text("ID_TCHAMFER_DISTANCE1", u"指定第二个倒角距离").GetString(), nullptr, kPositive,
                             secondDistance);
    if (second.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    secondDistance = second.value();
    WriteNumber(kSecondKey, secondDistance);
    return true;
  }
  // Every keyword other than D ends here. Breaking off the prompt keeps the old mode and still
  // returns true.
  const CString defText = trim ? Text("ID_TRIM_ON", u"修剪") : Text("ID_TRIM_OFF", u"不修剪");
  KvxDbgUiPrKeyWordDef mode(Text("ID_TRIM_OPTION", u"输入修剪模式选项 [修剪(T)/不修剪(N)]").GetString(), u"T N",
                            trim ? u"T" : u"N", defText.GetString());
  if (mode.go() == KvxDbgUiPrBase::kNormal) {
    trim = mode.isKeyWordPicked(u"T");
    Tarvo::SetProfileInt(kTrimKey, trim ? 1 : 0, kSection);
  }
  return true;
}

void CKvChamfer::run() {
  CString line;
  const CString modeText = trim ? Text("ID_TRIM_TIP1", u"修剪") : Text("ID_TRIM_NO", u"不修剪");
  line.Format(Text("ID_CHAMFER_TIP1", u"(\"%s\"模式) 当前倒角距离 1 = %s,距离 2 = %s").GetString(),
              modeText.GetString(), Kv::kcdbRToS(firstDistance, -1, -1, false).GetString(),
              Kv::kcdbRToS(secondDistance, -1, -1, false).GetString());
  Kv::kcutPrompt((u"\n" + line).GetString());
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,LWPOLYLINE,XLINE", 0));
  const CString firstText = Text("ID_SELECT_LINE", u"选择第一条直线或 [距离(D)/修剪(T)]");
  KvCornerCommon::CornerPicks picks;
  if (!KvCornerCommon::PickCornerObjects(
          filter, firstText.GetString(), u"D T", Text("ID_SELECT_SECOND_LINE", u"选择第二条直线").GetString(),
          [this](int status, const KvxDbgUiPrEntity& pick) { return askSettings(status, pick); }, picks)) {
    return;
  }
  CKvXlineDispose first(picks.first);
  CKvXlineDispose second(picks.second);
  const KcGePoint3d a1 = KvxDbgUtils::ucsToWcs(picks.firstPick);
  const KcGePoint3d a2 = KvxDbgUtils::ucsToWcs(picks.secondPick);
  // Two picks on one entity mean two segments of the same polyline. CornerOfPolyline then supplies
  // the two curves to the callback, and `work` is reset with false instead of true.
  if (first.effectiveId() == second.effectiveId()) {
    KvCornerCommon::CornerOfPolyline(first.effectiveId(), a1, a2, work,
                                     [&](KcDbCurve& c1, KcDbCurve& c2) { chamfer(false, c1, c2, a1, a2); });
    return;
  }
  // Reading is enough at first, since replacePiece upgrades a curve only when it is to be cut.
  // With trimming off, neither curve is opened for writing.
  KcDbObjectPointer<KcDbCurve> c1(first.effectiveId(), KcDb::kForRead);
  KcDbObjectPointer<KcDbCurve> c2(second.effectiveId(), KcDb::kForRead);
  if (c1.openStatus() == Kcad::eOk && c2.openStatus() == Kcad::eOk) {
    chamfer(true, *c1.object(), *c2.object(), a1, a2);
  }
}

bool CKvChamfer::chamfer(bool immediate, KcDbCurve& first, KcDbCurve& second, const KcGePoint3d& pick1,
                         const KcGePoint3d& pick2) {
  // Clears what an earlier call left in `work` before anything can fail.
  work.Reset(immediate);
  KcArray<KcGePoint3d> crossings;
  // Both curves are extended, so they need not touch. Parallel lines have no crossing and end here
  // with nothing drawn.
  if (first.intersectWith(&second, KcDb::kExtendBoth, crossings, 0, 0, 15) != Kcad::eOk || crossings.isEmpty()) {
    return false;
  }
  // Where the curves cross several times, the first pick decides which crossing is the corner.
  const KcGePoint3d x = KvCornerCommon::NearestPoint(pick1, crossings);
  KcGePoint3d p1, p2;
  // Both end points are found before anything is created, so a failure here adds no line and cuts
  // neither curve.
  if (!OnCircle(first, x, firstDistance, pick1, p1) || !OnCircle(second, x, secondDistance, pick2, p2)) {
    return false;
  }
  KcDbDatabase* db = KvCornerCommon::WorkingDatabase();
  // The chamfer line takes the layer the two curves share, or the current layer when theirs
  // differ. The switch is held in the optional until the function ends, because `clayer()` is read
  // for the new line further down.
  const KcDbObjectId common = first.layerId() == second.layerId() ? first.layerId() : KcDbObjectId();
  std::optional<KvTmpSetCurrentLayer> layer;
  if (!common.isNull()) {
    layer.emplace(common, db);
  }
  auto* edge = new KcDbLine(p1, p2);
  if (db != nullptr) {
    edge->setLayer(db->clayer(), true);
  }
  work.Add(edge);
  if (trim) {
    // The corner is passed along to tell replacePiece which side of the cut is to go.
    replacePiece(first, p1, x);
    replacePiece(second, p2, x);
  }
  return true;
}

bool CKvChamfer::replacePiece(KcDbCurve& curve, const KcGePoint3d& point, const KcGePoint3d& corner) {
  // A curve without an object id is not in a database and needs no upgrade. One that is must be
  // writable before it is replaced.
  if (!curve.objectId().isNull() && !curve.isWriteEnabled() && curve.upgradeOpen() != Kcad::eOk) {
    return false;
  }
  double atPoint = 0.0, atCorner = 0.0;
  if (curve.getParamAtPoint(point, atPoint) != Kcad::eOk || curve.getParamAtPoint(corner, atCorner) != Kcad::eOk) {
    return false;
  }
  KcArray<double> params;
  params.append(atPoint);
  KcArray<void*> pieces;
  curve.getSplitCurves(params, pieces);
  if (pieces.isEmpty()) {
    return false;
  }
  // The split leaves piece 0 before the cut and piece 1 after it, and the piece away from the
  // corner stays. On a line with parameters 0 to 100, a corner at 0 and a cut at 10 keep piece 1;
  // a corner at 100 and a cut at 90 keep piece 0. A single piece is kept as it is.
  const int keep = pieces.length() == 2 && !(atCorner > atPoint) ? 1 : 0;
  // The pieces belong to the caller, so the unwanted one is deleted. With more than two there is
  // no clear choice: all are deleted and the curve stays whole.
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    if (i != keep || pieces.length() > 2) {
      delete piece;
    }
  }
  if (pieces.length() > 2) {
    return false;
  }
  auto* kept = static_cast<KcDbEntity*>(pieces[keep]);
  // The properties are read from the original, so they are copied before Replace takes it over.
  kept->setColor(curve.color(), true);
  kept->setLinetype(curve.linetypeId(), true);
  kept->setLinetypeScale(curve.linetypeScale(), true);
  kept->setLayer(curve.layerId(), true);
  work.Replace(curve, kept);
  return true;
}

namespace KvChamferCommand {

// A new object for each run, so the settings are read from the profile again every time.
void Run() {
  CKvChamfer command;
  command.run();
}

}  // namespace KvChamferCommand
