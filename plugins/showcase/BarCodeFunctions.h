// Two-dimensional bar codes (custom functions of group "SampleShowcase"): a square matrix drawn as
// filled unit squares in a new anonymous block, referenced with the key text as "CODEBAR_GUID" data.
//
// - PzqdFun_InsertBarCode (insertion point, scale, key text, then the columns left to right, each
//   from its top module): "0" is a dark module (true colour 1, 1, 1) on a light background two modules
//   wider on every side (254, 254, 254). False before the drawing is touched for an empty key, an empty
//   column, columns of unequal length or a matrix that is not square.
// - PzqdFun_IsHaveBarCode (points p1, p2): whether a bar-code reference of the window p1-p2 lies
//   within |p2 - p1| of p1.
// - PzqdFun_GetBarCode (points p1, p2): per bar-code reference inside the window (edges included) with
//   a key, its insertion point and key. False when there is none.
#pragma once

class KvResbuf;

namespace Showcase {

bool InsertBarCode(KvResbuf* arguments, KvResbuf* result);
bool IsHaveBarCode(KvResbuf* arguments, KvResbuf* result);
bool GetBarCode(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
