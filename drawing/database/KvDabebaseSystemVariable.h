// KvDabebaseSystemVariable: the header variables of one drawing database. The "current" values that
// every new entity reads (layer, linetype, text style, colour, lineweight, linetype scales,
// insertion base, object-snap mode, current layout) live in fields; every other variable is a typed
// value node in a map keyed by its upper-case name. Each change passes a will-change event (which
// records the old value for undo) and a changed event (which tells the database's reactors).
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <map>
#include <string_view>

class CStringArray;
class KcDbDatabase;
class KcDbDwgFiler;

class KVARX52_API KvDabebaseSystemVariable {
 public:
  //! Fields at their start values and the map with its 128 default variables.
  explicit KvDabebaseSystemVariable(KcDbDatabase* database);
  //! Releases every value node.
  virtual ~KvDabebaseSystemVariable();
  KvDabebaseSystemVariable(const KvDabebaseSystemVariable&) = delete;
  KvDabebaseSystemVariable& operator=(const KvDabebaseSystemVariable&) = delete;

  KcDbDatabase* database() const { return m_pDatabase; }

  // --- Map variables by exact (upper-case) name.
  //! The stored node (owned here, read-only), or null for a name not in the map.
  const resbuf* GetSysVar(const XCHAR* name) const;
  //! Copies `value` into the stored node of the same kind, with the events when `fire` is set.
  //! Unknown names are created (without events) only inside an auto-create scope.
  bool SetSysVar(const XCHAR* name, const resbuf* value, bool fire);
  //! The eleven field-backed names, then every map name in key order; `names` is not cleared.
  void GetAllSysVarName(CStringArray& names) const;

  // Typed setters: each builds one node and stores it through SetSysVar.
  bool SetSysVar(const XCHAR* name, const XCHAR* text);                    //!< 5005, fired
  bool SetSysVar(const XCHAR* name, double value);                         //!< 5001, fired
  bool SetSysVar(const XCHAR* name, std::int32_t value, bool fire);        //!< 5010
  bool SetSysVar(const XCHAR* name, int value);                            //!< 5010, fired
  bool SetSysVar(const XCHAR* name, bool value);                           //!< 5010 holding 1 or 0, fired
  bool SetSysVar(const XCHAR* name, const KcGePoint3d& point, bool fire);  //!< 5002
  bool SetSysVar(const XCHAR* name, const KcGePoint2d& point, bool fire);  //!< 5002, z = 0
  bool SetSysVar(const XCHAR* name, const KcDbHardPointerId& id);          //!< -8003, fired

  // Typed getters: true and the output filled only for a stored node of an accepted kind.
  bool GetSysVar(const XCHAR* name, bool& value) const;          //!< 5010, 5003: word non-zero
  bool GetSysVar(const XCHAR* name, std::int32_t& value) const;  //!< 5010, 5003: the 32-bit word
  bool GetSysVar(const XCHAR* name, KcGePoint3d& value) const;   //!< 5009, 5002
  bool GetSysVar(const XCHAR* name, KcGePoint2d& value) const;   //!< 5009, 5002
  bool GetSysVar(const XCHAR* name, double& value) const;        //!< 5001
  bool GetSysVar(const XCHAR* name, CString& value) const;       //!< 5005
  bool GetSysVar(const XCHAR* name, KcDbObjectId& value) const;  //!< type code exactly -8003
  //! The stored text of a 5005 variable, valid until it next changes; null otherwise.
  const XCHAR* GetStringSysVar(const XCHAR* name) const;

  // --- Events.
  //! Records the old value for undo (when `record` is set and the database's undo records), then
  //! tells the database's reactors unless events are switched off. True.
  bool FireHeaderSysVarWillChange(const XCHAR* name, bool record);
  //! Drops the cached code page for DWGCODEPAGE, then tells the reactors unless switched off. True.
  bool FireHeaderSysVarChanged(const XCHAR* name, bool argument);

  // --- UCS matrix, code page, pick box.
  //! Reads UCS00 ... UCS33 into the matrix (entries whose variable is missing keep their value).
  void synchUcsMatrix();
  //! The matrix, re-read first when a change of UCS00 made it stale.
  const KcGeMatrix3d& getUcsMatrix();
  //! Stores the matrix and its sixteen variables (recorded for undo, not told to reactors).
  void setUcsMatrix(const KcGeMatrix3d& matrix);
  //! The Windows code page of DWGCODEPAGE, cached until DWGCODEPAGE changes.
  std::int32_t GetCodePage();
  //! The pick box in drawing units; 0.0 without a document showing the database.
  double GetPickBox() const;
  //! The pick box is computed, never stored: does nothing.
  void SetPickBox(double value);

