// What a multileader draws, taken from the groups the kit keeps of it ("code\nvalue\n", as the DXF
// reader keeps its subclass): the context's leaders (each leader line from its arrow point through its
// vertices to the leader's last point, then the dogleg where the leader attaches horizontally and the
// multileader enables it), a closed filled arrow at each line's start, and the text content as a
// multi-line text. Block content, spline leaders and text frames are not drawn: a spline leader is drawn
// by its straight segments.
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbSolid.h"
#include "kit/OdFaultPoint.h"
#include "kit/entities/OdDbEntityGeom_p.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

using kitent::wcsToOcs;

//! One group of the kept form: its code and its value as text.
struct RawGroup {
  int code = 0;
  std::string_view value;

  double number() const {
    double v = 0.0;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
  }
  long long integer() const {
    long long v = 0;
    std::from_chars(value.data(), value.data() + value.size(), v);
    return v;
  }
};

std::vector<RawGroup> rawGroups(const OdBinaryData& data) {
  std::vector<RawGroup> groups;
  std::string_view raw(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
  while (!raw.empty()) {
    const std::size_t codeEnd = raw.find('\n');
    if (codeEnd == std::string_view::npos) break;
    RawGroup g;
    std::from_chars(raw.data(), raw.data() + codeEnd, g.code);
    raw.remove_prefix(codeEnd + 1);
    const std::size_t valueEnd = raw.find('\n');
    if (valueEnd == std::string_view::npos) break;
    g.value = raw.substr(0, valueEnd);
    raw.remove_prefix(valueEnd + 1);
    groups.push_back(g);
  }
  return groups;
}

struct LeaderLine {
  std::vector<OdGePoint3d> vertices;
};

struct Leader {
  OdGePoint3d last;
  OdGeVector3d dogleg = OdGeVector3d::kXAxis;
  double doglegLength = 0.0;
  bool horizontal = true;  //!< 271: 0 attaches horizontally (with a dogleg), 1 vertically
  std::vector<LeaderLine> lines;
};

//! What the drawing of a multileader needs of its groups.
struct MLeaderShape {
  double arrowSize = 0.0, textHeight = 0.0, textWidth = 0.0, scale = 1.0;
  bool hasText = false;
  OdString text;
  OdGePoint3d textAt;
  OdGeVector3d textDirection = OdGeVector3d::kXAxis, textNormal = OdGeVector3d::kZAxis;
  int attachment = 1;
  OdUInt32 textColour = OdUInt32(OdCmEntityColor::kByBlock) << 24;
  std::vector<Leader> leaders;
  int leaderType = 1;  //!< 0 none, 1 straight, 2 spline
  OdUInt32 lineColour = OdUInt32(OdCmEntityColor::kByBlock) << 24;
  bool dogleg = true;
};

//! The point whose x group is groups[i] (y and z follow it, 10 and 20 codes apart); `i` moves past it.
OdGePoint3d pointAt(const std::vector<RawGroup>& groups, std::size_t& i) {
  const int x = groups[i].code;
  OdGePoint3d p(groups[i].number(), 0.0, 0.0);
  if (i + 1 < groups.size() && groups[i + 1].code == x + 10) p.y = groups[++i].number();
  if (i + 1 < groups.size() && groups[i + 1].code == x + 20) p.z = groups[++i].number();
  return p;
}

//! The groups of one "LEADER{" block, from after its opening to its "}" (303).
std::size_t readLeader(const std::vector<RawGroup>& g, std::size_t i, Leader& leader) {
  bool inLine = false;
  for (; i < g.size(); ++i) {
    const int code = g[i].code;
    if (code == 303) return i;
    if (code == 304) {
      leader.lines.emplace_back();
      inLine = true;
    } else if (code == 305) {
      inLine = false;
    } else if (code == 10 && inLine) {
      leader.lines.back().vertices.push_back(pointAt(g, i));
    } else if (code == 10) {
      leader.last = pointAt(g, i);
    } else if (code == 11 && !inLine) {
      const OdGePoint3d v = pointAt(g, i);
      leader.dogleg = OdGeVector3d(v.x, v.y, v.z);
    } else if (code == 40 && !inLine) {
      leader.doglegLength = g[i].number();
    } else if (code == 271 && !inLine) {
      leader.horizontal = g[i].integer() == 0;
    }
  }
  return i;
}

//! The groups of the "CONTEXT_DATA{" block, from after its opening to its "}" (301).
std::size_t readContext(const std::vector<RawGroup>& g, std::size_t i, MLeaderShape& s) {
  bool textSeen = false;  // the content's groups follow its 290; later codes mean other things
  for (; i < g.size(); ++i) {
    const int code = g[i].code;
    if (code == 301) return i;
    if (code == 302) {
      s.leaders.emplace_back();
      i = readLeader(g, i + 1, s.leaders.back());
      continue;
    }
    if (code == 290 && !textSeen) {
      s.hasText = g[i].integer() != 0;
      textSeen = true;
    } else if (code == 40 && !textSeen) {
      s.scale = g[i].number();
    } else if (code == 41 && !textSeen) {
      s.textHeight = g[i].number();
    } else if (code == 140) {
      s.arrowSize = g[i].number();
    } else if (textSeen && s.hasText) {
      switch (code) {
        case 304:
          s.text = OdString::fromUtf8(g[i].value);
          break;
        case 11: {
          const OdGePoint3d v = pointAt(g, i);
          s.textNormal = OdGeVector3d(v.x, v.y, v.z);
          break;
        }
        case 12:
          s.textAt = pointAt(g, i);
          break;
        case 13: {
          const OdGePoint3d v = pointAt(g, i);
          s.textDirection = OdGeVector3d(v.x, v.y, v.z);
          break;
        }
        case 43:
          s.textWidth = g[i].number();
          break;
        case 90:
          s.textColour = static_cast<OdUInt32>(g[i].integer());
          break;
        case 171:
          s.attachment = static_cast<int>(g[i].integer());
          break;
        default:
          break;
      }
    }
  }
  return i;
}

MLeaderShape readShape(const OdBinaryData& data) {
  MLeaderShape s;
  const std::vector<RawGroup> g = rawGroups(data);
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 300) {
      i = readContext(g, i + 1, s);
    } else if (g[i].code == 170) {
      s.leaderType = static_cast<int>(g[i].integer());
    } else if (g[i].code == 91) {
      s.lineColour = static_cast<OdUInt32>(g[i].integer());
    } else if (g[i].code == 291) {
      s.dogleg = g[i].integer() != 0;
    }
  }
  return s;
}

