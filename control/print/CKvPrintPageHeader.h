// CKvPrintPageHeader: texts a caller puts into the corners and the middle of the top and bottom edges
// of every printed page (a title, a date, a page note), printed after the drawing.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <vector>

class CDC;

class TARVO52_API CKvPrintPageHeader {
 public:
  //! 1 top left, 2 top centre, 3 top right, 4 bottom left, 5 bottom centre, 6 bottom right; any
  //! other value prints at the bottom, centred.
  enum Pos : int { kTopLeft = 1, kTopCenter, kTopRight, kBottomLeft, kBottomCenter, kBottomRight };

  struct Item {
    CString text;
    CString face;
    //! Text height factor, millimetres of the page.
    double height = 0;
    int position = kTopLeft;
  };

  CKvPrintPageHeader();
  virtual ~CKvPrintPageHeader();
  CKvPrintPageHeader(const CKvPrintPageHeader& other);
  CKvPrintPageHeader& operator=(const CKvPrintPageHeader& other);

  //! Appends one item; items print in the order added.
  void Add(const CString& text, const CString& face, double height, Pos position);
  //! Draws every item on the page of `dc`, `pixelsPerMm` device pixels a millimetre.
  void DoPrint(CDC* dc, double pixelsPerMm) const;

  const std::vector<Item>& Items() const { return *m_items; }

  //! The text box of an item `textWidth` pixels wide on a page of `pageWidth` by `pageHeight` pixels:
  //! `size` pixels high, one millimetre (`margin` pixels) inside the page's edges.
  static CRect TextBox(int position, int pageWidth, int pageHeight, int margin, int size, int textWidth);

 private:
  std::vector<Item>* m_items;
};
