// The DXF description of the annotations read and written through group tables: the tolerance frame
// (TOLERANCE), the multiline (MLINE, its vertices with their element parameters repeated groups of the
// class) and the arc-aligned text (ARCALIGNEDTEXT, the groups after its fixed ones kept as the file gave
// them), each a record, its rows and its conversions. The frame's dimension style comes from and goes to
// the style table by the callers.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfRaw_p.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kitdxf {

//! Not in R12 files.
struct DxfTolerance {
  using Entity = OdDbFcf;
  static constexpr const char* kName = "TOLERANCE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
    OdString style;  //!< 3: the dimension style's name, given and resolved by the callers
    OdGePoint3d location;
    OdString text;
    OdGeVector3d normal = OdGeVector3d::kZAxis;     //!< the reader starts it unread: the entity's is kept
    OdGeVector3d direction = OdGeVector3d::kXAxis;  //!< the same
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbFcf"), dxfText(3, &Data::style),      dxfPoint(10, &Data::location),
      dxfText(1, &Data::text),    dxfVector(210, &Data::normal), dxfVector(11, &Data::direction),
  };
  static void apply(OdDbFcf& e, const Data& d) {
    e.setText(d.text);
    e.setLocation(d.location);
    if (!std::isnan(d.normal.x)) e.setNormal(d.normal);
    if (!std::isnan(d.direction.x)) e.setDirection(d.direction);
  }
  static Data capture(const OdDbFcf& e) { return {OdString(), e.location(), e.text(), e.normal(), e.direction()}; }
};

//! Writes raw groups ("code\nvalue\n", as the reader keeps them) but their subclass markers.
inline void dxfWriteRawGroups(DxfGroupWriter& out, std::string_view raw) {
  while (!raw.empty()) {
    const std::size_t nl = raw.find('\n');
    if (nl == std::string_view::npos) return;
    int code = 0;
    std::from_chars(raw.data(), raw.data() + nl, code);
    raw.remove_prefix(nl + 1);
    const std::size_t nl2 = raw.find('\n');
    if (nl2 == std::string_view::npos) return;
    if (code != 100) out.rawGroup(code, raw.substr(0, nl2));
    raw.remove_prefix(nl2 + 1);
  }
}

