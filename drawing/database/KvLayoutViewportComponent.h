// KvLayoutViewportComponent: the display component of a layout, the object that owns the display
// kernel's display of that layout and knows its view record, paper sheet and block table record.
// Only the interface: the layout's own component and the composite implement it.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

class KvDisplay;

class KvLayoutViewportComponent {
 public:
  virtual ~KvLayoutViewportComponent() = default;
  //! Creates the layout's display when it has none.
  virtual void CreateDisplayHandle() = 0;
  //! The display, or null before it is created.
  virtual KvDisplay* DisplayHandle() = 0;
  virtual KcDbObjectId ActiveViewRecordId() = 0;
  virtual KcDbObjectId LayoutBackgroundId() = 0;
  virtual KcDbObjectId getBlockTableRecordId() = 0;
  virtual KcDbObjectId CustomBackgroundId() = 0;
  virtual KcDbObjectId GeLayoutId() = 0;
};
