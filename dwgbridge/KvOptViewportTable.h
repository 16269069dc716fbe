// KvOptViewportTable: the viewport-table pass of the whole-database transfer (the tiled viewports and
// "*Active"), and the view-coordinate conversion that carries a view's centre point between the
// program's and the kit's conventions.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "geometry/KcGePoint2d.h"

class KvOptDatabase;

class KVDWG52_API KvOptViewportTable {
 public:
  explicit KvOptViewportTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptViewportTable();

  //! Kit records into the program table (a record of the same name, erased or not, is refreshed); the
  //! view twist changes sign, tiny direction and target components become 0. False when the program
  //! table cannot be opened; an error ends the walk, the records carried stay, the result is true.
  bool Od2Kc();
  //! Program records into the kit table: a name holding "*" becomes "*U" (a GUID text when the kit
  //! refuses either); a height or width below 0.0001 or above 1e50 is written as 1. An error while
  //! copying costs the rest of that record only.
  bool Kc2Od();

 private:
  KvOptDatabase* m_pOwner;
};

//! The square root of `a` by a bit-level first guess and four Newton steps (1 near 1, 0 near 0).
KVDWG52_API double ViewSqrt(double a);

//! The frame of `origin` and the vectors `first` and `second` (3 doubles each): x along `first`, z
//! their normal; a degenerate pair gives the world frame. Each out pointer may be null.
KVDWG52_API void ViewCoordinateFrame(const double origin[3], const double first[3], const double second[3],
                                     double outOrigin[3], double xAxis[3], double yAxis[3], double zAxis[3]);

//! A view point (toView false: view → world) or a world point (toView true: world → view) of the view
//! looking along `direction` at `target` with `twist`, the world points on the plane z = `elevation`.
KVDWG52_API KcGePoint2d ConvertViewPoint(bool toView, double px, double py, double dx, double dy, double dz,
                                         double twist, double tx, double ty, double tz, double elevation);