//! The bytes of `data` as a string.
inline std::string dxfBytesOf(const OdBinaryData& data) {
  if (data.size() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
}

//! Not in R12 files. The style goes out by name and by handle (a multiline without a style of its own
//! draws with "Standard"); the reader takes the handle. Each vertex gives its point, its segment's
//! direction and its miter (both worked out by the kit, not read) and, for each element of the style, its
//! parameters along the miter (74 the count, 41 each) and of the area fill (75, 42).
struct DxfMline {
  using Entity = OdDbMline;
  static constexpr const char* kName = "MLINE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    struct Vertex {
      OdGePoint3d point;
      OdGeVector3d axis, miter;
      OdMLSegmentArray params;
    };
    OdString styleName;
    std::uint64_t style = 0;
    double scale = 1.0;
    int justification = 0;  //!< 70: top 0, zero 1, bottom 2
    int flags = 0;          //!< 71: has vertices 1, closed 2, no start caps 4, no end caps 8
    int count = 0;          //!< 72: the number of vertices (written)
    int elements = 0;       //!< 73: the style's elements; a reader takes parameters for 1 to 1024
    OdGePoint3d start;      //!< 10: the first vertex (written)
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    std::vector<Vertex> vertices;
  };
  //! Where the reading of a vertex's parameters stands: the list being filled and the values it still takes.
  struct VertexReading {
    OdGeDoubleArray* list = nullptr;
    std::int64_t pending = 0;
  };

  static void writeVertices(DxfGroupWriter& out, const Data& d) {
    for (const Data::Vertex& v : d.vertices) {
      out.point(11, v.point);
      out.vec(12, v.axis);
      out.vec(13, v.miter);
      for (int k = 0; k < d.elements; ++k) {
        const OdMLSegment* seg = k < static_cast<int>(v.params.size()) ? &v.params[k] : nullptr;
        out.integer(74, seg ? seg->m_SegParams.size() : 0);
        if (seg)
          for (double p : seg->m_SegParams) out.real(41, p);
        out.integer(75, seg ? seg->m_AreaFillParams.size() : 0);
        if (seg)
          for (double p : seg->m_AreaFillParams) out.real(42, p);
      }
    }
  }
  //! A vertex group into `d`: 11 starts a vertex, 74 an element's parameters and 75 its fill's (each with
  //! the count of 41 or 42 groups that follow; none before the first vertex, none when the element count
  //! is out of range), 12 and 13 are passed over. `in` reads the group's point, integer and real; false
  //! for any other group.
  template <class In>
  static bool readVertexGroup(Data& d, VertexReading& at, int code, In&& in) {
    switch (code) {
      case 11:
        d.vertices.emplace_back();
        d.vertices.back().point = in.point();
        return true;
      case 74:
      case 75: {
        if (d.vertices.empty() || d.elements <= 0 || d.elements > 1024) return true;
        OdMLSegmentArray& params = d.vertices.back().params;
        if (code == 74) params.append(OdMLSegment());
        if (params.isEmpty()) return true;
        at.list = code == 74 ? &params.last().m_SegParams : &params.last().m_AreaFillParams;
        at.pending = in.integer();
        return true;
      }
      case 41:
      case 42:
        if (at.list && at.pending > 0) {
          at.list->append(in.real());
          --at.pending;
        }
        return true;
      case 12:
      case 13:
        return true;
      default:
        return false;
    }
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbMline"),
      dxfText(2, &Data::styleName, DxfOut::WrittenOnly),
      dxfHandle(340, &Data::style),
      dxfReal(40, &Data::scale),
      dxfInt(70, &Data::justification),
      dxfInt(71, &Data::flags),
      dxfInt(72, &Data::count, DxfOut::WrittenOnly),
      dxfInt(73, &Data::elements),
      dxfPoint(10, &Data::start, DxfOut::WrittenOnly),
      dxfVector(210, &Data::normal),
      dxfHook<Data>(&writeVertices),
  };

  //! The vertices are appended to the multiline's; a justification out of range is top. The style is the
  //! reader's (by handle).
  static void apply(OdDbMline& e, const Data& d) {
    dxfKeepRefused([&] {
      e.setNormal(d.normal);
      e.setScale(d.scale);
    });
    const int j = d.justification >= 0 && d.justification <= 2 ? d.justification : 0;
    e.setJustification(static_cast<Mline::MlineJustification>(j));
    e.setClosedMline(d.flags & 2);
    e.setSupressStartCaps(d.flags & 4);
    e.setSupressEndCaps(d.flags & 8);
    for (const Data::Vertex& v : d.vertices) dxfKeepRefused([&] { e.appendSeg(v.point); });
    for (std::size_t i = 0; i < d.vertices.size() && static_cast<int>(i) < e.numVertices(); ++i) {
      dxfKeepRefused([&] { e.setParametersAt(static_cast<int>(i), d.vertices[i].params); });
    }
  }
  static Data capture(const OdDbMline& e) {
    Data d;
    OdDbObjectId style = e.style();
    OdDbMlineStylePtr s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
    if (!s && e.database()) {
      OdDbDictionaryPtr styles = OdDbDictionary::cast(e.database()->getMLStyleDictionaryId(false).openObject());
      if (styles) style = styles->getAt(u"Standard");
      s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
    }
    d.styleName = s ? s->name() : OdString(u"Standard");
    d.style = style.isNull() ? 0 : style.getHandle().value();
    d.scale = e.scale();
    d.justification = e.justification();
    const int n = e.numVertices();
    d.flags =
        (n > 0 ? 1 : 0) | (e.closedMline() ? 2 : 0) | (e.supressStartCaps() ? 4 : 0) | (e.supressEndCaps() ? 8 : 0);
    d.count = n;
    d.start = n > 0 ? e.vertexAt(0) : OdGePoint3d::kOrigin;
    d.normal = e.normal();
    d.vertices.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Data::Vertex& v = d.vertices[static_cast<std::size_t>(i)];
      v.point = e.vertexAt(i);
      v.axis = e.axisAt(i);
      v.miter = e.miterAt(i);
      e.getParametersAt(i, v.params);
    }
    d.elements = s ? s->numElements() : (n > 0 ? static_cast<int>(d.vertices[0].params.size()) : 0);
    return d;
  }
};

//! Not in R12 files. The text along the arc, its style (by name, "Standard" for none; the reader resolves
//! it), the arc; the groups after these stay as the file gave them (written back but their markers). One
//! made in memory gives a plain text's height and spacing there.
struct DxfArcText {
  using Entity = OdDbArcAlignedText;
  static constexpr const char* kName = "ARCALIGNEDTEXT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    OdString text;
    OdString style;
    OdGePoint3d center;
    double radius = 0.0, start = 0.0, end = 0.0;
    std::string rest;  //!< the other groups in raw form (DxfRaw_p.h), markers included
  };
  static void writeRest(DxfGroupWriter& out, const Data& d) {
    if (!d.rest.empty()) {
      dxfWriteRawGroups(out, d.rest);
      return;
    }
    for (int c = 41; c <= 46; ++c) out.real(c, c <= 42 ? 1.0 : 0.0);
    for (int c = 70; c <= 79; ++c) out.integer(c, c == 71 || c == 72 || c == 73 ? 1 : 0);
  }
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbArcAlignedText"),
      dxfText(1, &Data::text),
      dxfText(7, &Data::style),
      dxfPoint(10, &Data::center),
      dxfReal(40, &Data::radius),
      dxfAngle(50, &Data::start),
      dxfAngle(51, &Data::end),
      dxfHook<Data>(&writeRest),
  };
  //! A value the entity refuses keeps its own; the style is the reader's.
  static void apply(OdDbArcAlignedText& e, const Data& d) {
    e.setTextString(d.text);
    dxfKeepRefused([&] { e.setCenter(d.center); });
    dxfKeepRefused([&] { e.setRadius(d.radius); });
    dxfKeepRefused([&] { e.setStartAngle(d.start); });
    dxfKeepRefused([&] { e.setEndAngle(d.end); });
    e.setRawData(toBinaryData(d.rest));
  }
  static Data capture(const OdDbArcAlignedText& e) {
    OdString style = dxfRecordNameOf(e.textStyle());
    if (style.isEmpty()) style = u"Standard";
    return {e.textString(), style, e.center(), e.radius(), e.startAngle(), e.endAngle(), dxfBytesOf(e.rawData())};
  }
};

}  // namespace kitdxf
