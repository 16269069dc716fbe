// The dimension variables of a dimension style, described once: the style record's fields and their
// defaults, its accessors by name and by DXF group code, its seeding from the header variables and its
// stored form, and a dimension's accessors of its overrides all follow this table.
//
// X(kind, name, Name, NAME, code, initial, since, seeded), rows in the order of the stored form:
// - kind: how the value is held and converted (the KC_DIMVAR_* macros below);
// - name/Name: the getter and the setter's suffix; NAME: the header variable that seeds it;
// - code: the DXF group code of the by-code accessors (0 for none);
// - initial: the value of a new style;
// - since: the record version from which the stored form carries it (0: every version);
// - seeded: 1 when ReadSysVar copies the header variable NAME into it.
#pragma once

// clang-format off
#define KC_DIMSTYLE_VARS(X) \
  X(Int,   dimadec,   Dimadec,   DIMADEC,   179, 0,      0, 1) \
  X(Alt,   dimalt,    Dimalt,    DIMALT,    170, false,  0, 1) \
  X(Int,   dimaltd,   Dimaltd,   DIMALTD,   171, 2,      0, 1) \
  X(Real,  dimaltf,   Dimaltf,   DIMALTF,   143, 25.4,   0, 1) \
  X(Real,  dimaltrnd, Dimaltrnd, DIMALTRND, 148, 0.0,    0, 1) \
  X(Int,   dimalttd,  Dimalttd,  DIMALTTD,  274, 2,      0, 1) \
  X(Int,   dimalttz,  Dimalttz,  DIMALTTZ,  286, 0,      0, 1) \
  X(Int,   dimaltu,   Dimaltu,   DIMALTU,   273, 2,      0, 1) \
  X(Int,   dimaltz,   Dimaltz,   DIMALTZ,   285, 0,      0, 1) \
  X(Text,  dimapost,  Dimapost,  DIMAPOST,  4,   {},     0, 0) \
  X(Real,  dimasz,    Dimasz,    DIMASZ,    41,  0.18,   0, 1) \
  X(Int,   dimatfit,  Dimatfit,  DIMATFIT,  289, 3,      0, 1) \
  X(Int,   dimaunit,  Dimaunit,  DIMAUNIT,  275, 0,      0, 1) \
  X(Int,   dimazin,   Dimazin,   DIMAZIN,   79,  0,      0, 1) \
  X(Id,    dimblk,    Dimblk,    DIMBLK,    342, {},     0, 0) \
  X(Id,    dimblk1,   Dimblk1,   DIMBLK1,   343, {},     0, 0) \
  X(Id,    dimblk2,   Dimblk2,   DIMBLK2,   344, {},     0, 0) \
  X(Real,  dimcen,    Dimcen,    DIMCEN,    141, 0.09,   0, 1) \
  X(Color, dimclrd,   Dimclrd,   DIMCLRD,   176, {},     0, 1) \
  X(Color, dimclre,   Dimclre,   DIMCLRE,   177, {},     0, 1) \
  X(Color, dimclrt,   Dimclrt,   DIMCLRT,   178, {},     0, 1) \
  X(Int,   dimdec,    Dimdec,    DIMDEC,    271, 4,      0, 1) \
  X(Real,  dimdle,    Dimdle,    DIMDLE,    46,  0.0,    0, 1) \
  X(Real,  dimdli,    Dimdli,    DIMDLI,    43,  0.38,   0, 1) \
  X(Char,  dimdsep,   Dimdsep,   DIMDSEP,   278, u',',   0, 1) \
  X(Real,  dimexe,    Dimexe,    DIMEXE,    44,  0.18,   0, 1) \
  X(Real,  dimexo,    Dimexo,    DIMEXO,    42,  0.0625, 0, 1) \
  X(Int,   dimfrac,   Dimfrac,   DIMFRAC,   276, 0,      0, 1) \
  X(Real,  dimgap,    Dimgap,    DIMGAP,    147, 0.09,   0, 1) \
  X(Int,   dimjust,   Dimjust,   DIMJUST,   280, 0,      0, 1) \
  X(Id,    dimldrblk, Dimldrblk, DIMLDRBLK, 341, {},     0, 0) \
  X(Real,  dimlfac,   Dimlfac,   DIMLFAC,   144, 1.0,    0, 1) \
  X(Bool,  dimlim,    Dimlim,    DIMLIM,    72,  false,  0, 1) \
  X(Int,   dimlunit,  Dimlunit,  DIMLUNIT,  277, 2,      0, 1) \
  X(Lwt,   dimlwd,    Dimlwd,    DIMLWD,    371, 0,      0, 1) \
  X(Lwt,   dimlwe,    Dimlwe,    DIMLWE,    372, 0,      0, 1) \
  X(Text,  dimpost,   Dimpost,   DIMPOST,   3,   {},     0, 0) \
  X(Real,  dimrnd,    Dimrnd,    DIMRND,    45,  0.0,    0, 1) \
  X(Bool,  dimsah,    Dimsah,    DIMSAH,    173, false,  0, 1) \
  X(Real,  dimscale,  Dimscale,  DIMSCALE,  40,  1.0,    0, 1) \
  X(Bool,  dimsd1,    Dimsd1,    DIMSD1,    281, false,  0, 1) \
  X(Bool,  dimsd2,    Dimsd2,    DIMSD2,    282, false,  0, 1) \
  X(Bool,  dimse1,    Dimse1,    DIMSE1,    75,  false,  0, 1) \
  X(Bool,  dimse2,    Dimse2,    DIMSE2,    76,  false,  0, 1) \
  X(Bool,  dimsoxd,   Dimsoxd,   DIMSOXD,   175, false,  0, 1) \
  X(Int,   dimtad,    Dimtad,    DIMTAD,    77,  1,      0, 1) \
  X(Int,   dimtdec,   Dimtdec,   DIMTDEC,   272, 4,      0, 1) \
  X(Real,  dimtfac,   Dimtfac,   DIMTFAC,   146, 1.0,    0, 1) \
  X(Bool,  dimtih,    Dimtih,    DIMTIH,    73,  false,  0, 1) \
  X(Bool,  dimtix,    Dimtix,    DIMTIX,    174, false,  0, 1) \
  X(Real,  dimtm,     Dimtm,     DIMTM,     48,  0.0,    0, 1) \
  X(Int,   dimtmove,  Dimtmove,  DIMTMOVE,  279, 0,      0, 1) \
  X(Bool,  dimtofl,   Dimtofl,   DIMTOFL,   172, true,   0, 1) \
  X(Bool,  dimtoh,    Dimtoh,    DIMTOH,    74,  true,   0, 1) \
  X(Bool,  dimtol,    Dimtol,    DIMTOL,    71,  false,  0, 1) \
  X(Int,   dimtolj,   Dimtolj,   DIMTOLJ,   283, 1,      0, 1) \
  X(Real,  dimtp,     Dimtp,     DIMTP,     47,  0.0,    0, 1) \
  X(Real,  dimtsz,    Dimtsz,    DIMTSZ,    142, 0.0,    0, 1) \
  X(Real,  dimtvp,    Dimtvp,    DIMTVP,    145, 0.0,    0, 1) \
  X(Id,    dimtxsty,  Dimtxsty,  DIMTXSTY,  340, {},     0, 1) \
  X(Real,  dimtxt,    Dimtxt,    DIMTXT,    140, 0.18,   0, 1) \
  X(Int,   dimtzin,   Dimtzin,   DIMTZIN,   284, 0,      0, 1) \
  X(Bool,  dimupt,    Dimupt,    DIMUPT,    288, false,  0, 1) \
  X(Int,   dimzin,    Dimzin,    DIMZIN,    78,  0,      0, 1) \
  X(Plain, dimfit,    Dimfit,    DIMFIT,    287, 3,      0, 0) \
  X(Plain, dimunit,   Dimunit,   DIMUNIT,   270, 2,      0, 0) \
  X(Bool,  dimfxlon,  Dimfxlon,  DIMFXLON,  290, false,  3, 1) \
  X(Real,  dimfxl,    Dimfxl,    DIMFXL,    49,  1.0,    3, 1) \
  X(Id,    dimltype,  Dimltype,  DIMLTYPE,  345, {},     4, 1) \
  X(Id,    dimltex1,  Dimltex1,  DIMLTEX1,  346, {},     4, 1) \
  X(Id,    dimltex2,  Dimltex2,  DIMLTEX2,  347, {},     4, 1) \
  X(Name,  dimblkName,    DimblkName,    DIMBLK,    342, {}, 4, 0) \
  X(Name,  dimblk1Name,   Dimblk1Name,   DIMBLK1,   343, {}, 4, 0) \
  X(Name,  dimblk2Name,   Dimblk2Name,   DIMBLK2,   344, {}, 4, 0) \
  X(LName, dimldrblkName, DimldrblkName, DIMLDRBLK, 0,   {}, 4, 0) \
  X(Int,   dimarcsym, Dimarcsym, DIMARCSYM, 90,  0,      4, 1)