  // --- Field-backed variables.
  void SetCurLayerId(const KcDbObjectId& id);
  KcDbObjectId GetCurLayerId() const { return m_curLayerId; }
  void SetCurLineTypeId(const KcDbObjectId& id);
  KcDbObjectId GetCurLineTypeId() const { return m_curLineTypeId; }
  void SetCurTextStyleId(const KcDbObjectId& id);
  KcDbObjectId GetCurTextStyleId() const { return m_curTextStyleId; }
  void SetCurColor(const KcCmColor& color);
  KcCmColor GetCurColor() const { return m_curColor; }
  void SetLineWeight(std::int32_t weight);
  std::int32_t GetLineWeight() const { return m_nLineWeight; }
  void SetLTSCALE(double scale);
  double GetLTSCALE() const { return m_dLtScale; }
  void setCeltscale(double scale);
  double celtscale() const { return m_dCeltScale; }
  void SetINSBASE(const KcGePoint3d& point);
  KcGePoint3d GetINSBASE() const { return m_insBase; }
  void SetCurLayoutId(const KcDbObjectId& id);
  KcDbObjectId GetCurLayoutId() const { return m_curLayoutId; }
  //! The viewport record of the current layout's display (made on demand); null without a layout.
  KcDbObjectId GetCurViewportId() const;
  void SetOSmode(std::int32_t mode);
  std::int32_t GetOSmode() const { return m_nOsmode; }
  //! Stores the id of layer "0" without events.
  void SetZeroLayerId(const KcDbObjectId& id) { m_zeroLayerId = id; }
  KcDbObjectId GetZeroLayerId() const { return m_zeroLayerId; }

  // --- Filing.
  //! The fields (not the map nor the matrix) through the record filer; 0.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;
  //! Reads them back; a null id read leaves its field alone. 3 for a null filer, else 0.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  //! A new chain of (1000 name, value) pairs of the map in key order, released with
  //! Kv::kcutRelRb; null for an empty map.
  resbuf* GetInnerExData() const;
  //! Sets (and creates) every variable of such a chain without events, except GETPOINTESTATUS;
  //! stops at the first malformed pair.
  void SetInnerExData(const resbuf* chain);

