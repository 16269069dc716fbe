// AngularPlacement: the working values of one angular or arc-length build, from the vertex and the
// rays to the arc piece list, the leader and the text, which the builder's angular members read and
// write.
#pragma once

#include "drawing/dimensions/MakeDimensions.h"
#include "geometry/KcGePoint3d.h"

#include <string>

struct AngularPlacement {
  AngularPlacement(const DimVarTable& table, DimData& record, int dimensionKind)
      : t(table), data(record), kind(dimensionKind) {}
  const DimVarTable& t;
  DimData& data;
  int kind;  //!< 2 two lines, 5 three points, 100 an arc length
  int arcSymbolType = 2;
  int dragStatus = 0;
  int dragValue = 1;
  //! V the vertex, A the arc point, B1 and B2 the extension lines' base points, X and Y the arc's
  //! ends on the rays, Ps and Pe its counter-clockwise start and end, S and E the extension lines'
  //! starts and ends, L0-L1 the leader.
  KcGePoint3d V, A, B1, B2, X, Y, Ps, Pe, S1, E1, S2, E2, L0, L1;
  //! N and Q the rays' angles, thetaA the arc point's, r the radius, e the measured angle, h the
  //! text height, asz, exe and exo the scaled arrow size and extension line offsets.
  double N = 0, Q = 0, thetaA = 0, r = 0, e = 0, h = 0, asz = 0, exe = 0, exo = 0;
  bool ccw = true, small = true, ext1 = true, ext2 = true;
  //! The text box (with its gaps) and its rotation.
  double W = 0, H = 0, rho = 0;
  double leaderAngle = 0;
  bool leaderFlag = false, useLeaderAngle = false;
  //! The arc piece list: the arcs (p[0], p[1]), (p[2], p[3]), ... for every even index below k.
  double p[10] = {};
  int k = 1;
  //! The directions from the arrowhead tips X and Y to their bases.
  double dirX = 0, dirY = 0;
  //! The four candidate directions of a two-line dimension, each in [0, 2 pi).
  double cand[4] = {};
  std::wstring text;

  int iv(int slot) const { return t.integer(slot); }
};