// clang-format on

// The kinds. Int a number; Alt and Bool a flag (the by-code setters take only 1 as true; the stored form
// takes any non-zero value as true for Alt, only 1 for Bool); Real a number with a fraction; Id an object
// id; Color a colour (an index by code); Lwt a lineweight; Char a character (its low 16 bits by code);
// Text a text; Plain a number without named virtual accessors; Name an arrowhead block's name (by code
// through the arrowhead rules, written by hand); LName the leader block's name (no code).

//! The kinds as values, for code that treats one kind apart.
enum class KcDimVarKind { kInt, kAlt, kBool, kReal, kId, kColor, kLwt, kChar, kText, kPlain, kName, kLName };

// The type of a field.
#define KC_DIMVAR_TYPE_Int std::int32_t
#define KC_DIMVAR_TYPE_Alt bool
#define KC_DIMVAR_TYPE_Bool bool
#define KC_DIMVAR_TYPE_Real double
#define KC_DIMVAR_TYPE_Id KcDbObjectId
#define KC_DIMVAR_TYPE_Color KcCmColor
#define KC_DIMVAR_TYPE_Lwt std::int32_t
#define KC_DIMVAR_TYPE_Char XCHAR
#define KC_DIMVAR_TYPE_Text CString
#define KC_DIMVAR_TYPE_Plain std::int32_t
#define KC_DIMVAR_TYPE_Name CString
#define KC_DIMVAR_TYPE_LName CString

