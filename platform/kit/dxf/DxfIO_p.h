// Entry points of the DXF reader and writer inside the kit library, and the text conversions they share.
#pragma once

#include "kit/OdCharMapper.h"
#include "kit/OdCodePage.h"
#include "kit/OdDb.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDxfR12.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdResBuf.h"
#include "kit/OdString.h"
#include "kit/dxf/DxfInput_p.h"

#include <string>
#include <string_view>
#include <vector>

class OdDbHostAppServices;
class OdStreamBuf;
class OdDbViewport;
class OdDbObject;

//! Reads a DXF file (ASCII or binary): bytes held in memory, or a stream read through a bounded window.
//! Strict mode throws OdError(eBadDxfSequence) naming the line or offset of the fault; a stream that
//! cannot give its bytes throws its own error (eFileAccessErr).
OdDbDatabasePtr odDxfReadDatabase(OdDbHostAppServices* services, const kitdxf::DxfSource& source, bool recover);

//! Writes the database as DXF of `version` (ASCII, or binary when `binary`).
void odDxfWriteDatabase(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary,
                        bool saveThumbnail, int precision);

//! The groups of one resident object as binary DXF (sentinel, then its group 0 up to its extended data),
//! text as UTF-8, in the order the writer of `version` (AC1015 at least) gives them.
void odDxfWriteObject(const OdDbObject& object, OdStreamBuf* stream, OdDb::DwgVersion version);

//! Reads the groups of one object, binary DXF as odDxfWriteObject gives them, into the resident object
//! of the same class through the reader's own code; record and layout names are not checked. Throws
//! OdError (eNotThatKindOfClass when the groups name another class).
void odDxfReadInto(OdDbObject* object, std::string_view data);

//! The named objects of the AC1015 set that older drawings lack (AC1009 files have no OBJECTS section,
//! AC1012 and AC1014 files no layouts): groups, a layout for model space and one for every paper-space
//! block without one, the standard multiline style, plot settings and plot style dictionaries. What the
//! drawing has stays.
void odDxfAddDefaultNamedObjects(OdDbDatabase& db);

namespace kitdxf {

//! Text of a DXF string: UTF-8 from AC1021 on, else the drawing's code page; "\U+XXXX" and "\M+nXXXX"
//! escapes decoded, and with `carets` (ASCII files) the caret notation of control characters ("^J").
OdString decodeDxfText(std::string_view bytes, bool utf8, OdCodePageId codePage, bool carets = false);

//! The code page named by $DWGCODEPAGE ("ANSI_1252"); CP_UNDEFINED when unknown.
OdCodePageId codePageFromName(std::string_view name);

//! The status bits (group 90) of a VIEWPORT from its switches, and the switches from the bits.
unsigned viewportFlags(const OdDbViewport& viewport);
void applyViewportFlags(OdDbViewport& viewport, unsigned flags);

//! What of the "MVIEW" view a viewport object does not keep itself: the status bits (`flags` is read
//! and changed), the snap and grid increments and the names of the layers frozen in it.
struct MviewData {
  unsigned flags = 0;
  OdGeVector2d snap;
  OdGeVector2d grid;
  std::vector<OdString> frozenLayers;
};

//! The view of an AC1009 DXF or AC1012/AC1014 DWG viewport: the "MVIEW" group of application ACAD in
//! `xdata`. When it is whole, its values go to `viewport` and `out` and the group leaves the chain
//! (writers make it afresh); otherwise nothing changes and the answer is false.
bool takeMviewData(OdResBufPtr& xdata, OdDbViewport& viewport, MviewData& out);

}  // namespace kitdxf

using kitdxf::decodeDxfText;
inline OdCodePageId odCodePageFromName(const OdString& name) {
  return kitdxf::codePageFromName(std::string_view(name.toUtf8().view()));
}
