// Scripted kit entities (see KitScriptedEntity.h).
#include "KitScriptedEntity.h"

#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"

#include <string>

// Stores one drawing step at the end of the script and returns the script, so calls can be
// chained. Nothing is drawn at this point: the builders below only wrap their arguments in a
// closure, and `run` later plays the closures in the order they were added. A bad argument
// therefore shows up while drawing, not while the script is being written.
KitGiScript& KitGiScript::add(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

// Lets a test put its own callable between the ready-made steps, for drawing calls that have no
// builder here.
KitGiScript& KitGiScript::call(Step step) { return add(std::move(step)); }

// Plays the steps without changing the script, so the same script can be drawn several times. An
// exception from a step leaves at once and the remaining steps don't run.
void KitGiScript::run(OdGiWorldDraw& worldDraw) const {
  for (const Step& step : m_steps) {
    // Asked before each step, the first included. If the abort is raised during step 2 of 5, step
    // 2 finishes and steps 3 to 5 are skipped, including a pop that would have matched an earlier
    // push.
    if (worldDraw.regenAbort()) {
      return;
    }
    step(worldDraw);
  }
}

KitGiScript& KitGiScript::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) {
  // The [=] capture copies the values behind the reference parameters, so temporaries passed by
  // the caller may be gone by the time the step runs. The other builders rely on copies in the
  // same way.
  return add([=](OdGiWorldDraw& wd) { wd.geometry().circle(center, radius, normal); });
}

KitGiScript& KitGiScript::circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().circle(p1, p2, p3); });
}

KitGiScript& KitGiScript::arc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d& startVector, double sweepAngle, OdGiArcType type) {
  return add(
      [=](OdGiWorldDraw& wd) { wd.geometry().circularArc(center, radius, normal, startVector, sweepAngle, type); });
}

KitGiScript& KitGiScript::arc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                              OdGiArcType type) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().circularArc(start, point, end, type); });
}

KitGiScript& KitGiScript::polyline(std::vector<OdGePoint3d> points, OdGsMarker marker) {
  // The closure owns the points, so the pointer from data() stays valid for the whole call and for
  // later runs. The null argument means that no normal is passed.
  return add([points = std::move(points), marker](OdGiWorldDraw& wd) {
    wd.geometry().polyline(static_cast<OdInt32>(points.size()), points.data(), nullptr, marker);
  });
}

KitGiScript& KitGiScript::polygon(std::vector<OdGePoint3d> points) {
  return add([points = std::move(points)](OdGiWorldDraw& wd) {
    wd.geometry().polygon(static_cast<OdInt32>(points.size()), points.data());
  });
}

KitGiScript& KitGiScript::pline(KitGiPolyline polyline, OdUInt32 fromIndex, OdUInt32 numSegs) {
  return add([polyline = std::move(polyline), fromIndex, numSegs](OdGiWorldDraw& wd) {
    wd.geometry().pline(polyline, fromIndex, numSegs);
  });
}

KitGiScript& KitGiScript::shell(std::vector<OdGePoint3d> vertices, std::vector<OdInt32> faceList,
                                std::vector<OdUInt16> faceColors, std::vector<OdUInt8> edgeVisibility) {
  return add([vertices = std::move(vertices), faceList = std::move(faceList), faceColors = std::move(faceColors),
              edgeVisibility = std::move(edgeVisibility)](OdGiWorldDraw& wd) {
    OdGiFaceData faceData;
    OdGiEdgeData edgeData;
    // Colours and visibility reach the kit as bare pointers without a length, so the arrays must
    // suit the faces and edges that `faceList` describes. An empty array means "not given": its
    // data block is then passed as null further down.
    if (!faceColors.empty()) {
      faceData.setColors(faceColors.data());
    }
    if (!edgeVisibility.empty()) {
      edgeData.setVisibility(edgeVisibility.data());
    }
    // The count passed for the faces is the number of entries in `faceList`, not the number of
    // faces.
    wd.geometry().shell(static_cast<OdInt32>(vertices.size()), vertices.data(), static_cast<OdInt32>(faceList.size()),
                        faceList.data(), edgeVisibility.empty() ? nullptr : &edgeData,
                        faceColors.empty() ? nullptr : &faceData);
  });
}

KitGiScript& KitGiScript::mesh(OdInt32 rows, OdInt32 columns, std::vector<OdGePoint3d> vertices) {
  return add([rows, columns, vertices = std::move(vertices)](OdGiWorldDraw& wd) {
    // A script that names more rows and columns than it has vertices is the test's mistake: refuse it.
    if (rows < 0 || columns < 0 ||
        static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > vertices.size()) {
      throw OdError(eInvalidInput);
    }
    wd.geometry().mesh(rows, columns, vertices.data());
  });
}

