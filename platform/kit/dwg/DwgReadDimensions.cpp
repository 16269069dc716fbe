// The DWG reader's dimensions: the part every kind shares and each kind's own points and values, through
// the kinds' fields (DwgDimensions_p.h).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgDimensions_p.h"

namespace kitdwg::reading {

void Reader::dimension(Decoded& d) {
  const std::string& type = d.o.typeName;
  if (type == DwgDimensionFields<kitdxf::DxfOrdinateDimension>::kType)
    dimensionOf<kitdxf::DxfOrdinateDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::DxfRotatedDimension>::kType)
    dimensionOf<kitdxf::DxfRotatedDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::DxfAlignedDimension>::kType)
    dimensionOf<kitdxf::DxfAlignedDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::Dxf3PointAngularDimension>::kType)
    dimensionOf<kitdxf::Dxf3PointAngularDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::Dxf2LineAngularDimension>::kType)
    dimensionOf<kitdxf::Dxf2LineAngularDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::DxfRadialDimension>::kType)
    dimensionOf<kitdxf::DxfRadialDimension>(d);
  else if (type == DwgDimensionFields<kitdxf::DxfArcDimension>::kType)
    dimensionOf<kitdxf::DxfArcDimension>(d);
  else
    dimensionOf<kitdxf::DxfDiametricDimension>(d);
}

//! The kind's record from its fields, then into a new dimension: the kind's values (a value the entity
//! refuses leaves the rest of them unused, as a guard does), the common part, the style and the block.
template <class Kind>
void Reader::dimensionOf(Decoded& d) {
  DxfDimensionData data;
  readDwgFields(d.bits, dwgDimensionFieldsOf<Kind>(), data, m_version,
                [this](const std::string& bytes) { return text(bytes); });
  OdSmartPtr<typename Kind::Entity> kind = Kind::Entity::createObject();
  guard([&] { Kind::apply(*kind, data); });
  OdDbDimensionPtr dim = kind;
  kitdxf::dxfApplyDimensionCommon(*dim, data);
  dim->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
  dim->setDimBlockId(idOf(d.h.readH().absolute(d.o.handle)));
  placeEntity(dim.get(), d.o);
}

}  // namespace kitdwg::reading