// The type a setter takes.
#define KC_DIMVAR_ARG_Int std::int32_t
#define KC_DIMVAR_ARG_Alt bool
#define KC_DIMVAR_ARG_Bool bool
#define KC_DIMVAR_ARG_Real double
#define KC_DIMVAR_ARG_Id KcDbObjectId
#define KC_DIMVAR_ARG_Color const KcCmColor&
#define KC_DIMVAR_ARG_Lwt std::int32_t

// The by-code form that serves a kind: I the integer form, R the real, D the object id, T the text,
// N none.
#define KC_DIMVAR_FORM_Int I
#define KC_DIMVAR_FORM_Alt I
#define KC_DIMVAR_FORM_Bool I
#define KC_DIMVAR_FORM_Real R
#define KC_DIMVAR_FORM_Id D
#define KC_DIMVAR_FORM_Color I
#define KC_DIMVAR_FORM_Lwt I
#define KC_DIMVAR_FORM_Char I
#define KC_DIMVAR_FORM_Text T
#define KC_DIMVAR_FORM_Plain I
#define KC_DIMVAR_FORM_Name N
#define KC_DIMVAR_FORM_LName N

// `x` for the kinds whose named accessors are virtual and alike (the others are written by hand).
#define KC_DIMVAR_NAMED_Int(x) x
#define KC_DIMVAR_NAMED_Alt(x) x
#define KC_DIMVAR_NAMED_Bool(x) x
#define KC_DIMVAR_NAMED_Real(x) x
#define KC_DIMVAR_NAMED_Id(x) x
#define KC_DIMVAR_NAMED_Color(x) x
#define KC_DIMVAR_NAMED_Lwt(x) x
#define KC_DIMVAR_NAMED_Char(x)
#define KC_DIMVAR_NAMED_Text(x)
#define KC_DIMVAR_NAMED_Plain(x)
#define KC_DIMVAR_NAMED_Name(x)
#define KC_DIMVAR_NAMED_LName(x)

//! Declares the named virtual getter and setter of a row (in a class body).
#define KC_DIMVAR_DECLARE_NAMED(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_DIMVAR_NAMED_##kind(virtual KC_DIMVAR_TYPE_##kind name() const;                  \
                         virtual Kcad::ErrorStatus set##Name(KC_DIMVAR_ARG_##kind v);)