KitGiScript& KitGiScript::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                               double height, double width, double oblique, const OdString& msg) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().text(position, normal, direction, height, width, oblique, msg); });
}

KitGiScript& KitGiScript::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                               const OdString& msg, const OdGiTextStyle& style, bool raw, OdInt32 length) {
  // Copies the text into a string that the closure keeps, since the drawing call takes a bare
  // character pointer. `length` is handed on as given and isn't derived from this copy.
  std::u16string characters(msg.c_str(), static_cast<std::size_t>(msg.getLength()));
  return add([=](OdGiWorldDraw& wd) {
    wd.geometry().text(position, normal, direction, characters.c_str(), length, raw, &style);
  });
}

KitGiScript& KitGiScript::nurbs(const OdGeNurbCurve3d& curve) {
  return add([curve](OdGiWorldDraw& wd) { wd.geometry().nurbs(curve); });
}

KitGiScript& KitGiScript::ellipArc(const OdGeEllipArc3d& arc, OdGiArcType type) {
  return add([arc, type](OdGiWorldDraw& wd) { wd.geometry().ellipArc(arc, nullptr, type); });
}

KitGiScript& KitGiScript::worldLine(const OdGePoint3d& from, const OdGePoint3d& to) {
  return add([=](OdGiWorldDraw& wd) {
    // The call takes an array of two points, so the pair is put together inside the step and lives
    // just for the call.
    const OdGePoint3d points[2] = {from, to};
    wd.geometry().worldLine(points);
  });
}

KitGiScript& KitGiScript::polypoint(std::vector<OdGePoint3d> points) {
  return add([points = std::move(points)](OdGiWorldDraw& wd) {
    wd.geometry().polypoint(static_cast<OdInt32>(points.size()), points.data());
  });
}

KitGiScript& KitGiScript::rowOfDots(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().rowOfDots(count, start, step); });
}

KitGiScript& KitGiScript::image(OdUInt32 width, OdUInt32 height, const OdGePoint3d& origin, const OdGeVector3d& uVec,
                                const OdGeVector3d& vVec) {
  return add([=](OdGiWorldDraw& wd) {
    // Makes an opaque mid-grey picture, for example 8 pixels for 4 by 2. The width is widened
    // before multiplying, so the product isn't computed in 32 bits. `img` only points at the
    // buffer, which is freed when the step ends.
    std::vector<OdGiPixelBGRA32> pixels(static_cast<std::size_t>(width) * height, OdGiPixelBGRA32{128, 128, 128, 255});
    OdGiImageBGRA32 img;
    img.width = width;
    img.height = height;
    img.pixels = pixels.data();
    wd.geometry().image(img, origin, uVec, vVec);
  });
}

KitGiScript& KitGiScript::xline(const OdGePoint3d& first, const OdGePoint3d& second) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().xline(first, second); });
}

KitGiScript& KitGiScript::ray(const OdGePoint3d& base, const OdGePoint3d& through) {
  return add([=](OdGiWorldDraw& wd) { wd.geometry().ray(base, through); });
}

KitGiScript& KitGiScript::draw(OdGiDrawablePtr drawable) {
  // The closure keeps a smart pointer, so the drawable lives at least as long as the script that
  // draws it.
  return add([drawable](OdGiWorldDraw& wd) { wd.geometry().draw(drawable.get()); });
}

KitGiScript& KitGiScript::pushClip(OdGiClipBoundary boundary) {
  return add([boundary](OdGiWorldDraw& wd) {
    // The captured boundary is const inside the closure, while the call gets the address of a
    // modifiable object. The local copy provides one, and every run starts from the same boundary.
    OdGiClipBoundary copy = boundary;
    wd.geometry().pushClipBoundary(&copy);
  });
}

KitGiScript& KitGiScript::popClip() {
  return add([](OdGiWorldDraw& wd) { wd.geometry().popClipBoundary(); });
}

KitGiScript& KitGiScript::extents(const OdGePoint3d& min, const OdGePoint3d& max) {
  return add([=](OdGiWorldDraw& wd) {
    const OdGePoint3d points[2] = {min, max};
    wd.geometry().setExtents(points);
  });
}

KitGiScript& KitGiScript::push(const OdGeMatrix3d& transform) {
  // Push and pop are separate steps and nothing here pairs them, so the script has to add one
  // `pop` for each `push`.
  return add([transform](OdGiWorldDraw& wd) { wd.geometry().pushModelTransform(transform); });
}

KitGiScript& KitGiScript::push(const OdGeVector3d& normal) {
  return add([normal](OdGiWorldDraw& wd) { wd.geometry().pushModelTransform(normal); });
}

KitGiScript& KitGiScript::pop() {
  return add([](OdGiWorldDraw& wd) { wd.geometry().popModelTransform(); });
}

