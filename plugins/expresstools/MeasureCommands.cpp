// MeasureCommands: the definitions of what MeasureCommands.h declares (described there).
#include "plugins/expresstools/MeasureCommands.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "geometry/KcGePoint2d.h"

#include <memory>

namespace ExpressTools {
namespace {

constexpr KcEdJig::DynamicInputType kCoordinates = 2;
constexpr XCHAR kNoRegion[] = u"未找有效边界 \n 边界不闭合，或者边界对象不可访问.";

// The format must consume exactly one double. Callers get it from FormatText with a default that
// has a single "lf" conversion, which guarantees that.
CString Formatted(const CString& format, double value) {
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

void Tell(const CString& text) { Tarvo::KvMessageBox(text, 0, nullptr); }

//! The closed polygon's area and perimeter as the command shows them.
CString PolygonText(const std::vector<KcGePoint3d>& points) {
  // The polyline is a local calculator that is never added to a drawing. Only x and y are taken
  // over, so points at different heights are measured as projected onto the XY plane.
  KcDbPolyline polygon;
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.addVertexAt(static_cast<unsigned>(i), KcGePoint2d(points[i].x, points[i].y), 0.0, -1.0, -1.0);
  }
  // Closing comes before measuring so that the edge from the last point to the first counts in the
  // perimeter. A square of side 10 gives area 100 and perimeter 40, shown by the default texts as
  // 100.00 and 40.00.
  polygon.setClosed(true);
  double area = 0.0, end = 0.0, perimeter = 0.0;
  polygon.getArea(area);
  polygon.getEndParam(end);
  polygon.getDistAtParam(end, perimeter);
  CString text;
  text.Format(u"%s,%s", Formatted(FormatText("IDNO1_", u"面积:%.2lf"), area).GetString(),
              Formatted(FormatText("IDNO1_", u"周长:%.2lf"), perimeter).GetString());
  return text;
}

// The preview's point list is also the measured polygon: each accepted point is appended to it, so
// the next prompt draws the boundary so far. The preview must outlive the prompts, which hold its
// address.
void MeasurePolygon(const KcGePoint3d& first) {
  KvCaleAreaWorldDraw preview;
  preview.points.push_back(first);
  for (;;) {
    KvxDbgUiPrPoint next(ML::GetLanguageString("IDNO1_", u"点取下一个点", nullptr), nullptr);
    next.setUserDraw(&preview);
    next.setAllowNone(true);  // Enter closes the polygon
    if (next.go() != KvxDbgUiPrBase::kNormal) {
      break;
    }
    preview.points.push_back(next.value());
  }
  // One or two points enclose nothing, so the command ends without a message.
  if (preview.points.size() <= 2) {
    return;
  }
  const CString text = PolygonText(preview.points);
  // The finished text goes through "%s" so that a percent sign in a language text is not read as a
  // conversion.
  Kv::kcutPrintf(u"%s", text.GetString());
  Tell(text);
}

//! The hatch around an inside point the user picks, asking again while there is none; null when the
//! user gives no point.
KcDbHatch* RegionHatch() {
  for (;;) {
    KvxDbgUiPrPoint inside(ML::GetLanguageString("ID_ARX_AREA_GETPOINT", u"拾取闭合区域内部点", nullptr), nullptr);
    inside.setDynamicInputType(kCoordinates);
    if (inside.go() != KvxDbgUiPrBase::kNormal) {
      return nullptr;
    }
    if (KcDbHatch* hatch = Tarvo::BuilderHatchFromPoint(inside.value(), 0, nullptr, nullptr, nullptr, -1.0)) {
      return hatch;
    }
    Tell(kNoRegion);
  }
}

// The hatch is measured while still owned here, then put in the current space to show the region
// until the closing prompt is answered, and finally erased by id.
void MeasureRegion() {
  const KvxDbgTmpDisableSnap noSnap;
  std::unique_ptr<KcDbHatch> hatch(RegionHatch());
  KcDbExtents extents;
  // The extents serve only as a check that the hatch has usable geometry; their values are not
  // read.
  if (hatch == nullptr || hatch->getGeomExtents(extents) != Kcad::eOk) {
    return;
  }
  double area = 0.0, perimeter = 0.0;
  hatch->clacAreaAndGirth(area, perimeter);
  // A nonzero answer means the hatch was not added, so the unique_ptr still owns and deletes it.
  if (KvxDbgUtils::addToCurrentSpace(hatch.get()) != 0) {
    return;
  }
  const KcDbObjectId id = hatch->objectId();
  // From here the drawing owns the hatch, so the pointer is released rather than deleted. The id
  // had to be read before the close, as it is the only way back to the hatch.
  hatch.release()->close();
  CString text;
  text.Format(FormatText("ID_ARX_AREA_PINRT", u"\n 计算的面积为:%lf,周长为:%lf").GetString(), area, perimeter);
  Kv::kcutPrintf(u"%s", text.GetString());
  Tell(text);
  KvxDbgUiPrPoint exit(ML::GetLanguageString("ID_ARX_EXIT", u"\n 点击退出", nullptr), nullptr);
  exit.setDynamicInputType(kCoordinates);
  // The answer is ignored: a point, Enter or a cancel all lead on to the erasing.
  exit.go();
  KcDbObjectPointer<KcDbHatch> shown(id, KcDb::kForWrite);
  if (shown.openStatus() == Kcad::eOk) {
    shown->erase(true);
  }
}

}  // namespace

void KvCaleAreaWorldDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  // A copy takes the cursor point, so moving the cursor never adds to the picked points.
  std::vector<KcGePoint3d> shown = points;
  shown.push_back(point);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    worldDraw->geometry().line(shown[i - 1], shown[i]);
  }
  if (shown.size() > 2) {
    worldDraw->geometry().line(shown.front(), shown.back());
  }
}

