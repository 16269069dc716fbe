// What the drawing commands' tests share: the entities they leave read back (arcs, circles, polylines
// and construction lines) and, natively, the same entities as ezdxf reads them from the saved DXF.
#pragma once

#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/more-entities/KcDbXline.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// One vertex with the data of the segment that starts there. The bulge is the tangent of a quarter
// of the arc's angle: 0 is straight, 1 a half circle.
struct PolyVertex {
  double x = 0, y = 0, startWidth = 0, endWidth = 0, bulge = 0;
};
struct PolyData {
  bool closed = false;
  std::vector<PolyVertex> vertices;
  double length = 0, area = 0;  //!< ours: the curve's length and area
};

// The readers return plain copies, so a test can run further commands or erase the entities and
// still compare the earlier values.
class DrawingCommandsFixture : public EditPluginFixture {
 protected:
  std::vector<KcDbObjectId> Arcs() const { return EntitiesOf<KcDbArc>(); }
  std::vector<KcDbObjectId> Circles() const { return EntitiesOf<KcDbCircle>(); }
  std::vector<KcDbObjectId> Xlines() const { return EntitiesOf<KcDbXline>(); }
  std::vector<PolyData> Polylines() const {
    std::vector<PolyData> out;
    for (const KcDbObjectId& id : EntitiesOf<KcDbPolyline>()) {
      KcDbObjectPointer<KcDbPolyline> pl(id, KcDb::kForRead);
      PolyData data;
      data.closed = pl->isClosed();
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        PolyVertex v;
        KcGePoint2d p;
        pl->getPointAt(i, p);
        v.x = p.x;
        v.y = p.y;
        pl->getBulgeAt(i, v.bulge);
        pl->getWidthsAt(i, v.startWidth, v.endWidth);
        data.vertices.push_back(v);
      }
      double end = 0;
      // The distance along the curve at its end parameter is the whole length, 400 for a square of
      // side 100. Without an end parameter the length stays 0.
      if (pl->getEndParam(end) == Kcad::eOk) {
        pl->getDistAtParam(end, data.length);
      }
      pl->getArea(data.area);
      out.push_back(data);
    }
    return out;
  }
  // The angles are in radians and as the entity gives them, so a test that needs one range has to
  // normalise them itself.
  struct ArcData {
    KcGePoint3d centre;
    double radius = 0, start = 0, end = 0;
  };
  ArcData ArcAt(const KcDbObjectId& id) const {
    KcDbObjectPointer<KcDbArc> arc(id, KcDb::kForRead);
    return {arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()};
  }
  // Compares positions in order, so the start vertex and the direction count, but bulges and
  // widths do not. A wrong count returns from this helper before the loop can index past the end;
  // the calling test goes on.
  static void ExpectVertices(const PolyData& pl, const std::vector<KcGePoint2d>& expected, double tol = 1e-9) {
    ASSERT_EQ(pl.vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(pl.vertices[i].x, expected[i].x, tol) << "vertex " << i;
      EXPECT_NEAR(pl.vertices[i].y, expected[i].y, tol) << "vertex " << i;
    }
  }

  //! The model space as ezdxf reads it from the saved DXF, one line per entity (dxf_shapes.py); empty
  //! where it cannot be had (Windows, no bridge).
  std::vector<std::string> EzdxfShapes() {
    std::vector<std::string> lines;
#if !defined(_WIN32)
    // The bridge is started by the first call that needs it and kept for later calls in the same
    // test.
    if (!m_bridge) {
      m_bridge = Init();
    }
    if (!m_bridge) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // vector, so the failure is recorded and the empty list returned.
      ADD_FAILURE() << "the DWG bridge did not start";
      return lines;
    }
    const CString file = Kv::GetTempPathW() + u"kvedit-shapes.dxf";
    EXPECT_EQ(SaveAs(file), 1);
    const std::string script = std::string(KV_EDIT_TOOLS) + "/dxf_shapes.py";
    std::string out;
    // The quotes keep paths with spaces whole, and the script's output is printed if it exits with
    // an error.
    EXPECT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" +
                                     std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "'",
                                 out),
              0)
        << out;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(file), ignored);
#endif
    return lines;
  }
  //! The numbers of a line of EzdxfShapes after its word.
  static std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<double> out;
    // Reading stops at the end of the line or at the first word that is not a number. A unit
    // circle about the origin gives {0, 0, 1}: centre and radius.
    for (double v; in >> v;) {
      out.push_back(v);
    }
    return out;
  }
  void TearDown() override {
#if !defined(_WIN32)
    // Only a bridge that started is shut down, and before the base fixture is torn down.
    if (m_bridge) {
      Uninit();
    }
#endif
    EditPluginFixture::TearDown();
  }

 private:
  bool m_bridge = false;
};
