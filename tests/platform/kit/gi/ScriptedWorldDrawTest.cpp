// The recording world draw and the scripted entities: every kind of call reaches the recorder as its
// line, model transforms compose as matrices, a scripted explode gives its parts or throws its error,
// and the kit's own entities answer worldDraw as they are meant to.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/testing/KitFaults.h"
#include "kit/testing/KitScriptedEntity.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class ScriptedWorldDrawTest : public KitDbTest {
 protected:
  OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdDbSymbolTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    return table->add(layer);
  }
  OdDbObjectId append(const OdDbEntityPtr& entity) {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity.get());
  }
};

// One script with every family of call; each line is written out by hand from the call's arguments.
TEST_F(ScriptedWorldDrawTest, ScriptReachesTheRecorderLineByLine) {
  const OdDbObjectId walls = addLayer(u"Walls");
  OdGiTextStyle style;
  style.setTextSize(2.5);
  style.setXScale(0.8);
  style.setFileName(u"romans.shx");
  style.setBigFontFileName(u"gbcbig.shx");
  style.setFlags(OdGiTextStyle::kShapeFont | OdGiTextStyle::kBackwards);
  OdGiClipBoundary clip;
  clip.points.append(OdGePoint2d(0, 0));
  clip.points.append(OdGePoint2d(4, 0));
  clip.points.append(OdGePoint2d(4, 3));

  auto scripted = OdDbTestScripted<OdDbLeader>::createObject();
  scripted->script()
      .draw.color(3)
      .layer(walls)
      .linetypeScale(2)
      .trueColor(OdCmEntityColor(10, 20, 30))
      .circle(OdGePoint3d(0, 0, 0), 5)
      .arc(OdGePoint3d(1, 1, 0), 2, OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), std::numbers::pi / 2, kOdGiArcChord)
      .push(OdGeMatrix3d().setToTranslation(OdGeVector3d(5, 0, 0)))
      .polyline({OdGePoint3d(0, 0, 10), OdGePoint3d(1, 2, 10)}, 7)
      .push(OdGeVector3d(0, 0, -1))
      .pline(KitGiPolyline({{OdGePoint2d(0, 0), 1.0, 0, 0}, {OdGePoint2d(2, 0), 0, 0, 0}}, true, 0.5))
      .text(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"A\u00b0B", style)
      .pop()
      .pop()
      .shell({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
             {3, 0, 1, 2, 0, 3, 0, 2, 3}, {1, 2, 3})
      .image(2, 3, OdGePoint3d(0, 0, 0), OdGeVector3d(0.5, 0, 0), OdGeVector3d(0, 0.5, 0))
      .pushClip(clip)
      .popClip()
      .rowOfDots(3, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0))
      .xline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0))
      .extents(OdGePoint3d(-5, -5, 0), OdGePoint3d(5, 5, 0));
  scripted->script().drawResult = false;

  RecordingWorldDraw wd(db.get());
  EXPECT_FALSE(scripted->worldDraw(&wd));
  const std::vector<std::string> expected = {
      "trait color 3",
      "trait layer Walls",
      "trait ltscale 2",
      "trait truecolor rgb(10,20,30)",
      "circle c=(0,0,0) r=5 n=(0,0,1)",
      "arc c=(1,1,0) r=2 n=(0,0,1) start=(0,1,0) sweep=1.570796327 type=2",
      "push m=[1 0 0 5; 0 1 0 0; 0 0 1 0]",
      "polyline (0,0,10) (1,2,10) marker=7",
      "push n=(0,0,-1)",
      "pline from=0 segs=0 closed=1 const=0.5 n=(0,0,1) elev=0 thick=0 | (0,0) b=1 w=0/0 seg=1 | (2,0) b=0 w=0/0 seg=0",
      "text pos=(1,2,0) n=(0,0,1) dir=(1,0,0) raw=0 \"A\xC2\xB0"
      "B\" style(size=2.5 xscale=0.8 oblique=0 "
      "font=\"romans.shx\" bigfont=\"gbcbig.shx\" ttf=\"\" bold=0 italic=0 flags=0xA0)",
      "pop",
      "pop",
      "shell (0,0,0) (1,0,0) (1,1,0) (0,1,0) faces=[3:0 1 2] [0:] [3:0 2 3] face colors=1,2,3",
      "image w=2 h=3 origin=(0,0,0) u=(0.5,0,0) v=(0,0.5,0)",
      "pushClip n=(0,0,1) p=(0,0,0) pts=(0,0) (4,0) (4,3)",
      "popClip",
      "rowOfDots n=3 start=(0,0,0) step=(1,0,0)",
      "xline (0,0,0) (1,1,0)",
      "extents (-5,-5,0) (5,5,0)",
  };
  EXPECT_EQ(wd.lines(), expected) << wd.text();
  EXPECT_EQ(wd.transformDepth(), 0u);
  // The traits answer what was set last.
  const OdGiSubEntityTraits& traits = wd.subEntityTraits();
  EXPECT_EQ(traits.layerId(), walls);
  EXPECT_EQ(traits.trueColor(), OdCmEntityColor(10, 20, 30));
  EXPECT_EQ(traits.lineTypeScale(), 2.0);
  EXPECT_EQ(scripted->isA(), OdDbLeader::desc());  // a scripted leader is a leader to every caller
}