  // --- Names.
  //! The event name of a change of the UCS matrix.
  static const XCHAR* const kUCS;
  static const XCHAR* const kCELTSCALE;
  static const XCHAR* const kCELTYPE;
  static const XCHAR* const kTEXTSTYLE;
  static const XCHAR* const kCLAYOUTNAME;
  static const XCHAR* const kCLAYER;
  static const XCHAR* const kOSMODE;
  static const XCHAR* const kCELWEIGHT;
  static const XCHAR* const kLTSCALE;
  static const XCHAR* const kINSBASE;
  static const XCHAR* const kORTHOMODE;
  static const XCHAR* const kDIMALT;
  static const XCHAR* const kDIMALTTZ;
  static const XCHAR* const kDIMALTZ;
  static const XCHAR* const kDIMTMOVE;
  static const XCHAR* const kDIMFRAC;
  static const XCHAR* const kDIMJUST;
  static const XCHAR* const kDIMLIM;
  static const XCHAR* const kDIMSAH;
  static const XCHAR* const kDIMSD1;
  static const XCHAR* const kDIMSD2;
  static const XCHAR* const kDIMSOXD;
  static const XCHAR* const kDIMTIH;
  static const XCHAR* const kDIMTIX;
  static const XCHAR* const kDIMTOL;
  static const XCHAR* const kDIMTZIN;
  static const XCHAR* const kDIMUPT;
  static const XCHAR* const kDIMZIN;
  static const XCHAR* const kDIMAUNIT;
  static const XCHAR* const kDIMCLRD;
  static const XCHAR* const kDIMCLRE;
  static const XCHAR* const kDIMCLRT;
  static const XCHAR* const kDIMADEC;
  static const XCHAR* const kDIMAZIN;
  static const XCHAR* const kDIMLWD;
  static const XCHAR* const kDIMLWE;
  static const XCHAR* const kDIMSE1;
  static const XCHAR* const kDIMSE2;
  static const XCHAR* const kDIMARCSYM;
  static const XCHAR* const kDIMFXLON;
  static const XCHAR* const kDIMTFILLCLR;
  static const XCHAR* const kDYNINPUT;
  static const XCHAR* const kLWDISPLAY;
  static const XCHAR* const kAUTOSNAP;
  static const XCHAR* const kGRIDMODE;
  static const XCHAR* const kUSERI1;
  static const XCHAR* const kUSERI2;
  static const XCHAR* const kUSERI3;
  static const XCHAR* const kUSERI4;
  static const XCHAR* const kUSERI5;
  static const XCHAR* const kPDMODE;
  static const XCHAR* const kWIPEOUTFRAME;
  static const XCHAR* const kXCLIPFRAME;
  static const XCHAR* const kDIMASO;
  static const XCHAR* const kDIMSHO;
  static const XCHAR* const kDIMTAD;
  static const XCHAR* const kFILLMODE;
  static const XCHAR* const kDIMTOFL;
  static const XCHAR* const kDIMTOH;
  static const XCHAR* const kDIMTOLJ;
  static const XCHAR* const kDIMFXL;
  static const XCHAR* const kDIMTFILL;
  static const XCHAR* const kDYNTRACE;
  static const XCHAR* const kPICKSTYLE;
  static const XCHAR* const kDIMASSOC;
  static const XCHAR* const kDIMALTD;
  static const XCHAR* const kDIMLUNIT;
  static const XCHAR* const kDIMALTTD;
  static const XCHAR* const kDIMALTU;
  static const XCHAR* const kDIMATFIT;
  static const XCHAR* const kDIMTDEC;
  static const XCHAR* const kDIMDEC;
  static const XCHAR* const kDIMDSEP;
  static const XCHAR* const kDIMAPOST;
  static const XCHAR* const kDIMPOST;
  static const XCHAR* const kUSERS1;
  static const XCHAR* const kUSERS2;
  static const XCHAR* const kUSERS3;
  static const XCHAR* const kUSERS4;
  static const XCHAR* const kUSERS5;
  static const XCHAR* const kDWGCODEPAGE;
  static const XCHAR* const kCTAB;
  static const XCHAR* const kDIMSTYLE;
  static const XCHAR* const kDIMBLK;
  static const XCHAR* const kDIMBLK1;
  static const XCHAR* const kDIMBLK2;
  static const XCHAR* const kDIMLDRBLK;
  static const XCHAR* const kDIMLTEX1;
  static const XCHAR* const kDIMLTEX2;
  static const XCHAR* const kDIMLTYPE;
  static const XCHAR* const kDIMTXSTY;
  static const XCHAR* const kDIMDLE;
  static const XCHAR* const kDIMRND;
  static const XCHAR* const kDIMTM;
  static const XCHAR* const kDIMTP;
  static const XCHAR* const kDIMTSZ;
  static const XCHAR* const kDIMTVP;
  static const XCHAR* const kDIMALTRND;
  static const XCHAR* const kUCS01;
  static const XCHAR* const kUCS02;
  static const XCHAR* const kUCS03;
  static const XCHAR* const kUCS10;
  static const XCHAR* const kUCS12;
  static const XCHAR* const kUCS13;
  static const XCHAR* const kUCS20;
  static const XCHAR* const kUCS21;
  static const XCHAR* const kUCS23;
  static const XCHAR* const kUCS30;
  static const XCHAR* const kUCS31;
  static const XCHAR* const kUCS32;
  static const XCHAR* const kUSERR1;
  static const XCHAR* const kUSERR2;
  static const XCHAR* const kUSERR3;
  static const XCHAR* const kUSERR4;
  static const XCHAR* const kUSERR5;
  static const XCHAR* const kPDSIZE;
  static const XCHAR* const kDIMLFAC;
  static const XCHAR* const kDIMSCALE;
  static const XCHAR* const kDIMTFAC;
  static const XCHAR* const kUCS00;
  static const XCHAR* const kUCS11;
  static const XCHAR* const kUCS22;
  static const XCHAR* const kUCS33;
  static const XCHAR* const kDIMASZ;
  static const XCHAR* const kDIMEXE;
  static const XCHAR* const kDIMTXT;
  static const XCHAR* const kDIMCEN;
  static const XCHAR* const kDIMGAP;
  static const XCHAR* const kDIMDLI;
  static const XCHAR* const kDIMEXO;
  static const XCHAR* const kDIMALTF;
  static const XCHAR* const kLWSCALE;
  static const XCHAR* const kDIMJOGANG;
  static const XCHAR* const kPOLARANG;
  static const XCHAR* const kSNAPUNIT;

