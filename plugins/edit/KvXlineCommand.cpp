// The construction line command and its drawer.
#include "plugins/edit/KvXlineCommand.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvEditGeometry.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbXline.h"

#include "geometry/KcGeContext.h"

#include <memory>

using KvEditTexts::Text;

namespace {

// Builds one construction line from two rounds of prompting. AskSetting fills a Setting with the
// mode and whatever that mode needs; Run then asks for one last point, and LineFor turns the
// Setting and that point into an entity. The drawer calls the same LineFor for each cursor
// position, so the preview and the stored line follow the same rules. Prompts return UCS points,
// while LineFor works in world coordinates, so prompt values are converted before they reach it.
constexpr int kNormal = KvxDbgUiPrBase::kNormal;

enum Mode { kTwoPoints = 0, kHorizontal = 1, kVertical = 2, kAngle = 3, kBisector = 4 };

struct Setting {
  Mode mode = kTwoPoints;
  // first is filled for kTwoPoints alone, vertex and start for kBisector alone; in other modes
  // they keep their default values and LineFor does not read them.
  KcGePoint3d first, vertex, start;  // world coordinates
  double angle = 0.0;
};

//! The construction line for the through point q (world coordinates), or null.
KcDbXline* LineFor(const Setting& s, const KcGePoint3d& q) {
  KcGePoint3d base = q;
  KcGeVector3d direction = KcGeVector3d::kXAxis;
  switch (s.mode) {
    case kTwoPoints:
      // Coinciding points would leave a zero vector, which has no direction, so null is returned
      // and callers have to expect it.
      if (q.isEqualTo(s.first, KcGeContext::gTol)) {
        return nullptr;
      }
      base = s.first;
      direction = q - s.first;
      break;
    case kHorizontal:
      break;
    case kVertical:
      direction = KcGeVector3d::kYAxis;
      break;
    case kAngle:
      direction = KvEditGeometry::Turned(KcGeVector3d::kXAxis, s.angle);
      break;
    case kBisector: {
      const double a1 = KvEditGeometry::AngleOf(s.start - s.vertex);
      const double a2 = KvEditGeometry::AngleOf(q - s.vertex);
      // Half the raw difference is enough although angles wrap. For arms at 350 and 10 degrees it
      // gives 350 + (10 - 350) / 2 = 180, which is the same endless line as 0.
      direction = KvEditGeometry::Turned(KcGeVector3d::kXAxis, a1 + (a2 - a1) / 2.0);
      base = s.vertex;
      break;
    }
  }
  // The new line belongs to the caller until a database takes it over.
  auto* line = new KcDbXline;
  line->setBasePoint(base);
  line->setUnitDir(direction);
  return line;
}

class CCTarvoXlineDragDraw : public CTarvoCursorDragDraw {
 public:
  explicit CCTarvoXlineDragDraw(const Setting& setting) : m_setting(setting) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    std::unique_ptr<KcDbXline> line(LineFor(m_setting, point));
    // The preview line is never added to a database, so the unique_ptr frees it after each draw.
    if (line && worldDraw != nullptr) {
      line->worldDraw(worldDraw);
    }
  }

 private:
  Setting m_setting;
};

//! The first prompt and what its keywords ask for; false when the command ends.
bool AskSetting(Setting& s, KcGePoint3d& vertexUcs) {
  KvxDbgUiPrPoint first(Text("NO1_XLINE_SURE", u"指定点或 [水平(H)/垂直(V)/角度(A)/二等分(B)]").GetString(),
                        u"H V A B");
  const KvxDbgUiPrBase::Status status = first.go();
  if (status == kNormal) {
    s.mode = kTwoPoints;
    s.first = KvxDbgUtils::ucsToWcs(first.value());
    return true;
  }
  if (status != KvxDbgUiPrBase::kKeyword) {
    return false;
  }
  if (first.isKeyWordPicked(u"H")) {
    s.mode = kHorizontal;
    return true;
  }
  if (first.isKeyWordPicked(u"V")) {
    s.mode = kVertical;
    return true;
  }
  if (first.isKeyWordPicked(u"A")) {
    KvxDbgUiPrAngle angle(u"输入构造线的角度", nullptr, 0);
    if (angle.go() != kNormal) {
      return false;
    }
    s.mode = kAngle;
    s.angle = angle.value();
    return true;
  }
  if (!first.isKeyWordPicked(u"B")) {
    return false;
  }
  KvxDbgUiPrPoint vertex(Text("NO1_XLINE_SURE_23_1", u"指定角的顶点").GetString(), nullptr);
  if (vertex.go() != kNormal) {
    return false;
  }
  KvxDbgUiPrPoint start(Text("NO1_XLINE_SURE_23_2", u"指定角的起点").GetString(), nullptr, vertex.value());
  if (start.go() != kNormal) {
    return false;
  }
  s.mode = kBisector;
  // The vertex is kept in both systems: the UCS copy serves as base point of the last prompt, the
  // world copy goes into the geometry.
  vertexUcs = vertex.value();
  s.vertex = KvxDbgUtils::ucsToWcs(vertex.value());
  s.start = KvxDbgUtils::ucsToWcs(start.value());
  return true;
}

}  // namespace

namespace KvXlineCommand {

void Run() {
  Setting setting;
  KcGePoint3d vertexUcs;
  if (!AskSetting(setting, vertexUcs)) {
    return;
  }
  // The drawer copies the Setting, so it has to be made after AskSetting has filled it.
  CCTarvoXlineDragDraw drawer(setting);
  KvxDbgUiPrPoint through(Text("NO1_XLINE_SURE2", u"指定通过点").GetString(), nullptr);
  if (setting.mode == kBisector) {
    through.setMessage(Text("NO1_XLINE_SURE_23_3", u"指定角的端点").GetString());
    through.setBasePt(vertexUcs);
    through.setUseBasePt(true);
  }
  through.setDynamicInputType(2);
  through.setUserDraw(&drawer);
  if (through.go() != kNormal) {
    return;
  }
  KcDbXline* line = LineFor(setting, KvxDbgUtils::ucsToWcs(through.value()));
  // On a non-zero result the database has not taken the line, so it is deleted here. A null line
  // ends the command with nothing added.
  if (line != nullptr && KvxDbgUtils::addToCurrentSpaceAndClose(line) != 0) {
    delete line;
  }
}

}  // namespace KvXlineCommand
