// OdDxfCode: the value kind of a DXF group code, by the ranges of the DXF reference.
#pragma once

#include "kit/KitDbExport.h"

class KVKITDB_API OdDxfCode {
 public:
  enum Type : int {
    Unknown = 0,
    Name,
    String,
    Bool,
    Integer8,
    Integer16,
    Integer32,
    Integer64,
    Double,
    Angle,
    Point,
    BinaryChunk,
    LayerName,
    Handle,
    ObjectId,
    SoftPointerId,
    HardPointerId,
    SoftOwnershipId,
    HardOwnershipId
  };

  //! The kind of group code `code`; codes outside the reference's ranges (5011 among them) are Unknown.
  static Type _getType(int code) noexcept;
};
