// The variables of an AC1015 dimension-style record in the order the record stores them, X(kind, NAME),
// kinds as in DwgHeaderAC1015_p.h; names starting with "_" are values the kit does not keep. The five
// handles (text style and arrow blocks) follow in the handle stream.
#pragma once

// clang-format off
#define KIT_DWG_AC1015_DIMSTYLE(X) \
  X(TV, DIMPOST) X(TV, DIMAPOST) X(BD, DIMSCALE) X(BD, DIMASZ) X(BD, DIMEXO) X(BD, DIMDLI) X(BD, DIMEXE) \
  X(BD, DIMRND) X(BD, DIMDLE) X(BD, DIMTP) X(BD, DIMTM) X(B, DIMTOL) X(B, DIMLIM) X(B, DIMTIH) X(B, DIMTOH) \
  X(B, DIMSE1) X(B, DIMSE2) X(BS, DIMTAD) X(BS, DIMZIN) X(BS, DIMAZIN) X(BD, DIMTXT) X(BD, DIMCEN) \
  X(BD, DIMTSZ) X(BD, DIMALTF) X(BD, DIMLFAC) X(BD, DIMTVP) X(BD, DIMTFAC) X(BD, DIMGAP) X(BD, DIMALTRND) \
  X(B, DIMALT) X(BS, DIMALTD) X(B, DIMTOFL) X(B, DIMSAH) X(B, DIMTIX) X(B, DIMSOXD) X(CMC, DIMCLRD) \
  X(CMC, DIMCLRE) X(CMC, DIMCLRT) X(BS, DIMADEC) X(BS, DIMDEC) X(BS, DIMTDEC) X(BS, DIMALTU) X(BS, DIMALTTD) \
  X(BS, DIMAUNIT) X(BS, DIMFRAC) X(BS, DIMLUNIT) X(BS, DIMDSEP) X(BS, DIMTMOVE) X(BS, DIMJUST) X(B, DIMSD1) \
  X(B, DIMSD2) X(BS, DIMTOLJ) X(BS, DIMTZIN) X(BS, DIMALTZ) X(BS, DIMALTTZ) X(B, DIMUPT) X(BS, DIMATFIT) \
  X(BS, DIMLWD) X(BS, DIMLWE) X(B, _UNKNOWN)
// clang-format on