KitGiScript& KitGiScript::color(OdUInt16 index) {
  // This and the following setters act on the traits instead of the geometry, so their place in
  // the script matters: add the colour before the shape that should have it.
  return add([index](OdGiWorldDraw& wd) { wd.subEntityTraits().setColor(index); });
}

KitGiScript& KitGiScript::trueColor(const OdCmEntityColor& color) {
  return add([color](OdGiWorldDraw& wd) { wd.subEntityTraits().setTrueColor(color); });
}

KitGiScript& KitGiScript::layer(OdDbObjectId layerId) {
  return add([layerId](OdGiWorldDraw& wd) { wd.subEntityTraits().setLayer(layerId); });
}

KitGiScript& KitGiScript::linetype(OdDbObjectId linetypeId) {
  return add([linetypeId](OdGiWorldDraw& wd) { wd.subEntityTraits().setLineType(linetypeId); });
}

KitGiScript& KitGiScript::linetypeScale(double scale) {
  return add([scale](OdGiWorldDraw& wd) { wd.subEntityTraits().setLineTypeScale(scale); });
}

KitGiScript& KitGiScript::lineWeight(OdDb::LineWeight weight) {
  return add([weight](OdGiWorldDraw& wd) { wd.subEntityTraits().setLineWeight(weight); });
}

KitGiScript& KitGiScript::marker(OdGsMarker marker) {
  return add([marker](OdGiWorldDraw& wd) { wd.subEntityTraits().setSelectionMarker(marker); });
}

KitGiScript& KitGiScript::fill(OdGiFillType fillType) {
  return add([fillType](OdGiWorldDraw& wd) { wd.subEntityTraits().setFillType(fillType); });
}

KitGiScript& KitGiScript::thickness(double thickness) {
  return add([thickness](OdGiWorldDraw& wd) { wd.subEntityTraits().setThickness(thickness); });
}

KitGiScript& KitGiScript::transparency(const OdCmTransparency& transparency) {
  return add([transparency](OdGiWorldDraw& wd) { wd.subEntityTraits().setTransparency(transparency); });
}

bool kitScriptedWorldDraw(const KitScriptedBehaviour& script, OdGiWorldDraw* worldDraw) {
  // Counted before anything can throw, so `drawCalls` includes calls that end at the fault point
  // or with a null `worldDraw`.
  ++script.drawCalls;
  KIT_FAULT_POINT("OdDbEntity::worldDraw");
  if (worldDraw == nullptr) {
    throw OdError(eNullObjectPointer);
  }
  script.draw.run(*worldDraw);
  // The scripted result is returned even when `run` stopped early on an abort.
  return script.drawResult;
}

OdResult kitScriptedExplode(const KitScriptedBehaviour& script, OdRxObjectPtrArray& parts) {
  ++script.explodeCalls;
  KIT_FAULT_POINT("OdDbEntity::explode");
  // A scripted throw comes before the factories run, so no parts are made and `parts` stays as it
  // was.
  if (script.explodeThrows != eOk) {
    throw OdError(script.explodeThrows);
  }
  // Parts are made first and appended together, so a factory that throws leaves `parts` unchanged.
  std::vector<OdDbEntityPtr> made;
  for (const auto& factory : script.explodeParts) {
    // A factory may answer null to contribute nothing: with three factories of which the second
    // gives null, two parts are appended, in factory order.
    if (OdDbEntityPtr part = factory()) {
      made.push_back(part);
    }
  }
  for (const OdDbEntityPtr& part : made) {
    parts.append(OdRxObjectPtr(part));
  }
  // Independent of the parts: with an error code scripted here, the caller still finds the new
  // parts appended.
  return script.explodeResult;
}

KIT_RX_DEFINE_MEMBERS_EX(OdDbTestScriptedEntity, OdDbEntity, &odrxPseudoConstructor<OdDbTestScriptedEntity>, 0, 0, 0,
                         OdString(u"KV_SCRIPTED_ENTITY"), OdString(u"KvKitTest"))
OdSmartPtr<OdDbTestScriptedEntity> OdDbTestScriptedEntity::createObject() {
  return OdSmartPtr<OdDbTestScriptedEntity>(new OdDbTestScriptedEntity);
}
OdDbTestScriptedEntity::OdDbTestScriptedEntity() = default;
OdDbTestScriptedEntity::~OdDbTestScriptedEntity() = default;

// Ties the registration of the entity class to the life of this object, so the class is also
// unregistered when a test leaves its scope by an exception.
KitScriptedClasses::KitScriptedClasses() { OdDbTestScriptedEntity::rxInit(); }
KitScriptedClasses::~KitScriptedClasses() { OdDbTestScriptedEntity::rxUninit(); }