// Pushed transforms compose (the last pushed acts first); the OCS push is the arbitrary-axis frame.
// Checked on points against a hand computation: for the normal (0,0,-1) the frame is Ax = (-1,0,0),
// Ay = (0,1,0), so model (1,2,3) → (-1,2,-3), then the translation (5,0,0) → (4,2,-3).
TEST_F(ScriptedWorldDrawTest, ModelTransformsComposeLikeTheirMatrices) {
  std::vector<OdGeMatrix3d> seen;
  auto scripted = OdDbTestScripted<OdDbEntity>::createObject();
  auto capture = [&seen](OdGiWorldDraw& wd) { seen.push_back(wd.geometry().getModelToWorldTransform()); };
  OdGeMatrix3d rotation;
  rotation.setToRotation(std::numbers::pi / 2, OdGeVector3d::kZAxis);
  scripted->script()
      .draw.call(capture)
      .push(OdGeMatrix3d().setToTranslation(OdGeVector3d(5, 0, 0)))
      .push(OdGeVector3d(0, 0, -1))
      .call(capture)
      .pop()
      .push(rotation)
      .call(capture)
      .pop()
      .pop()
      .pop()  // one pop too many: nothing happens
      .call(capture);
  RecordingWorldDraw wd(db.get());
  EXPECT_TRUE(scripted->worldDraw(&wd));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].isEqualTo(OdGeMatrix3d::kIdentity));
  const OdGePoint3d ocs = OdGePoint3d(1, 2, 3).transformBy(seen[1]);
  EXPECT_NEAR(ocs.distanceTo(OdGePoint3d(4, 2, -3)), 0.0, 1e-12);
  // Rotation by 90° about Z, then the translation: (1,0,0) → (0,1,0) → (5,1,0).
  const OdGePoint3d turned = OdGePoint3d(1, 0, 0).transformBy(seen[2]);
  EXPECT_NEAR(turned.distanceTo(OdGePoint3d(5, 1, 0)), 0.0, 1e-12);
  EXPECT_TRUE(seen[3].isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_EQ(wd.lines().back(), "pop");
}

// The styled text primitive reads at most `length` characters and stops at a zero character; a
// negative length reads up to the zero.
TEST_F(ScriptedWorldDrawTest, StyledTextLengths) {
  struct Case {
    OdInt32 length;
    const char* shown;
  };
  const Case cases[] = {{-1, "\"ABC\""}, {2, "\"AB\""}, {0, "\"\""}, {10, "\"ABC\""}};
  for (const Case& c : cases) {
    auto scripted = OdDbTestScripted<OdDbEntity>::createObject();
    scripted->script().draw.text(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"ABC", OdGiTextStyle(),
                                 true, c.length);
    RecordingWorldDraw wd;
    scripted->worldDraw(&wd);
    ASSERT_EQ(wd.lines().size(), 1u);
    EXPECT_NE(wd.lines()[0].find(std::string("raw=1 ") + c.shown + " style("), std::string::npos)
        << c.length << ": " << wd.lines()[0];
  }
}

