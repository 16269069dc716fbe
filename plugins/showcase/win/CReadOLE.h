// CReadOLE: the client item through which the spreadsheet functions read the embedded objects of a
// drawing (a plain OLE client item of the class layer, creatable by its run-time class name
// "CReadOLE"). It adds no data; the module registers the class with the class layer when it is loaded
// and the registration goes with the module.
#pragma once

#include "afx/win/afxole.h"

class CReadOLE : public COleClientItem {
  DECLARE_DYNCREATE(CReadOLE)

 public:
  explicit CReadOLE(COleDocument* container = nullptr) : COleClientItem(container) {}
  ~CReadOLE() override = default;

  void AssertValid() const override {}
  void Dump(CDumpContext& /*dc*/) const override {}
};
