// The edges of a modeller entity, taken from its data in the modeller's text form (SAT): every "edge"
// record from its start vertex to its end vertex, drawn as a line for a straight curve, as an arc,
// circle or elliptical arc for an ellipse curve, and as the straight segment between its vertices for
// any other curve. Records are numbered in their order ("$n" names the n-th; an explicit "-n" index
// before a record's name is taken too); a record's references are its "$" fields in order, which holds
// in every version of the form. Binary data (SAB) is not read.
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdFaultPoint.h"
#include "kit/entities/OdDbEntityGeom_p.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kitent::ocsAngle;

//! One record: its name, its references, its numbers and its words in order.
struct SatRecord {
  std::string_view name;
  std::vector<long> refs;
  std::vector<double> numbers;
  std::vector<std::string_view> words;

  bool has(std::string_view word) const {
    for (std::string_view w : words) {
      if (w == word) return true;
    }
    return false;
  }
};

bool isNumber(std::string_view token, double& value) {
  const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
  return r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(value);
}

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\r' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

//! The records of the data, after its three header lines; empty for data that is no SAT text. Newer
//! versions (700 on) give every record a history number after its attribute reference: it is dropped.
std::vector<SatRecord> satRecords(std::string_view text) {
  std::vector<SatRecord> records;
  std::size_t at = 0;
  for (int line = 0; line < 3; ++line) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return records;
    ++at;
  }
  double version = 0.0;
  const std::vector<std::string_view> head = tokens(text.substr(0, text.find('\n')));
  if (head.empty() || !isNumber(head[0], version)) return records;
  const bool historyField = version >= 700;
  SatRecord current;
  bool open = false;
  for (std::string_view token : tokens(text.substr(at))) {
    if (token == "#") {
      if (open) records.push_back(current);
      current = SatRecord();
      open = false;
      continue;
    }
    if (!open) {
      if (token.size() > 1 && token[0] == '-' && token[1] >= '0' && token[1] <= '9') continue;  // explicit index
      if (token == "End-of-ACIS-data") break;
      current.name = token;
      open = true;
      continue;
    }
    double value = 0.0;
    if (token[0] == '$') {
      long ref = -1;
      std::from_chars(token.data() + 1, token.data() + token.size(), ref);
      current.refs.push_back(ref);
    } else if (isNumber(token, value)) {
      current.numbers.push_back(value);
    } else {
      current.words.push_back(token);
    }
  }
  if (historyField) {
    for (SatRecord& r : records) {
      if (!r.numbers.empty()) r.numbers.erase(r.numbers.begin());
    }
  }
  return records;
}

const SatRecord* recordAt(const std::vector<SatRecord>& records, long index) {
  return index >= 0 && static_cast<std::size_t>(index) < records.size() ? &records[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

//! The point of a vertex record (its last reference names a "point" record of three numbers).
bool vertexPoint(const std::vector<SatRecord>& records, long vertex, OdGePoint3d& p) {
  const SatRecord* v = recordAt(records, vertex);
  if (!v || v->name != "vertex" || v->refs.empty()) return false;
  const SatRecord* point = recordAt(records, v->refs.back());
  if (!point || point->name != "point" || point->numbers.size() < 3) return false;
  const std::size_t n = point->numbers.size();
  p.set(point->numbers[n - 3], point->numbers[n - 2], point->numbers[n - 1]);
  return true;
}

OdDbEntityPtr lineOf(const OdGePoint3d& from, const OdGePoint3d& to) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return OdDbEntityPtr(line);
}

//! The part of the ellipse curve (centre, normal, major axis, ratio) from `from` to `to` in the curve's
//! direction (the whole curve when they coincide).
OdDbEntityPtr ellipsePart(const std::vector<double>& c, const OdGePoint3d& from, const OdGePoint3d& to) {
  const OdGePoint3d centre(c[0], c[1], c[2]);
  const OdGeVector3d normal = OdGeVector3d(c[3], c[4], c[5]).normal();
  const OdGeVector3d major(c[6], c[7], c[8]);
  const double ratio = c.size() > 9 && c[9] > 0.0 && c[9] <= 1.0 ? c[9] : 1.0;
  const bool whole = from.isEqualTo(to);
  if (std::fabs(ratio - 1.0) < 1e-12) {
    if (whole) {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setNormal(normal);
      circle->setCenter(centre);
      circle->setRadius(major.length());
      return OdDbEntityPtr(circle);
    }
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(normal);
    arc->setCenter(centre);
    arc->setRadius(major.length());
    arc->setStartAngle(ocsAngle(normal, from - centre));
    arc->setEndAngle(ocsAngle(normal, to - centre));
    return OdDbEntityPtr(arc);
  }
  const OdGeVector3d minor = normal.crossProduct(major) * ratio;
  const auto parameter = [&](const OdGePoint3d& p) {
    const OdGeVector3d d = p - centre;
    return std::atan2(d.dotProduct(minor) / minor.lengthSqrd(), d.dotProduct(major) / major.lengthSqrd());
  };
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  double start = whole ? 0.0 : parameter(from);
  double end = whole ? kitent::kTwoPi : parameter(to);
  if (end <= start) end += kitent::kTwoPi;
  ellipse->set(centre, normal, major, ratio, start, end);
  return OdDbEntityPtr(ellipse);
}

}  // namespace

OdResult OdDbAcisEntity::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const std::string_view text(reinterpret_cast<const char*>(m_acis.asArrayPtr()), m_acis.size());
  const std::vector<SatRecord> records = satRecords(text);
  if (records.empty()) {
    return eNotImplementedYet;  // binary data, or none
  }
  std::vector<OdDbEntityPtr> made;
  for (const SatRecord& edge : records) {
    // edge: attribute, start vertex, end vertex, coedge, curve; then its sense.
    if (edge.name != "edge" || edge.refs.size() < 5) continue;
    OdGePoint3d from, to;
    if (!vertexPoint(records, edge.refs[1], from) || !vertexPoint(records, edge.refs[2], to)) continue;
    const SatRecord* curve = recordAt(records, edge.refs[4]);
    if (curve && curve->name == "ellipse-curve" && curve->numbers.size() >= 9) {
      // An edge whose sense is "reversed" runs against its curve: the curve's own direction then goes
      // from the edge's end vertex to its start vertex.
      try {
        made.push_back(edge.has("reversed") ? ellipsePart(curve->numbers, to, from)
                                            : ellipsePart(curve->numbers, from, to));
      } catch (const OdError&) {
        made.push_back(lineOf(from, to));
      }
    } else if (!from.isEqualTo(to)) {
      made.push_back(lineOf(from, to));
    }
  }
  for (const OdDbEntityPtr& part : made) {
    part->copyPropertiesFrom(*this);
    parts.append(OdRxObjectPtr(part));
  }
  return eOk;
}