// A nested drawable is recorded and drawn into the same recorder; an abort request stops the script.
TEST_F(ScriptedWorldDrawTest, NestedDrawablesAndAbort) {
  auto inner = OdDbTestScripted<OdDbEntity>::createObject();
  inner->script().draw.circle(OdGePoint3d(1, 1, 0), 1);
  KitScriptedClasses classes;
  auto scripted = OdDbTestScriptedEntity::createObject();
  scripted->script().draw.draw(OdGiDrawablePtr(inner)).worldLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  RecordingWorldDraw wd(db.get());
  EXPECT_TRUE(scripted->worldDraw(&wd));
  EXPECT_EQ(wd.lines(), (std::vector<std::string>{"draw OdDbEntity", "circle c=(1,1,0) r=1 n=(0,0,1)",
                                                  "worldLine (0,0,0) (1,0,0)"}));
  EXPECT_EQ(scripted->isA()->name(), OdString(u"OdDbTestScriptedEntity"));
  EXPECT_EQ(scripted->isA()->myParent(), OdDbEntity::desc());

  // The context opens resident drawables of its database only.
  const OdDbObjectId id = append(OdDbEntityPtr(scripted));
  EXPECT_EQ(wd.context()->openDrawable(id).get(), static_cast<OdGiDrawable*>(scripted.get()));
  EXPECT_EQ(wd.context()->openDrawable(OdDbObjectId()).get(), nullptr);
  EXPECT_EQ(id.safeOpenObject()->id(), id);

  RecordingWorldDraw aborted(db.get());
  aborted.setRegenAbort(true);
  EXPECT_TRUE(scripted->worldDraw(&aborted));
  EXPECT_TRUE(aborted.lines().empty());
  db.release();  // before the class goes away
}

// Explode gives the scripted parts in order (an insert, a line, a solid, a spline), or throws the
// scripted error without touching the parts already collected; a refusal at the fault point is seen once.
TEST_F(ScriptedWorldDrawTest, ScriptedExplodeAndItsError) {
  auto scripted = OdDbTestScripted<OdDbProxyEntity>::createObject();
  scripted->setOriginalClass(u"IcDbSymbCoord", u"ICDBSYMBCOORD", u"Coordinates", 0);
  KitScriptedBehaviour& script = scripted->script();
  script.explodeParts.push_back([] {
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setPosition(OdGePoint3d(1, 2, 0));
    return OdDbEntityPtr(insert);
  });
  script.explodeParts.push_back([] {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(3, 4, 0));
    return OdDbEntityPtr(line);
  });
  script.explodeParts.push_back([] { return OdDbEntityPtr(); });  // a factory may give nothing
  script.explodeParts.push_back([] {
    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(2, OdGePoint3d(0, 1, 0));
    return OdDbEntityPtr(solid);
  });
  script.explodeParts.push_back([] {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    OdGePoint3dArray fit;
    fit.append(OdGePoint3d(0, 0, 0));
    fit.append(OdGePoint3d(1, 1, 0));
    fit.append(OdGePoint3d(2, 0, 0));
    spline->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return OdDbEntityPtr(spline);
  });

  OdRxObjectPtrArray parts;
  ASSERT_EQ(scripted->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 4u);
  EXPECT_EQ(parts[0]->isA(), OdDbBlockReference::desc());
  EXPECT_EQ(parts[1]->isA(), OdDbLine::desc());
  EXPECT_EQ(parts[2]->isA(), OdDbSolid::desc());
  EXPECT_EQ(parts[3]->isA(), OdDbSpline::desc());
  EXPECT_EQ(OdDbLinePtr(parts[1])->endPoint(), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(scripted->originalClassName(), OdString(u"IcDbSymbCoord"));
  EXPECT_EQ(scripted->isA(), OdDbProxyEntity::desc());

  // The error is thrown, the earlier parts stay as they were.
  script.explodeThrows = eInvalidInput;
  EXPECT_EQ(odErrorOf([&] { scripted->explode(parts); }), eInvalidInput);
  EXPECT_EQ(parts.length(), 4u);
  // A returned failure after the parts.
  script.explodeThrows = eOk;
  script.explodeParts.resize(1);
  script.explodeResult = eNotApplicable;
  EXPECT_EQ(scripted->explode(parts), eNotApplicable);
  EXPECT_EQ(parts.length(), 5u);

  {
    KitFaultsScope faults;
    KitFaults::refuseNth("OdDbEntity::explode", 2, eNotImplementedYet);
    OdRxObjectPtrArray more;
    EXPECT_EQ(scripted->explode(more), eNotApplicable);
    EXPECT_EQ(odErrorOf([&] { scripted->explode(more); }), eNotImplementedYet);
    EXPECT_EQ(scripted->explode(more), eNotApplicable);
    ASSERT_EQ(KitFaults::log().size(), 1u);
    EXPECT_EQ(KitFaults::log()[0].tag, "OdDbEntity::explode");
    EXPECT_EQ(more.length(), 2u);
  }
  EXPECT_EQ(script.explodeCalls, 6);
}