OdCmColor colourOf(OdUInt32 word) {
  OdCmColor colour;
  colour.setColor(word);
  return colour;
}

//! The closed filled arrow with its tip at `tip`, pointing away from `along` (a unit vector).
OdDbEntityPtr arrowAt(const OdGePoint3d& tip, const OdGeVector3d& along, double size, const OdGeVector3d& normal) {
  const OdGeVector3d side = normal.crossProduct(along).normal() * (size / 6.0);
  const OdGePoint3d base = tip + along * size;
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setNormal(normal);
  solid->setPointAt(0, wcsToOcs(normal, tip));
  solid->setPointAt(1, wcsToOcs(normal, base + side));
  solid->setPointAt(2, wcsToOcs(normal, base - side));
  solid->setPointAt(3, wcsToOcs(normal, base - side));
  return OdDbEntityPtr(solid);
}

void addLeaderLine(const MLeaderShape& s, const Leader& leader, const LeaderLine& line, const OdGeVector3d& normal,
                   std::vector<OdDbEntityPtr>& made) {
  std::vector<OdGePoint3d> points = line.vertices;
  points.push_back(leader.last);
  if (leader.horizontal && s.dogleg && s.leaderType != 2 && leader.doglegLength > 0.0 && leader.dogleg.length() > 0.0)
    points.push_back(leader.last + leader.dogleg.normal() * leader.doglegLength);
  if (points.size() < 2) return;
  const OdGeVector3d first = points[1] - points[0];
  if (s.arrowSize > 0.0 && first.length() > 0.0) {
    OdDbEntityPtr arrow = arrowAt(points[0], first.normal(), s.arrowSize, normal);
    arrow->setColor(colourOf(s.lineColour));
    made.push_back(arrow);
    // The line starts at the arrow's base, unless the arrow is longer than the first segment.
    if (first.length() > s.arrowSize) points[0] += first.normal() * s.arrowSize;
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].isEqualTo(points[i + 1])) continue;
    OdDbLinePtr segment = OdDbLine::createObject();
    segment->setStartPoint(points[i]);
    segment->setEndPoint(points[i + 1]);
    segment->setColor(colourOf(s.lineColour));
    made.push_back(OdDbEntityPtr(segment));
  }
}

OdDbEntityPtr textOf(const MLeaderShape& s) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setNormal(s.textNormal.length() > 0.0 ? s.textNormal : OdGeVector3d::kZAxis);
  text->setLocation(s.textAt);
  if (s.textDirection.length() > 0.0) text->setDirection(s.textDirection);
  if (s.textHeight > 0.0) text->setTextHeight(s.textHeight);
  text->setWidth(s.textWidth > 0.0 ? s.textWidth * (s.scale > 0.0 ? s.scale : 1.0) : 0.0);
  if (s.attachment >= 1 && s.attachment <= 9)
    text->setAttachment(static_cast<OdDbMText::AttachmentPoint>(s.attachment));
  text->setContents(s.text);
  text->setColor(colourOf(s.textColour));
  return OdDbEntityPtr(text);
}

}  // namespace

OdResult OdDbMLeader::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const MLeaderShape s = readShape(m_raw);
  std::vector<OdDbEntityPtr> made;
  if (s.leaderType != 0) {
    for (const Leader& leader : s.leaders) {
      for (const LeaderLine& line : leader.lines) addLeaderLine(s, leader, line, m_normal, made);
    }
  }
  if (s.hasText && !s.text.isEmpty()) made.push_back(textOf(s));
  for (const OdDbEntityPtr& part : made) {
    const OdCmColor own = part->color();
    part->copyPropertiesFrom(*this);
    part->setColor(own);
    parts.append(OdRxObjectPtr(part));
  }
  return eOk;
}
