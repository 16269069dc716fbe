// Small kit databases shared by the tests of the drawing bridge and the converters: each builder starts
// from the default contents of `host` and adds one family of content with non-default properties.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"

namespace KitFixtures {

//! Registered application "KV_FIXTURE"; layers "Walls" (colour 1, extended data of KV_FIXTURE, a
//! linetype) and "Hidden" (off, frozen, locked); linetype "DashDot" (four dashes) and "Marked" (a dash
//! with a shape of "Shapes" and a text of "Mono"); text styles "Mono" (SHX "romans.shx" with big font
//! "gbcbig.shx"), "Shapes" (shape file "ltshapes.shx") and "Sans" (TrueType "Arial", bold);
//! dimension style "Arch" (named arrow blocks, scale 2).
OdDbDatabasePtr tables(OdDbHostAppServices& host);
//! Block "Door" (two lines, base point (1,2,0)), an anonymous block "*U1", an external reference
//! "Site" (path "site.dwg"), an insert of "Door" scaled (2,3,1) and rotated in model space, and a block
//! "Loop" that inserts itself (the damage the audit repairs).
OdDbDatabasePtr blocks(OdDbHostAppServices& host);
//! In model space, one each of: line, circle, arc, ellipse, point, text, multi-line text, light-weight
//! polyline with a bulge, hatch (one square loop, pattern "ANSI31"), with layer "Walls", colour 3 and
//! a linetype scale of 2.
OdDbDatabasePtr entities(OdDbHostAppServices& host);
//! The entities fixture with named objects: an application dictionary with xrecords, a named and an
//! anonymous group, a second paper layout, a multiline style and an image definition.
OdDbDatabasePtr dictionaries(OdDbHostAppServices& host);

//! The tables fixture with, in model space, one of each: the nine dimension kinds (each with an
//! anonymous block "*D…", one with style "Arch", a text override and a set text position), a leader, a
//! tolerance frame, a shape, a multiline of style "Twin", a region, a solid and a body with ACIS text, an
//! OLE frame, a proxy entity of class "KvWall", a polyface mesh (4 vertices, 2 faces) and a 2×3 polygon
//! mesh, an arc-aligned text, a table drawn by block "*T1", a helix, an insert of "Frame" clipped by a
//! spatial filter; in paper space a viewport with "Walls" and "Hidden" frozen in it and the UCS "Plan".
OdDbDatabasePtr annotations(OdDbHostAppServices& host);

}  // namespace KitFixtures
