// What the modify commands' tests share: curves added straight to the drawing, a dump of the drawing
// (every entity as it draws itself) to compare before and after an undo, and natively the curves as
// the independent reader ezdxf reads them from the saved DXF, measured with shapely
// (tools/plugins/edit/curve_checks.py).
#pragma once

#include "tests/plugins/edit/DrawingCommandsFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

class ModifyCommandsFixture : public DrawingCommandsFixture {
 protected:
  static KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }

  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), entity);
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
  KcDbObjectId AddLine(double x1, double y1, double x2, double y2) { return Add(new KcDbLine(P(x1, y1), P(x2, y2))); }
  KcDbObjectId AddArc(double cx, double cy, double r, double start, double end) {
    return Add(new KcDbArc(P(cx, cy), r, start, end));
  }
  KcDbObjectId AddCircle(double cx, double cy, double r) {
    return Add(new KcDbCircle(P(cx, cy), KcGeVector3d::kZAxis, r));
  }
  //! An open polyline through the points (x, y, bulge of the segment after it).
  KcDbObjectId AddPolyline(const std::vector<std::array<double, 3>>& vertices, bool closed = false) {
    auto* pl = new KcDbPolyline();
    for (const auto& v : vertices) {
      pl->addVertexAt(pl->numVerts(), KcGePoint2d(v[0], v[1]), v[2], 0.0, 0.0);
    }
    pl->setClosed(closed);
    return Add(pl);
  }
  //! Clicks the pixel that shows the drawing point.
  static void Pick(KvScriptedInput& s, const KcGePoint3d& at) {
    s.MoveAt(KcGePoint2d(at.x, at.y)).ClickAt(KcGePoint2d(at.x, at.y));
  }
  //! The typed form of a point, and that of a click on it for Input.
  static CString Xy(const KcGePoint3d& p) {
    CString text;
    text.Format(u"%.12g,%.12g", p.x, p.y);
    return text;
  }
  static CString At(const KcGePoint3d& p) { return u"@" + Xy(p); }
  //! Runs the command with the typed texts; a text starting with '@' is a click on the drawing
  //! point after it ("@130,100").
  bool Input(PCXSTR command, const std::vector<CString>& inputs) {
    return Run(command, [&](KvScriptedInput& s) {
      for (const CString& text : inputs) {
        if (!text.IsEmpty() && text[0] == u'@') {
          double x = 0, y = 0;
          std::sscanf(text.Mid(1).ToUtf8().GetString(), "%lf,%lf", &x, &y);
          Pick(s, P(x, y));
        } else {
          s.Type(text);
        }
      }
    });
  }

  //! Takes the last command back as "U" does.
  void Undo() { Db()->undoController()->UndoCmd(false); }

  //! Every live entity as it draws itself, with its class, oldest first.
  std::string Dump() const {
    std::string out;
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() != Kcad::eOk) {
        continue;
      }
      out += CString(entity->isA()->name()).ToUtf8().GetString();
      out += entity->visibility() == KcDb::kVisible ? " visible\n" : " hidden\n";
      out += kvtest::drawText(*Db(), id);
    }
    return out;
  }

  struct CurveData {
    std::string kind;
    KcGePoint3d start, end;
    double length = 0;
  };
  //! The curves of the drawing read back, oldest first.
  std::vector<CurveData> Curves() const {
    std::vector<CurveData> out;
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
      if (curve.openStatus() != Kcad::eOk) {
        continue;
      }
      CurveData data;
      data.kind = CString(curve->isA()->name()).ToUtf8().GetString();
      curve->getStartPoint(data.start);
      curve->getEndPoint(data.end);
      double end = 0;
      curve->getEndParam(end);
      curve->getDistAtParam(end, data.length);
      out.push_back(data);
    }
    return out;
  }
  //! The largest distance from `other` of the curve's points at `samples` even parameter steps.
  static double FarthestFrom(const KcDbCurve& curve, const KcDbCurve& other, int samples, double& nearest) {
    double start = 0, end = 0, farthest = 0;
    nearest = 1e300;
    curve.getStartParam(start);
    curve.getEndParam(end);
    for (int i = 0; i <= samples; ++i) {
      KcGePoint3d p, q;
      curve.getPointAtParam(start + (end - start) * i / samples, p);
      other.getClosestPointTo(p, q, false);
      farthest = std::fmax(farthest, p.distanceTo(q));
      nearest = std::fmin(nearest, p.distanceTo(q));
    }
    return farthest;
  }

  //! Natively: the lines curve_checks.py prints for the drawing saved as DXF (its first argument
  //! the subcommand, the file in place of "%"); empty on Windows.
  std::vector<std::string> CurveChecks(const std::string& subcommand, const std::string& rest = "",
                                       const CString& earlier = CString()) {
    std::vector<std::string> lines;
#if !defined(_WIN32)
    if (!m_bridge) {
      m_bridge = Init();
    }
    if (!m_bridge) {
      ADD_FAILURE() << "the DWG bridge did not start";
      return lines;
    }
    const CString file = Kv::GetTempPathW() + u"kvedit-modify.dxf";
    EXPECT_EQ(SaveAs(file), 1);
    std::string command = "/usr/bin/python3 '" + std::string(KV_EDIT_TOOLS) + "/curve_checks.py' " + subcommand + " ";
    if (!earlier.IsEmpty()) {
      command += "'" + std::string(afx::ToNativePath(earlier).ToUtf8().GetString()) + "' ";
    }
    command += "'" + std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "' " + rest;
    std::string out;
    EXPECT_EQ(kvtest::RunCommand(command, out), 0) << out;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(file), ignored);
#else
    (void)subcommand, (void)rest, (void)earlier;
#endif
    return lines;
  }
  //! Natively: the drawing saved as DXF under `name` in the temporary folder (for CurveChecks'
  //! `earlier`); the path, empty on Windows.
  CString SaveEarlier(PCXSTR name) {
#if !defined(_WIN32)
    if (!m_bridge) {
      m_bridge = Init();
    }
    const CString file = Kv::GetTempPathW() + name;
    EXPECT_EQ(SaveAs(file), 1);
    return file;
#else
    (void)name;
    return CString();
#endif
  }
  //! The words of a line of CurveChecks.
  static std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
      out.push_back(word);
    }
    return out;
  }
  void TearDown() override {
#if !defined(_WIN32)
    if (m_bridge) {
      Uninit();
      m_bridge = false;
    }
#endif
    DrawingCommandsFixture::TearDown();
  }

 private:
  bool m_bridge = false;
};
