// The header-variable table of the kit database: one row per variable drives the typed accessors of
// OdDbDatabase, the generic access by name (getSysVar/setSysVar), the file headers and the dumps.
//
// KIT_HEADER_VARS(X) rows:  X(NAME, type, dxfCode, firstDxfVersion, check, englishDefault, metricDefault)
// KIT_DIM_VARS(D) rows:     D(NAME, lower, Camel, type, headerCode, recordCode, firstDxfVersion, check,
//                             englishDefault, metricDefault)
//   the dimension variables shared by the header (getDIMXXX/setDIMXXX) and dimension-style records
//   (dimxxx()/setDimxxx()); KIT_DIM_RECORD_VARS(D) are the ones only records carry.
// firstDxfVersion is the OdDb::DwgVersion number of the first DXF header that has the variable (0: none;
// the variable travels only through drawing headers of the versions that define it). `check` is an
// expression of the new value `v`, evaluated by the setter before it stores anything; the names it uses
// are defined where the rows are expanded.
#pragma once

// clang-format off
#define KIT_HEADER_VARS(X) \
  X(ANGBASE,          double,            50, 16, isFinite(v),                 0.0, 0.0) \
  X(ANGDIR,           bool,              70, 16, true,                        false, false) \
  X(ATTMODE,          OdInt16,           70, 16, inRange(v, 0, 2),            1, 1) \
  X(AUNITS,           OdInt16,           70, 16, inRange(v, 0, 4),            0, 0) \
  X(AUPREC,           OdInt16,           70, 16, inRange(v, 0, 8),            0, 0) \
  X(CAMERADISPLAY,    bool,             290, 27, true,                        false, false) \
  X(CAMERAHEIGHT,     double,            40, 27, isFinite(v),                 0.0, 0.0) \
  X(CECOLOR,          OdCmColor,         62, 16, true,                        OdCmColor(OdCmEntityColor::kByLayer), OdCmColor(OdCmEntityColor::kByLayer)) \
  X(CELTSCALE,        double,            40, 23, isPositive(v),               1.0, 1.0) \
  X(CELTYPE,          OdDbObjectId,       6, 16, isRecordOf(v, kLinetypeTable, false), OdDbObjectId(), OdDbObjectId()) \
  X(CELWEIGHT,        OdDb::LineWeight, 370, 23, isLineWeight(v),             OdDb::kLnWtByLayer, OdDb::kLnWtByLayer) \
  X(CHAMFERA,         double,            40, 16, isNonNegative(v),            0.0, 0.0) \
  X(CHAMFERB,         double,            40, 16, isNonNegative(v),            0.0, 0.0) \
  X(CHAMFERC,         double,            40, 23, isNonNegative(v),            0.0, 0.0) \
  X(CHAMFERD,         double,            40, 23, isNonNegative(v),            0.0, 0.0) \
  X(CLAYER,           OdDbObjectId,       8, 16, isRecordOf(v, kLayerTable, false), OdDbObjectId(), OdDbObjectId()) \
  X(CMLJUST,          OdInt16,           70, 23, inRange(v, 0, 2),            0, 0) \
  X(CMLSCALE,         double,            40, 23, isPositive(v),               1.0, 20.0) \
  X(CMLSTYLE,         OdDbObjectId,       2, 23, isMlineStyle(v),             OdDbObjectId(), OdDbObjectId()) \
  X(CSHADOW,          OdDb::ShadowFlags, 280, 27, inRange(v, 0, 3),           OdDb::kShadowsCastAndReceive, OdDb::kShadowsCastAndReceive) \
  X(DGNFRAME,         OdInt8,           280, 27, inRange(v, 0, 2),            2, 2) \
  X(DIMASO,           bool,              70, 16, true,                        true, true) \
  X(DIMASSOC,         OdInt16,          280, 25, inRange(v, 0, 2),            2, 2) \
  X(DIMSHO,           bool,              70, 16, true,                        true, true) \
  X(DIMSTYLE,         OdDbObjectId,       2, 16, isRecordOf(v, kDimStyleTable, false), OdDbObjectId(), OdDbObjectId()) \
  X(DISPSILH,         bool,              70, 23, true,                        false, false) \
  X(DWFFRAME,         OdInt8,           280, 27, inRange(v, 0, 2),            2, 2) \
  X(ELEVATION,        double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(ENDCAPS,          OdDb::EndCaps,    280, 23, inRange(v, 0, 3),            OdDb::kEndCapNone, OdDb::kEndCapNone) \
  X(EXTMAX,           OdGePoint3d,       10, 16, true,                        OdGePoint3d(-1e20, -1e20, -1e20), OdGePoint3d(-1e20, -1e20, -1e20)) \
  X(EXTMIN,           OdGePoint3d,       10, 16, true,                        OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(1e20, 1e20, 1e20)) \
  X(EXTNAMES,         bool,             290, 23, true,                        true, true) \
  X(FACETRES,         double,            40,  0, inRange(v, 0.01, 10.0),      0.5, 0.5) \
  X(FILLETRAD,        double,            40, 16, isNonNegative(v),            0.5, 10.0) \
  X(FILLMODE,         bool,              70, 16, true,                        true, true) \
  X(FINGERPRINTGUID,  OdString,           2, 23, true,                        OdString(u"{00000000-0000-0000-0000-000000000000}"), OdString(u"{00000000-0000-0000-0000-000000000000}")) \
  X(HALOGAP,          OdInt16,          280, 25, inRange(v, 0, 100),          0, 0) \
  X(HIDETEXT,         bool,             280, 25, true,                        true, true) \
  X(INDEXCTL,         OdInt16,          280, 25, inRange(v, 0, 3),            0, 0) \
  X(INSBASE,          OdGePoint3d,       10, 16, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(INSUNITS,         OdDb::UnitsValue,  70, 23, inRange(v, 0, 24),           OdDb::kUnitsInches, OdDb::kUnitsMillimeters) \
  X(ISOLINES,         OdUInt16,          70,  0, inRange(v, 0, 2047),         4, 4) \
  X(JOINSTYLE,        OdDb::JoinStyle,  280, 23, inRange(v, 0, 3),            OdDb::kJnStylNone, OdDb::kJnStylNone) \
  X(LATITUDE,         double,            40, 27, isFinite(v),                 37.795, 37.795) \
  X(LIGHTGLYPHDISPLAY, OdInt8,          280, 27, inRange(v, 0, 1),            1, 1) \
  X(LIMCHECK,         bool,              70, 16, true,                        false, false) \
  X(LIMMAX,           OdGePoint2d,       10, 16, true,                        OdGePoint2d(12.0, 9.0), OdGePoint2d(420.0, 297.0)) \
  X(LIMMIN,           OdGePoint2d,       10, 16, true,                        OdGePoint2d(), OdGePoint2d()) \
  X(LOFTANG1,         double,            40, 27, isFinite(v),                 1.5707963267948966, 1.5707963267948966) \
  X(LOFTANG2,         double,            40, 27, isFinite(v),                 1.5707963267948966, 1.5707963267948966) \
  X(LOFTMAG1,         double,            40, 27, isFinite(v),                 0.0, 0.0) \
  X(LOFTMAG2,         double,            40, 27, isFinite(v),                 0.0, 0.0) \
  X(LOFTNORMALS,      OdInt32,          280, 27, inRange(v, 0, 6),            1, 1) \
  X(LOFTPARAM,        OdInt32,           70, 27, inRange(v, 0, 15),           7, 7) \
  X(LONGITUDE,        double,            40, 27, isFinite(v),                 -122.394, -122.394) \
  X(LTSCALE,          double,            40, 16, isPositive(v),               1.0, 1.0) \
  X(LUNITS,           OdInt16,           70, 16, inRange(v, 1, 5),            2, 2) \
  X(LUPREC,           OdInt16,           70, 16, inRange(v, 0, 8),            4, 4) \
  X(LWDISPLAY,        bool,             290, 23, true,                        false, false) \
  X(MAXACTVP,         OdInt16,           70, 16, inRange(v, 2, 64),           64, 64) \
  X(MEASUREMENT,      OdDb::MeasurementValue, 70, 23, inRange(v, 0, 1),       OdDb::kEnglish, OdDb::kMetric) \
  X(MENU,             OdString,           1, 16, true,                        OdString(u"."), OdString(u".")) \
  X(MIRRTEXT,         bool,              70, 16, true,                        true, true) \
  X(NORTHDIRECTION,   double,            40, 27, isFinite(v),                 0.0, 0.0) \
  X(OBSCUREDCOLOR,    OdInt16,           70, 25, inRange(v, 0, 257),          257, 257) \
  X(OBSCUREDLTYPE,    OdInt16,          280, 25, inRange(v, 0, 11),           0, 0) \
  X(ORTHOMODE,        bool,              70, 16, true,                        false, false) \
  X(PDMODE,           OdInt16,           70, 16, isPointMode(v),              0, 0) \
  X(PDSIZE,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(PELEVATION,       double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(PELLIPSE,         bool,              70,  0, true,                        false, false) \
  X(PEXTMAX,          OdGePoint3d,       10, 16, true,                        OdGePoint3d(-1e20, -1e20, -1e20), OdGePoint3d(-1e20, -1e20, -1e20)) \
  X(PEXTMIN,          OdGePoint3d,       10, 16, true,                        OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(1e20, 1e20, 1e20)) \
  X(PINSBASE,         OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PLIMCHECK,        bool,              70, 16, true,                        false, false) \
  X(PLIMMAX,          OdGePoint2d,       10, 16, true,                        OdGePoint2d(12.0, 9.0), OdGePoint2d(420.0, 297.0)) \
  X(PLIMMIN,          OdGePoint2d,       10, 16, true,                        OdGePoint2d(), OdGePoint2d()) \
  X(PLINEGEN,         bool,              70, 16, true,                        false, false) \
  X(PLINEWID,         double,            40, 16, isNonNegative(v),            0.0, 0.0) \
  X(PROJECTNAME,      OdString,           1, 25, true,                        OdString(), OdString()) \
  X(PROXYGRAPHICS,    OdInt16,           70, 23, inRange(v, 0, 1),            1, 1) \
  X(PSLTSCALE,        bool,              70, 16, true,                        true, true) \
  X(PSOLHEIGHT,       double,            40, 27, isFinite(v),                 0.08, 80.0) \
  X(PSOLWIDTH,        double,            40, 27, isFinite(v),                 0.005, 5.0) \
  X(PSTYLEMODE,       bool,             290, 23, isUnchanged(v, m_vars.v_PSTYLEMODE), true, true) \
  X(PSVPSCALE,        double,            40, 23, isFinite(v),                 0.0, 0.0) \
  X(PUCSBASE,         OdDbObjectId,       2, 23, isRecordOf(v, kUCSTable, true), OdDbObjectId(), OdDbObjectId()) \
  X(PUCSNAME,         OdDbObjectId,       2, 16, isRecordOf(v, kUCSTable, true), OdDbObjectId(), OdDbObjectId()) \
  X(PUCSORG,          OdGePoint3d,       10, 16, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGBACK,      OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGBOTTOM,    OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGFRONT,     OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGLEFT,      OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGRIGHT,     OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSORGTOP,       OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(PUCSXDIR,         OdGeVector3d,      10, 16, isUcsAxis(v, m_vars.v_PUCSYDIR), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0)) \
  X(PUCSYDIR,         OdGeVector3d,      10, 16, isUcsAxis(v, m_vars.v_PUCSXDIR), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0)) \
  X(QTEXTMODE,        bool,              70, 16, true,                        false, false) \
  X(REGENMODE,        bool,              70, 16, true,                        true, true) \
  X(SHADEDGE,         OdInt16,           70, 16, inRange(v, 0, 3),            3, 3) \
  X(SHADEDIF,         OdInt16,           70, 16, inRange(v, 0, 100),          70, 70) \
  X(SHADOWPLANELOCATION, double,         40, 27, isFinite(v),                 0.0, 0.0) \
  X(SHOWHIST,         OdInt8,           280, 27, inRange(v, 0, 2),            1, 1) \
  X(SKETCHINC,        double,            40, 16, isPositive(v),               0.1, 1.0) \
  X(SKPOLY,           bool,              70, 16, true,                        false, false) \
  X(SOLIDHIST,        OdInt8,           280, 27, inRange(v, 0, 1),            0, 0) \
  X(SPLFRAME,         bool,              70, 16, true,                        false, false) \
  X(SPLINESEGS,       OdInt16,           70, 16, true,                        8, 8) \
  X(SPLINETYPE,       OdInt16,           70, 16, (v == 5 || v == 6),          6, 6) \
  X(STEPSIZE,         double,            40, 27, isFinite(v),                 6.0, 100.0) \
  X(STEPSPERSEC,      double,            40, 27, isFinite(v),                 2.0, 24.0) \
  X(STYLESHEET,       OdString,           1, 23, true,                        OdString(), OdString()) \
  X(SURFTAB1,         OdInt16,           70, 16, inRange(v, 2, 32766),        6, 6) \
  X(SURFTAB2,         OdInt16,           70, 16, inRange(v, 2, 32766),        6, 6) \
  X(SURFTYPE,         OdInt16,           70, 16, (v == 5 || v == 6 || v == 8), 6, 6) \
  X(SURFU,            OdInt16,           70, 16, inRange(v, 0, 200),          6, 6) \
  X(SURFV,            OdInt16,           70, 16, inRange(v, 0, 200),          6, 6) \
  X(TEXTQLTY,         OdUInt16,          70,  0, inRange(v, 0, 100),          50, 50) \
  X(TEXTSIZE,         double,            40, 16, isPositive(v),               0.2, 2.5) \
  X(TEXTSTYLE,        OdDbObjectId,       7, 16, isRecordOf(v, kTextStyleTable, false), OdDbObjectId(), OdDbObjectId()) \
  X(THICKNESS,        double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(TILEMODE,         bool,              70, 16, true,                        true, true) \
  X(TIMEZONE,         OdDb::TimeZone,    70, 27, true,                        OdDb::TimeZone(-8000), OdDb::TimeZone(-8000)) \
  X(TRACEWID,         double,            40, 16, isNonNegative(v),            0.05, 1.0) \
  X(TREEDEPTH,        OdInt16,           70, 23, true,                        3020, 3020) \
  X(TSTACKALIGN,      OdUInt16,          70,  0, inRange(v, 0, 2),            1, 1) \
  X(TSTACKSIZE,       OdUInt16,          70,  0, inRange(v, 25, 125),         70, 70) \
  X(UCSBASE,          OdDbObjectId,       2, 23, isRecordOf(v, kUCSTable, true), OdDbObjectId(), OdDbObjectId()) \
  X(UCSNAME,          OdDbObjectId,       2, 16, isRecordOf(v, kUCSTable, true), OdDbObjectId(), OdDbObjectId()) \
  X(UCSORG,           OdGePoint3d,       10, 16, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGBACK,       OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGBOTTOM,     OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGFRONT,      OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGLEFT,       OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGRIGHT,      OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSORGTOP,        OdGePoint3d,       10, 23, true,                        OdGePoint3d(), OdGePoint3d()) \
  X(UCSXDIR,          OdGeVector3d,      10, 16, isUcsAxis(v, m_vars.v_UCSYDIR), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0)) \
  X(UCSYDIR,          OdGeVector3d,      10, 16, isUcsAxis(v, m_vars.v_UCSXDIR), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0)) \
  X(UNITMODE,         OdInt16,           70, 16, inRange(v, 0, 1),            0, 0) \
  X(USERI1,           OdInt16,           70, 16, true,                        0, 0) \
  X(USERI2,           OdInt16,           70, 16, true,                        0, 0) \
  X(USERI3,           OdInt16,           70, 16, true,                        0, 0) \
  X(USERI4,           OdInt16,           70, 16, true,                        0, 0) \
  X(USERI5,           OdInt16,           70, 16, true,                        0, 0) \
  X(USERR1,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(USERR2,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(USERR3,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(USERR4,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(USERR5,           double,            40, 16, isFinite(v),                 0.0, 0.0) \
  X(USRTIMER,         bool,              70, 16, true,                        true, true) \
  X(VERSIONGUID,      OdString,           2, 23, true,                        OdString(u"{00000000-0000-0000-0000-000000000000}"), OdString(u"{00000000-0000-0000-0000-000000000000}")) \
  X(WIPEOUTFRAME,     OdInt16,           70,  0, inRange(v, 0, 2),            1, 1) \
  X(WORLDVIEW,        bool,              70, 16, true,                        true, true) \
  X(XCLIPFRAME,       OdInt16,          280, 25, inRange(v, 0, 2),            0, 0) \
  X(XEDIT,            bool,             290, 23, true,                        true, true) \
  X(3DDWFPREC,        double,            40, 27, inRange(v, 1.0, 6.0),        2.0, 2.0)

// Each row spells the name three ways because the preprocessor can paste tokens but cannot change
// their case. Header codes repeat freely, as a header variable is found by its name, while a
// record's fields are told apart by code alone, so every recordCode must stay unique: DIMTXT is 40
// in the header but 140 in a record, where 40 is DIMSCALE. Defaults are paired by unit system:
// DIMALTF is 25.4 for English and 1/25.4 = 0.03937 for metric. DIMJOGANG is in radians, 5 to 90
// degrees with 45 as default. Commas inside a check must stay within parentheses, or the row
// splits into extra arguments.
#define KIT_DIM_VARS(D) \
  D(DIMADEC,   dimadec,   Dimadec,   OdInt16,          70, 179, 23, inRange(v, -1, 8),     0, 0) \
  D(DIMALT,    dimalt,    Dimalt,    bool,             70, 170, 16, true,                  false, false) \
  D(DIMALTD,   dimaltd,   Dimaltd,   OdUInt16,         70, 171, 16, inRange(v, 0, 8),      2, 3) \
  D(DIMALTF,   dimaltf,   Dimaltf,   double,           40, 143, 16, isFinite(v),           25.4, 0.03937007874015748) \
  D(DIMALTRND, dimaltrnd, Dimaltrnd, double,           40, 148, 23, isFinite(v),           0.0, 0.0) \
  D(DIMALTTD,  dimalttd,  Dimalttd,  OdInt16,          70, 274, 23, inRange(v, 0, 8),      2, 3) \
  D(DIMALTTZ,  dimalttz,  Dimalttz,  OdUInt8,          70, 286, 23, inRange(v, 0, 15),     0, 0) \
  D(DIMALTU,   dimaltu,   Dimaltu,   OdInt16,          70, 273, 23, inRange(v, 1, 8),      2, 2) \
  D(DIMALTZ,   dimaltz,   Dimaltz,   OdUInt8,          70, 285, 23, inRange(v, 0, 15),     0, 0) \
  D(DIMAPOST,  dimapost,  Dimapost,  OdString,          1,   4, 16, true,                  OdString(), OdString()) \
  D(DIMARCSYM, dimarcsym, Dimarcsym, OdInt16,          70,  90, 27, inRange(v, 0, 2),      0, 0) \
  D(DIMASZ,    dimasz,    Dimasz,    double,           40,  41, 16, isNonNegative(v),      0.18, 2.5) \
  D(DIMATFIT,  dimatfit,  Dimatfit,  OdInt16,          70, 289, 23, inRange(v, 0, 3),      3, 3) \
  D(DIMAUNIT,  dimaunit,  Dimaunit,  OdInt16,          70, 275, 23, inRange(v, 0, 4),      0, 0) \
  D(DIMAZIN,   dimazin,   Dimazin,   OdInt16,          70,  79, 23, inRange(v, 0, 3),      0, 0) \
  D(DIMBLK,    dimblk,    Dimblk,    OdDbObjectId,      1, 342, 16, isRecordOf(v, kBlockTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMBLK1,   dimblk1,   Dimblk1,   OdDbObjectId,      1, 343, 16, isRecordOf(v, kBlockTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMBLK2,   dimblk2,   Dimblk2,   OdDbObjectId,      1, 344, 16, isRecordOf(v, kBlockTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMCEN,    dimcen,    Dimcen,    double,           40, 141, 16, isFinite(v),           0.09, 2.5) \
  D(DIMCLRD,   dimclrd,   Dimclrd,   OdCmColor,        70, 176, 16, true,                  OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock)) \
  D(DIMCLRE,   dimclre,   Dimclre,   OdCmColor,        70, 177, 16, true,                  OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock)) \
  D(DIMCLRT,   dimclrt,   Dimclrt,   OdCmColor,        70, 178, 16, true,                  OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock)) \
  D(DIMDEC,    dimdec,    Dimdec,    OdInt16,          70, 271, 23, inRange(v, 0, 8),      4, 2) \
  D(DIMDLE,    dimdle,    Dimdle,    double,           40,  46, 16, isFinite(v),           0.0, 0.0) \
  D(DIMDLI,    dimdli,    Dimdli,    double,           40,  43, 16, isNonNegative(v),      0.38, 3.75) \
  D(DIMDSEP,   dimdsep,   Dimdsep,   OdChar,           70, 278, 23, (v != 0),              OdChar(u'.'), OdChar(u',')) \
  D(DIMEXE,    dimexe,    Dimexe,    double,           40,  44, 16, isNonNegative(v),      0.18, 1.25) \
  D(DIMEXO,    dimexo,    Dimexo,    double,           40,  42, 16, isFinite(v),           0.0625, 0.625) \
  D(DIMFRAC,   dimfrac,   Dimfrac,   OdInt16,          70, 276, 23, inRange(v, 0, 2),      0, 0) \
  D(DIMFXL,    dimfxl,    Dimfxl,    double,           40,  49, 27, isNonNegative(v),      1.0, 1.0) \
  D(DIMFXLON,  dimfxlon,  Dimfxlon,  bool,             70, 290, 27, true,                  false, false) \
  D(DIMGAP,    dimgap,    Dimgap,    double,           40, 147, 16, isFinite(v),           0.09, 0.625) \
  D(DIMJOGANG, dimjogang, Dimjogang, double,           40,  50, 27, inRange(v, 0.08726646259971647, 1.5707963267948966), 0.7853981633974483, 0.7853981633974483) \
  D(DIMJUST,   dimjust,   Dimjust,   OdUInt16,         70, 280, 23, inRange(v, 0, 4),      0, 0) \
  D(DIMLDRBLK, dimldrblk, Dimldrblk, OdDbObjectId,      1, 341, 23, isRecordOf(v, kBlockTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMLFAC,   dimlfac,   Dimlfac,   double,           40, 144, 16, isFinite(v),           1.0, 1.0) \
  D(DIMLIM,    dimlim,    Dimlim,    bool,             70,  72, 16, true,                  false, false) \
  D(DIMLTEX1,  dimltex1,  Dimltex1,  OdDbObjectId,      6, 346, 27, isRecordOf(v, kLinetypeTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMLTEX2,  dimltex2,  Dimltex2,  OdDbObjectId,      6, 347, 27, isRecordOf(v, kLinetypeTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMLTYPE,  dimltype,  Dimltype,  OdDbObjectId,      6, 345, 27, isRecordOf(v, kLinetypeTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMLUNIT,  dimlunit,  Dimlunit,  OdInt16,          70, 277, 23, inRange(v, 1, 6),      2, 2) \
  D(DIMLWD,    dimlwd,    Dimlwd,    OdDb::LineWeight, 70, 371, 23, isLineWeight(v),       OdDb::kLnWtByBlock, OdDb::kLnWtByBlock) \
  D(DIMLWE,    dimlwe,    Dimlwe,    OdDb::LineWeight, 70, 372, 23, isLineWeight(v),       OdDb::kLnWtByBlock, OdDb::kLnWtByBlock) \
  D(DIMPOST,   dimpost,   Dimpost,   OdString,          1,   3, 16, true,                  OdString(), OdString()) \
  D(DIMRND,    dimrnd,    Dimrnd,    double,           40,  45, 16, isFinite(v),           0.0, 0.0) \
  D(DIMSAH,    dimsah,    Dimsah,    bool,             70, 173, 16, true,                  false, false) \
  D(DIMSCALE,  dimscale,  Dimscale,  double,           40,  40, 16, isNonNegative(v),      1.0, 1.0) \
  D(DIMSD1,    dimsd1,    Dimsd1,    bool,             70, 281, 23, true,                  false, false) \
  D(DIMSD2,    dimsd2,    Dimsd2,    bool,             70, 282, 23, true,                  false, false) \
  D(DIMSE1,    dimse1,    Dimse1,    bool,             70,  75, 16, true,                  false, false) \
  D(DIMSE2,    dimse2,    Dimse2,    bool,             70,  76, 16, true,                  false, false) \
  D(DIMSOXD,   dimsoxd,   Dimsoxd,   bool,             70, 175, 16, true,                  false, false) \
  D(DIMTAD,    dimtad,    Dimtad,    OdInt16,          70,  77, 16, inRange(v, 0, 4),      0, 1) \
  D(DIMTDEC,   dimtdec,   Dimtdec,   OdInt16,          70, 272, 23, inRange(v, 0, 8),      4, 2) \
  D(DIMTFAC,   dimtfac,   Dimtfac,   double,           40, 146, 16, isPositive(v),         1.0, 1.0) \
  D(DIMTFILL,  dimtfill,  Dimtfill,  OdInt16,          70,  69, 27, inRange(v, 0, 2),      0, 0) \
  D(DIMTFILLCLR, dimtfillclr, Dimtfillclr, OdCmColor,  62,  70, 27, true,                  OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock)) \
  D(DIMTIH,    dimtih,    Dimtih,    bool,             70,  73, 16, true,                  true, false) \
  D(DIMTIX,    dimtix,    Dimtix,    bool,             70, 174, 16, true,                  false, false) \
  D(DIMTM,     dimtm,     Dimtm,     double,           40,  48, 16, isFinite(v),           0.0, 0.0) \
  D(DIMTMOVE,  dimtmove,  Dimtmove,  OdInt16,          70, 279, 23, inRange(v, 0, 2),      0, 0) \
  D(DIMTOFL,   dimtofl,   Dimtofl,   bool,             70, 172, 16, true,                  false, true) \
  D(DIMTOH,    dimtoh,    Dimtoh,    bool,             70,  74, 16, true,                  true, false) \
  D(DIMTOL,    dimtol,    Dimtol,    bool,             70,  71, 16, true,                  false, false) \
  D(DIMTOLJ,   dimtolj,   Dimtolj,   OdUInt8,          70, 283, 23, inRange(v, 0, 2),      1, 0) \
  D(DIMTP,     dimtp,     Dimtp,     double,           40,  47, 16, isFinite(v),           0.0, 0.0) \
  D(DIMTSZ,    dimtsz,    Dimtsz,    double,           40, 142, 16, isNonNegative(v),      0.0, 0.0) \
  D(DIMTVP,    dimtvp,    Dimtvp,    double,           40, 145, 16, isFinite(v),           0.0, 0.0) \
  D(DIMTXSTY,  dimtxsty,  Dimtxsty,  OdDbObjectId,      7, 340, 23, isRecordOf(v, kTextStyleTable, true), OdDbObjectId(), OdDbObjectId()) \
  D(DIMTXT,    dimtxt,    Dimtxt,    double,           40, 140, 16, isNonNegative(v),      0.18, 2.5) \
  D(DIMTZIN,   dimtzin,   Dimtzin,   OdUInt8,          70, 284, 23, inRange(v, 0, 15),     0, 8) \
  D(DIMUPT,    dimupt,    Dimupt,    bool,             70, 288, 23, true,                  false, false) \
  D(DIMZIN,    dimzin,    Dimzin,    OdUInt8,          70,  78, 16, inRange(v, 0, 15),     0, 8)

// These rows keep the ten columns of KIT_DIM_VARS, so one row macro can expand both lists when a
// record's full set of fields is needed. A variable belongs in only one of the two lists, since
// expanding both would otherwise produce its members twice. For the same reason a new recordCode
// must be free in both: 287, 270 and 294 are not used by any row above. The 0 in the version
// column of DIMFIT and DIMUNIT means no DXF header has them, so their header code of 70 takes no
// part in header output. Every row but the last needs its trailing backslash.
#define KIT_DIM_RECORD_VARS(D) \
  D(DIMFIT,    dimfit,    Dimfit,    OdInt16,          70, 287, 0, inRange(v, 0, 5),       3, 3) \
  D(DIMUNIT,   dimunit,   Dimunit,   OdInt16,          70, 270, 0, inRange(v, 1, 8),       2, 2) \
  D(DIMTXTDIRECTION, dimtxtdirection, Dimtxtdirection, bool, 70, 294, 29, true,            false, false)
// clang-format on