// Scripted extents replace the class's own; without them the base class answers.
TEST_F(ScriptedWorldDrawTest, ScriptedExtents) {
  auto circle = OdDbTestScripted<OdDbCircle>::createObject();
  circle->setCenter(OdGePoint3d(1, 1, 0));
  circle->setRadius(2);
  OdGeExtents3d ext;
  ASSERT_EQ(circle->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.minPoint(), OdGePoint3d(-1, -1, 0));
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(3, 3, 0));
  circle->script().extents = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 0));
  ASSERT_EQ(circle->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(10, 20, 0));
  circle->script().extents.reset();
  circle->script().extentsResult = eInvalidInput;
  EXPECT_EQ(circle->getGeomExtents(ext), eInvalidInput);
}

// The kit's own classes other than proxies and tolerance frames draw nothing and answer false; the
// fault point of worldDraw refuses exactly the calls asked for.
TEST_F(ScriptedWorldDrawTest, KitEntitiesWithoutGraphicsDrawNothing) {
  std::vector<OdDbEntityPtr> entities;
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  entities.push_back(OdDbEntityPtr(line));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  entities.push_back(OdDbEntityPtr(circle));
  entities.push_back(OdDbEntityPtr(OdDbPolyline::createObject()));
  entities.push_back(OdDbEntityPtr(OdDbText::createObject()));
  RecordingWorldDraw wd(db.get());
  for (const OdDbEntityPtr& entity : entities) {
    EXPECT_FALSE(entity->worldDraw(&wd)) << entity->isA()->name().toUtf8().c_str();
  }
  EXPECT_TRUE(wd.lines().empty());
  KitFaultsScope faults;
  KitFaults::refuse("OdDbEntity::worldDraw", {}, eInvalidInput, 1);
  EXPECT_EQ(odErrorOf([&] { line->worldDraw(&wd); }), eInvalidInput);
  EXPECT_FALSE(line->worldDraw(&wd));
  EXPECT_EQ(KitFaults::log().size(), 1u);
  EXPECT_EQ(KitFaults::calls("OdDbEntity::worldDraw"), 2);
}

TEST(KitGiPolylineTest, SegmentTypes) {
  using V = KitGiPolyline::Vertex;
  const KitGiPolyline open({V{OdGePoint2d(0, 0), 0.5}, V{OdGePoint2d(1, 0)}, V{OdGePoint2d(1, 0)}}, false);
  EXPECT_EQ(open.segType(0), OdGiPolyline::kArc);
  EXPECT_EQ(open.segType(1), OdGiPolyline::kCoincident);
  EXPECT_EQ(open.segType(2), OdGiPolyline::kEmpty);
  const KitGiPolyline closed({V{OdGePoint2d(0, 0)}, V{OdGePoint2d(1, 0), 0, 0.1, 0.2}, V{OdGePoint2d(0, 1)}}, true);
  EXPECT_EQ(closed.segType(2), OdGiPolyline::kLine);  // back to the first vertex
  EXPECT_TRUE(closed.hasWidth());
  EXPECT_EQ(KitGiPolyline({V{OdGePoint2d(3, 3)}}, false).segType(0), OdGiPolyline::kPoint);
}

}  // namespace
