// The facade's linetype, pattern and curve members (members of Tarvo through this base): linetypes
// from linetype files added to or merged into a drawing's linetype table, hatch patterns from pattern
// files, the hatch around a picked point, string splitting, curves broken into lines and arcs, and the
// purge of unused layers and block records. The files are read by the drawing library's readers.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <vector>

class CWnd;
class KcDbCurve;
class KcDbDatabase;
class KcDbEntity;
class KcDbExtents;
class KcDbHatch;
class KcDbLinetypeTableRecord;

class TARVO52_API TarvoLinetypeApi {
 public:
  //! A new record (in no table, owned by the caller) from a linetype definition text; null when the
  //! text holds no valid element. `database` (may be null) finds the text styles of its shapes.
  static KcDbLinetypeTableRecord* CreateLinetypeRecord(CString definition, KcDbDatabase* database);
  //! Adds every linetype of the file to the database (null: the working database); existing ones are
  //! merged only with `replace`. True when at least one was added or replaced.
  static bool LoadAllLinetypeFromFile(const CString& file, KcDbDatabase* database, bool replace);
  //! Adds the named linetype (found ignoring case, named as the caller wrote it), or merges it into an
  //! existing one with `replace`; its id, or the null id with the reason in the error object.
  static KcDbObjectId LoadLinetypeFromFile(const CString& file, const CString& name, KcDbDatabase* database,
                                           bool replace);
  //! Runs the linetype loading dialog over `parent` (null: the active document's control window) with
  //! the control core's resources; on OK true with the chosen entry's name, description and definition
  //! text, else false with the texts unchanged (always false natively). Defined with the dialogs.
  static bool ShowLoadLinetypeDialog(CString& name, CString& description, CString& definition, CWnd* parent);
  //! The hatch filling the region around the point, or null (Kv::BuilderHatchFromPoint).
  static KcDbHatch* BuilderHatchFromPoint(KcGePoint3d point, int islandOption, KcDbExtents* extents,
                                          KcArray<KcDbObjectId>* boundaryIds, const XCHAR* patternName, double scale);
  //! Every pattern of the file: its name, its text and a new hatch carrying it (owned by the caller).
  static bool LoadPattern(CString file, std::vector<CString>& names, std::vector<CString>& texts,
                          std::vector<KcDbHatch*>& hatches);
  //! A new hatch (owned by the caller) carrying the named pattern; null when the file has none.
  static KcDbHatch* LoadPatternDefinition(CString file, CString name);
  //! Splits the text at every separator character (KvT::AnalyzeString).
  static bool AnalyzeString(CString text, CString separators, std::vector<CString>& parts);
  //! Breaks a spline, arc, circle, ellipse or lightweight polyline into lines and arcs appended to
  //! `out` (owned by the caller); true when `out` is not empty afterwards. Other curves append nothing.
  static bool discreteCurve(KcDbCurve* curve, std::vector<KcDbEntity*>& out, double precision);
  //! 1 when the text or multi-line text (in a database) was turned into curves, new entities the caller
  //! owns appended to `out`; else 0. Defined with the conversion, in the commands part.
  static int TextToCurves(KcDbEntity* entity, KcArray<void*>& out);
  //! Erases the layers nothing lies on (null: the active document's database).
  static void deleteUselessLayer(KcDbDatabase* database);
  //! Erases the block records nothing uses; false when nothing could be examined.
  static bool deleteUselessBlockRecord(KcDbDatabase* database);
};
