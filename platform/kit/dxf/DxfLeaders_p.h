// The DXF description of leaders: the leader (LEADER, its vertices repeated groups of the class) and the
// multileader (MULTILEADER), each a record, its rows and its conversions. The leader's dimension style goes
// out by name; the reader resolves the name it reads.
#pragma once

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbMText.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfClass_p.h"

#include <string>
#include <vector>

namespace kitdxf {

//! Not in R12 files. The leader keeps no hook line, text size or offsets: the writers put the values of
//! a leader without them, the reader passes them over.
struct DxfLeader {
  using Entity = OdDbLeader;
  static constexpr const char* kName = "LEADER";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    OdString style;  //!< 3: the dimension style's name ("Standard" for none)
    int arrowHead = 1, splined = 0;
    int creation = 3;  //!< 73 (written): annotated by a multi-line text 0, a frame 1, an insert 2, nothing 3
    int hookLine = 0, hookDirection = 0;
    double textHeight = 0.0, textWidth = 0.0;
    int count = 0;  //!< 76: the number of vertices (written)
    std::vector<OdGePoint3d> vertices;
    OdDbObjectId annotation;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    OdGeVector3d horizontal = OdGeVector3d::kXAxis;
    OdGeVector3d blockOffset, annotationOffset;
    double gap = 0.0;  //!< of DWG files before AC1015 (DwgLeaders_p.h): the gap to the annotation, not kept

    //! The annotation is named when the leader has one of the kinds group 73 knows.
    static bool annotated(const Data& d) { return d.creation != 3; }
  };

  static void writeVertices(DxfGroupWriter& out, const Data& d) {
    for (const OdGePoint3d& v : d.vertices) out.point(10, v);
  }
  //! A vertex (group 10) into `d`; false for any other group.
  static bool readVertexGroup(Data& d, int code, const OdGePoint3d& point) {
    if (code != 10) return false;
    d.vertices.push_back(point);
    return true;
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbLeader"),
      dxfText(3, &Data::style),
      dxfFlag(71, &Data::arrowHead),
      dxfFlag(72, &Data::splined),
      dxfInt(73, &Data::creation, DxfOut::WrittenOnly),
      dxfInt(74, &Data::hookLine, DxfOut::Constant),
      dxfInt(75, &Data::hookDirection, DxfOut::Constant),
      dxfReal(40, &Data::textHeight, DxfOut::Constant),
      dxfReal(41, &Data::textWidth, DxfOut::Constant),
      dxfInt(76, &Data::count, DxfOut::WrittenOnly),
      dxfHook<Data>(&writeVertices),
      dxfWhen(&Data::annotated, dxfHandle(340, &Data::annotation)),
      dxfVector(210, &Data::normal),
      dxfVector(211, &Data::horizontal, DxfOut::Constant),
      dxfVector(212, &Data::blockOffset, DxfOut::Constant),
      dxfVector(213, &Data::annotationOffset, DxfOut::Constant),
  };

  //! The vertices are appended to the leader's; the style is the reader's.
  static void apply(OdDbLeader& e, const Data& d) {
    if (d.arrowHead)
      e.enableArrowHead();
    else
      e.disableArrowHead();
    if (d.splined)
      e.setToSplineLeader();
    else
      e.setToStraightLeader();
    for (const OdGePoint3d& v : d.vertices) dxfKeepRefused([&] { e.appendVertex(v); });
    e.attachAnnotation(d.annotation);
    dxfKeepRefused([&] { e.setNormal(d.normal); });
  }
  static Data capture(const OdDbLeader& e) {
    Data d;
    d.style = dxfRecordNameOf(e.dimensionStyle());
    if (d.style.isEmpty()) d.style = u"Standard";
    d.arrowHead = e.hasArrowHead() ? 1 : 0;
    d.splined = e.isSplined() ? 1 : 0;
    const OdDbObjectId id = e.annotationObjId();
    OdDbObjectPtr annotation = !id.isNull() && !id.isErased() ? id.openObject() : OdDbObjectPtr();
    if (OdDbMText::cast(annotation))
      d.creation = 0;
    else if (OdDbFcf::cast(annotation))
      d.creation = 1;
    else if (OdDbBlockReference::cast(annotation))
      d.creation = 2;
    d.annotation = id;
    d.count = e.numVertices();
    for (int i = 0; i < e.numVertices(); ++i) d.vertices.push_back(e.vertexAt(i));
    d.normal = e.normal();
    return d;
  }
};

//! Not in R12 files. The kit keeps a multileader as the groups of its subclass, which the rows cannot take
//! apart: its context data is a nest of blocks ("CONTEXT_DATA{", "LEADER{", "LEADER_LINE{", each closed by a
//! group of its own) whose groups repeat codes with another meaning at each level, and the head's own
//! groups (version, style, overrides) follow the nest. The reader keeps every group of the subclass in
//! order (DxfReadAnnotations.cpp); the class writes them back at its hook.
struct DxfMLeader {
  using Entity = OdDbMLeader;
  static constexpr const char* kName = "MULTILEADER";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1021;
  struct Data {
    std::string groups;  //!< the subclass's groups in raw form (DxfRaw_p.h), markers included
  };
  static void writeGroups(DxfGroupWriter& out, const Data& d) { dxfWriteRawGroups(out, d.groups); }
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbMLeader"),
      dxfHook<Data>(&writeGroups),
  };
  static void apply(OdDbMLeader& e, const Data& d) { e.setRawData(toBinaryData(d.groups)); }
  static Data capture(const OdDbMLeader& e) { return {dxfBytesOf(e.rawData())}; }
};

}  // namespace kitdxf