 private:
  friend class KvDabebaseSystemVariableNoFireEvent;
  friend class KvDabebaseSystemVariableAutoCreateSysVar;

  //! One map node; `fire` runs the events around the store.
  bool setNode(const XCHAR* name, const resbuf& value, bool fire);
  resbuf* findNode(const XCHAR* name) const;
  //! Fires, stores through `store`, fires again, under `name`.
  template <class Store>
  void setField(const XCHAR* name, Store store);
  void createDefaults();

  KcDbObjectId m_curLayerId;
  KcDbObjectId m_curLineTypeId;
  KcDbObjectId m_curTextStyleId;
  KcCmColor m_curColor;
  std::int32_t m_nLineWeight = 0;
  double m_dLtScale = 1.0;
  double m_dCeltScale = 1.0;
  KcGePoint3d m_insBase;
  KcDbObjectId m_zeroLayerId;
  KcDbObjectId m_curLayoutId;
  KcDbDatabase* m_pDatabase;
  std::int32_t m_nOsmode = 0;
  //! The order of the variables' names (their code units'), which looks a name up by its view without
  //! making a string of it.
  struct NameLess {
    using is_transparent = void;
    bool operator()(const CString& a, const CString& b) const noexcept { return a < b; }
    bool operator()(const CString& a, std::u16string_view b) const noexcept { return a.View() < b; }
    bool operator()(std::u16string_view a, const CString& b) const noexcept { return a < b.View(); }
  };
  std::map<CString, resbuf*, NameLess> m_vars;
  bool m_bFireEvents = true;
  bool m_bAutoCreate = false;
  std::int32_t m_nCodePage = -1;
  KcGeMatrix3d m_ucsMatrix;
  bool m_bUcsMatrixStale = false;
  //! The nodes of UCS00 ... UCS33 once found (a variable is never removed, and a change copies into
  //! its node), so that a synch reads them without looking their names up.
  const resbuf* m_ucsNodes[4][4] = {};
};

//! Keeps the table's events from the reactors for the guard's lifetime.
class KVARX52_API KvDabebaseSystemVariableNoFireEvent {
 public:
  explicit KvDabebaseSystemVariableNoFireEvent(KvDabebaseSystemVariable* table);
  virtual ~KvDabebaseSystemVariableNoFireEvent();
  KvDabebaseSystemVariableNoFireEvent(const KvDabebaseSystemVariableNoFireEvent&) = delete;
  KvDabebaseSystemVariableNoFireEvent& operator=(const KvDabebaseSystemVariableNoFireEvent&) = delete;

 private:
  KvDabebaseSystemVariable* m_pTable;
  bool m_bSaved = true;
};

//! Lets setting an unknown name create it, for the guard's lifetime.
class KVARX52_API KvDabebaseSystemVariableAutoCreateSysVar {
 public:
  explicit KvDabebaseSystemVariableAutoCreateSysVar(KvDabebaseSystemVariable* table);
  virtual ~KvDabebaseSystemVariableAutoCreateSysVar();
  KvDabebaseSystemVariableAutoCreateSysVar(const KvDabebaseSystemVariableAutoCreateSysVar&) = delete;
  KvDabebaseSystemVariableAutoCreateSysVar& operator=(const KvDabebaseSystemVariableAutoCreateSysVar&) = delete;

 private:
  KvDabebaseSystemVariable* m_pTable;
  bool m_bSaved = false;
};

//! Switches input-assistance bits of GETPOINTESTATUS on for the guard's lifetime and sets the kept
//! value back when it ends (both fired sets). A database without a table is left alone.
class KVARX52_API KvDisableInputAssist {
 public:
  KvDisableInputAssist(KcDbDatabase* database, std::int32_t bits);
  KvDisableInputAssist(const KvDisableInputAssist& other) = default;
  KvDisableInputAssist& operator=(const KvDisableInputAssist& other) = default;
  virtual ~KvDisableInputAssist();

 private:
  KcDbDatabase* m_pDatabase;
  std::int32_t m_nKept = 0;
};
