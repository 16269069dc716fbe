// RadialPlacement: the working values of one radial or diametric build and the line set that its
// placement fills and its emission draws. The builder's radial placement members read and write it.
#pragma once

#include "drawing/dimensions/MakeDimensions.h"
#include "geometry/KcGePoint3d.h"

//! One line of the line set: drawn when `on` is not 0.
struct RadialPiece {
  int on = 0;
  KcGePoint3d start, end;
};

//! The pieces of a radial or diametric dimension: line 0 and 1 the two parts of the dimension line
//! (from the far end or the centre, and from the chord-side arrowhead, towards the text), line 2 the
//! whole line or the leader, line 3 the landing, line 4 the second piece of a split line or the
//! short line beyond a forced diameter's far arrowhead, line 5 the forced line inside the circle;
//! arrowhead 0 at the far end, 1 at the chord point.
struct RadialDimLines {
  RadialDimLines() { line[0].on = line[1].on = 1; }
  RadialPiece line[6];
  int arrowOn[2] = {1, 1};
  KcGePoint3d arrow[2];
  int inside = 1;  //!< text and arrowheads stand inside the circle
  int fits = 1;    //!< the inside text leaves room for the arrowheads
  double textRotation = 0.0;
};

//! The working values of one build: copies of the geometry's points (P8 the centre or the far end,
//! P9 the text position, P11 the circle's centre, P12 the user's text position, P13 the chord
//! point), the centre C, the radius, the arrow size and the two text boxes (W x H measured at the
//! text rotation, W0 x H0 at rotation 0, each with its gaps).
struct RadialPlacement {
  RadialPlacement(const DimVarTable& table, DimData& record, bool isDiametric)
      : t(table), data(record), diametric(isDiametric) {}
  const DimVarTable& t;
  DimData& data;
  bool diametric;
  RadialDimLines ls;
  KcGePoint3d C, P8, P9, P11, P12, P13;
  double r = 0.0;
  double asz = 0.0;
  double W = 0.0, H = 0.0;
  double W0 = 0.0, H0 = 0.0;

  int iv(int slot) const { return t.integer(slot); }
  //! DIMSD1 and DIMSD2 both set: no dimension line and no arrowheads.
  bool bothSuppressed() const { return iv(kDIMSD1) != 0 && iv(kDIMSD2) != 0; }
};