// Reduces each conversion to what decides the argument it reads: length modifiers and the type
// letter. Flags, width and precision are dropped, so "%.2lf" and "%lf" both give "lf".
std::vector<CString> FormatConversions(const CString& format) {
  std::vector<CString> conversions;
  const int n = format.GetLength();
  for (int i = 0; i < n; ++i) {
    if (format[i] != u'%') {
      continue;
    }
    if (i + 1 < n && format[i + 1] == u'%') {
      ++i;
      continue;
    }
    CString kind;
    for (++i; i < n; ++i) {
      const XCHAR c = format[i];
      if (c == u'*') {
        // A star reads an argument of its own, ahead of the converted value, so it gets its own
        // entry.
        conversions.push_back(u"*");
      } else if (CString(u"hlLqjzt").Find(c) >= 0) {
        kind += c;
      } else if (CString(u"-+ #0123456789.").Find(c) < 0) {
        kind += c;
        break;
      }
    }
    // A format that ends inside a conversion still adds an entry, empty for a lone "%", so it does
    // not match a complete one.
    conversions.push_back(kind);
  }
  return conversions;
}

CString FormatText(const char* key, PCXSTR defaultText) {
  const CString text = ML::GetLanguageString(key, defaultText, nullptr);
  // Order and number must match too: for the default "%lf", a text with "%d" or with two "%lf" is
  // turned down, while "%.3lf" is accepted.
  return FormatConversions(text) == FormatConversions(defaultText) ? text : CString(defaultText);
}

void MeasureDistanceCommand() {
  double first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, ML::GetLanguageString("ID_ARX_point1", u"\n 点取第一个点：", nullptr), first) !=
      KvRb::kRtNorm) {
    return;
  }
  // The first pick is passed as the base point of the second, still in user coordinates; both are
  // converted to world coordinates only afterwards.
  if (Kv::kcedGetPoint(first, ML::GetLanguageString("ID_ARX_point2", u"\n 点取第二个点：", nullptr), second) !=
      KvRb::kRtNorm) {
    return;
  }
  const KcGePoint3d a = KvxDbgUtils::ucsToWcs(KcGePoint3d(first[0], first[1], first[2]));
  const KcGePoint3d b = KvxDbgUtils::ucsToWcs(KcGePoint3d(second[0], second[1], second[2]));
  Tell(Formatted(FormatText("ID_ARX_distance", u"两点距离为:%lf"), a.distanceTo(b)));
}

void CaleAreaCommand() {
  KvxDbgUiPrPoint first(ML::GetLanguageString("IDNO1_", u"点取计算边界点或 [自动搜索边界(D)]", nullptr), u"D");
  const KvxDbgUiPrBase::Status status = first.go();
  // Any status other than the keyword or a point ends the command with nothing measured.
  if (status == KvxDbgUiPrBase::kKeyword && first.isKeyWordPicked(u"D")) {
    MeasureRegion();
  } else if (status == KvxDbgUiPrBase::kNormal) {
    MeasurePolygon(first.value());
  }
}

}  // namespace ExpressTools
