// The DWG reader's hatches (boundary loops and edges, pattern lines, gradients, seed points) and the
// modeller's entities (regions, solids and bodies, their SAT text).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgHatch_p.h"

namespace kitdwg::reading {

//! A hatch, by the rows of DwgHatch_p.h: a gradient fill (AC1018 on) keeps its data; the rest is applied
//! as the DXF reader applies it, each step the kit refuses left out.
void Reader::hatch(Decoded& d) {
  BitReader& b = d.bits;
  DwgHatchData data;
  readDwgFields(b, std::span<const DwgField<DwgHatchData>>(DwgHatch::kGradientFields), data, m_version, texts());
  if (data.gradient) {
    d.unread = true;
    return;
  }
  readDwgFields(b, std::span<const DwgField<DwgHatchData>>(DwgHatch::kFields), data, m_version, texts());
  OdDbHatchPtr h = OdDbHatch::createObject();
  kitdxf::DxfHatch::apply(*h, data, [&](auto&& set) { guard(set); });
  placeEntity(h.get(), d.o);
}

//! Regions, solids and bodies: their SAT text in blocks, each character coded as 159 minus itself
//! (printable ones); binary (SAB) data and the wireframe that follows are not read.
void Reader::acisEntity(Decoded& d) {
  BitReader& b = d.bits;
  OdSmartPtr<OdDbAcisEntity> a;
  if (d.o.typeName == "REGION")
    a = OdDbRegion::createObject();
  else if (d.o.typeName == "BODY")
    a = OdDbBody::createObject();
  else
    a = OdDb3dSolid::createObject();
  std::string sat;
  if (b.readB()) {
    // From AC1027 the modeller data lives in a data-storage section of its own, not read: kept raw.
    if (m_version >= 1027) {
      d.unread = true;
      return;
    }
  } else {
    (void)b.readB();
    if (b.readBS() != 1) {
      d.unread = true;  // binary modeller data stays raw
      return;
    }
    for (;;) {
      const std::int32_t size = b.readBL();
      if (size == 0) break;
      if (size < 0 || std::size_t(size) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      const std::size_t at = sat.size();
      sat.resize(at + static_cast<std::size_t>(size));
      b.readBytes(reinterpret_cast<std::uint8_t*>(sat.data() + at), static_cast<std::size_t>(size));
    }
    for (char& c : sat) {
      const auto u = static_cast<unsigned char>(c);
      if (u > 32 && u < 127) c = static_cast<char>(159 - u);
    }
  }
  OdBinaryData data;
  data.resize(static_cast<unsigned>(sat.size()));
  if (!sat.empty()) std::memcpy(data.asArrayPtr(), sat.data(), sat.size());
  a->setAcisData(data);
  placeEntity(a.get(), d.o);
}

}  // namespace kitdwg::reading
