// Scripted kit entities for tests: an entity whose worldDraw plays a script of graphics calls, whose
// explode returns scripted parts or throws a scripted error and whose extents are scripted.
// OdDbTestScripted<Base> keeps the run-time class of Base (a scripted leader is an OdDbLeader to every
// caller); OdDbTestScriptedEntity is a class of its own below OdDbEntity, registered by
// KitScriptedClasses.
#pragma once

#include "KitWorldDrawRecorder.h"

#include "kit/OdDbEntity.h"
#include "kit/OdGiWorldDraw.h"
#include "kit/OdRxClass.h"

#include <functional>
#include <optional>
#include <vector>

//! A list of graphics calls; each step makes one call with its own copies of the arguments.
class KitGiScript {
 public:
  using Step = std::function<void(OdGiWorldDraw&)>;

  // Primitives.
  KitGiScript& circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal = OdGeVector3d::kZAxis);
  KitGiScript& circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  KitGiScript& arc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType type = kOdGiArcSimple);
  KitGiScript& arc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType type = kOdGiArcSimple);
  KitGiScript& polyline(std::vector<OdGePoint3d> points, OdGsMarker marker = -1);
  KitGiScript& polygon(std::vector<OdGePoint3d> points);
  KitGiScript& pline(KitGiPolyline polyline, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0);
  //! faceList as the shell primitive reads it; faceColors (one per face) and edgeVisibility (one per
  //! edge) are passed as face and edge data when not empty.
  KitGiScript& shell(std::vector<OdGePoint3d> vertices, std::vector<OdInt32> faceList,
                     std::vector<OdUInt16> faceColors = {}, std::vector<OdUInt8> edgeVisibility = {});
  KitGiScript& mesh(OdInt32 rows, OdInt32 columns, std::vector<OdGePoint3d> vertices);
  KitGiScript& text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    double height, double width, double oblique, const OdString& msg);
  //! The styled text primitive; length −1 passes the characters zero-terminated.
  KitGiScript& text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    const OdString& msg, const OdGiTextStyle& style, bool raw = false, OdInt32 length = -1);
  KitGiScript& nurbs(const OdGeNurbCurve3d& curve);
  KitGiScript& ellipArc(const OdGeEllipArc3d& arc, OdGiArcType type = kOdGiArcSimple);
  KitGiScript& worldLine(const OdGePoint3d& from, const OdGePoint3d& to);
  KitGiScript& polypoint(std::vector<OdGePoint3d> points);
  KitGiScript& rowOfDots(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step);
  //! A width × height image of grey pixels.
  KitGiScript& image(OdUInt32 width, OdUInt32 height, const OdGePoint3d& origin, const OdGeVector3d& uVec,
                     const OdGeVector3d& vVec);
  KitGiScript& xline(const OdGePoint3d& first, const OdGePoint3d& second);
  KitGiScript& ray(const OdGePoint3d& base, const OdGePoint3d& through);
  KitGiScript& draw(OdGiDrawablePtr drawable);
  KitGiScript& pushClip(OdGiClipBoundary boundary);
  KitGiScript& popClip();
  KitGiScript& extents(const OdGePoint3d& min, const OdGePoint3d& max);
  KitGiScript& push(const OdGeMatrix3d& transform);
  KitGiScript& push(const OdGeVector3d& normal);
  KitGiScript& pop();

  // Traits.
  KitGiScript& color(OdUInt16 index);
  KitGiScript& trueColor(const OdCmEntityColor& color);
  KitGiScript& layer(OdDbObjectId layerId);
  KitGiScript& linetype(OdDbObjectId linetypeId);
  KitGiScript& linetypeScale(double scale);
  KitGiScript& lineWeight(OdDb::LineWeight weight);
  KitGiScript& marker(OdGsMarker marker);
  KitGiScript& fill(OdGiFillType fillType);
  KitGiScript& thickness(double thickness);
  KitGiScript& transparency(const OdCmTransparency& transparency);

  //! Any other call.
  KitGiScript& call(Step step);

  //! Plays the steps in order; stops early when the world draw asks to abort.
  void run(OdGiWorldDraw& worldDraw) const;
  std::size_t size() const noexcept { return m_steps.size(); }

 private:
  KitGiScript& add(Step step);
  std::vector<Step> m_steps;
};

//! What a scripted entity does.
struct KitScriptedBehaviour {
  //! worldDraw plays this and answers drawResult.
  KitGiScript draw;
  bool drawResult = true;
  //! explode: throws OdError(explodeThrows) when that is not eOk; else appends one part per factory
  //! (a factory answering null appends nothing) and answers explodeResult.
  std::vector<std::function<OdDbEntityPtr()>> explodeParts;
  OdResult explodeThrows = eOk;
  OdResult explodeResult = eOk;
  //! getGeomExtents: these extents when set; else extentsResult when it is not eOk; else the base class.
  std::optional<OdGeExtents3d> extents;
  OdResult extentsResult = eOk;
  //! How often worldDraw and explode ran (fault-point refusals included).
  mutable int drawCalls = 0;
  mutable int explodeCalls = 0;
};

//! The scripted operations shared by every scripted class.
bool kitScriptedWorldDraw(const KitScriptedBehaviour& script, OdGiWorldDraw* worldDraw);
OdResult kitScriptedExplode(const KitScriptedBehaviour& script, OdRxObjectPtrArray& parts);

template <class Base>
class OdDbTestScripted : public Base {
 public:
  static OdSmartPtr<OdDbTestScripted> createObject() { return OdSmartPtr<OdDbTestScripted>(new OdDbTestScripted); }

  KitScriptedBehaviour& script() noexcept { return m_script; }
  const KitScriptedBehaviour& script() const noexcept { return m_script; }

  bool worldDraw(OdGiWorldDraw* worldDraw) const override { return kitScriptedWorldDraw(m_script, worldDraw); }
  OdResult explode(OdRxObjectPtrArray& parts) const override { return kitScriptedExplode(m_script, parts); }
  OdResult getGeomExtents(OdGeExtents3d& extents) const override {
    if (m_script.extents) {
      extents = *m_script.extents;
      return eOk;
    }
    return m_script.extentsResult != eOk ? m_script.extentsResult : Base::getGeomExtents(extents);
  }

 protected:
  OdDbTestScripted() = default;

 private:
  KitScriptedBehaviour m_script;
};

//! A scripted entity of its own class "OdDbTestScriptedEntity" (DXF name "KV_SCRIPTED_ENTITY"),
//! derived from OdDbEntity; no converter knows it.
class OdDbTestScriptedEntity : public OdDbTestScripted<OdDbEntity> {
  KIT_RX_DECLARE_MEMBERS(OdDbTestScriptedEntity)
  KIT_RX_DECLARE_CREATE(OdDbTestScriptedEntity)

 public:
  ~OdDbTestScriptedEntity() override;

 protected:
  OdDbTestScriptedEntity();
};
using OdDbTestScriptedEntityPtr = OdSmartPtr<OdDbTestScriptedEntity>;

//! Registers OdDbTestScriptedEntity for its lifetime (inside odrxInitialize … odrxUninitialize).
class KitScriptedClasses {
 public:
  KitScriptedClasses();
  ~KitScriptedClasses();
  KitScriptedClasses(const KitScriptedClasses&) = delete;
  KitScriptedClasses& operator=(const KitScriptedClasses&) = delete;
};
