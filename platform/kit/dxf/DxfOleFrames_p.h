// The DXF description of the OLE frame (OLE2FRAME): its record, rows in the writers' order and the
// conversions to and from the kit entity. The frame's corners travel as its upper left and lower right;
// the object's data as binary chunks. R12 files carry no OLE frame.
#pragma once

#include "kit/OdDbOle2Frame.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfRaw_p.h"

#include <string>

namespace kitdxf {

struct DxfOleFrameData {
  int version = 2;  //!< 70: written 2
  OdString userType;
  OdGePoint3d upLeft, lowRight;
  int objectType = 2;     //!< 71: written 2 (embedded)
  int paperSpace = 0;     //!< 72: written only, given by the writer's caller (1 in paper space)
  int size = 0;           //!< 90: written only, the data's size
  std::string data;       //!< 310
  OdString end = u"OLE";  //!< 1: written "OLE"
};

struct DxfOleFrame {
  using Entity = OdDbOle2Frame;
  using Data = DxfOleFrameData;
  static constexpr const char* kName = "OLE2FRAME";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbOle2Frame"),
      dxfInt(70, &Data::version, DxfOut::Constant),
      dxfText(3, &Data::userType),
      dxfPoint(10, &Data::upLeft),
      dxfPoint(11, &Data::lowRight),
      dxfInt(71, &Data::objectType, DxfOut::Constant),
      dxfInt(72, &Data::paperSpace, DxfOut::WrittenOnly),
      dxfInt(90, &Data::size, DxfOut::WrittenOnly),
      dxfBytes(310, &Data::data),
      dxfText(1, &Data::end, DxfOut::Constant),
  };

  //! `keep` runs the position, which the kit may refuse.
  template <class Keep>
  static void apply(OdDbOle2Frame& o, const Data& d, Keep&& keep) {
    o.setUserType(d.userType);
    OdRectangle3d r;
    r.upLeft = d.upLeft;
    r.lowRight = d.lowRight;
    r.upRight = OdGePoint3d(d.lowRight.x, d.upLeft.y, d.upLeft.z);
    r.lowLeft = OdGePoint3d(d.upLeft.x, d.lowRight.y, d.lowRight.z);
    keep([&] { o.setPosition(r); });
    o.getItemHandler()->setCompoundDocument(toBinaryData(d.data));
  }
  static Data capture(const OdDbOle2Frame& o) {
    Data d;
    d.userType = o.userType();
    OdRectangle3d r;
    o.position(r);
    d.upLeft = r.upLeft;
    d.lowRight = r.lowRight;
    const OdBinaryData& data = o.getItemHandler()->compoundDocument();
    d.size = static_cast<int>(data.size());
    d.data.assign(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
    return d;
  }
};

}  // namespace kitdxf
