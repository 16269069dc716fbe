// Small kit databases shared by the tests of the drawing bridge and the converters: each builder starts
// from the default contents of `host` and adds one family of content with non-default properties.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdResBuf.h"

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

//! The saved data of a custom entity as the drawing bridge carries it: `items` nodes, item k (1-based)
//! of kind (k − 1) mod 5: 1000 "item k", 1070 k, 1040 k + 0.25, 1010 (k, −k, 0.5), 1005 the handle of
//! layer "0" of `db` (a reference to another object).
OdResBufPtr customEntityData(OdDbDatabase& db, int items);

//! A custom entity in the form the drawing bridge writes it: an anonymous block "*U…" holding its
//! exploded parts (a line (0,0,0)–(4,2,0) and a circle at (4,2,0) radius 1) with its origin at the
//! centre of their XY extents (2.5,1.5,0); in model space an insert of that block at the same point
//! (scale 1, rotation 0, colour 5) whose extended data is, in order: "TARVO_CUSTOM_ENTITY_CLASSNAME"
//! with 1000 `className`; "TARVO_CUSTOM_ENTITY_DATA" with the first 30 items of customEntityData;
//! "TARVO_CUSTOM_ENTITY_DATA1" with the next 30; "TARVO_CUSTOM_ENTITY_DATA2" … With `items` 0 the
//! insert has no data group at all: setXData drops an application group without items, as the bridge's
//! write of empty data ends up. Every application named is registered.
OdDbDatabasePtr customEntityCarrier(OdDbHostAppServices& host, int items = 61,
                                    const OdString& className = u"KvTestCustomEntity");

}  // namespace KitFixtures
