// KvOptObjectsDictionary: the named-objects dictionary pass of the whole-database transfer. It hands the
// group, layout, multiline-style and image dictionaries to their handlers and copies every application
// dictionary recursively with its sub-dictionaries, xrecords and spatial filters; the entity converters
// use the same recursive copy for extension dictionaries. Group members wait in the transfer's deferred
// references until the entities exist.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "kit/OdDbDictionary.h"

#include <set>
#include <vector>

class KcDbDictionary;
class KcDbLayout;
class KcDbObject;
class KcDbSpatialFilter;
class KvOptDatabase;
class OdDbLayout;
class OdDbSpatialFilter;

class KVDWG52_API KvOptObjectsDictionary {
 public:
  explicit KvOptObjectsDictionary(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptObjectsDictionary();
  KvOptObjectsDictionary(const KvOptObjectsDictionary&) = delete;
  KvOptObjectsDictionary& operator=(const KvOptObjectsDictionary&) = delete;

  //! The kit named-objects dictionary into the program's; false only when the program's does not open.
  bool Od2Kc();
  //! The program named-objects dictionary into the kit's; false only when the program's does not open.
  bool Kc2Od();
  //! Copy kit → program of the dictionary and everything under it (`depth` is not used). A dictionary
  //! listed twice (dictionaries listing each other) is copied once; nesting is walked on a stack of the
  //! walk's own, so no depth overflows the call stack. Always true.
  bool Od2Kc_Dictionary(KcDbDictionary* target, OdDbDictionary* source, int depth);
  //! The same copy program → kit. Always true.
  bool Kc2Od_Dictionary(KcDbDictionary* source, OdDbDictionary* target, int depth);

  // ---- groups and layouts ----
  bool Od2Kc_GroupDict(OdDbDictionary* source, KcDbDictionary* target);
  bool Kc2Od_GroupDict(KcDbDictionary* source, OdDbDictionary* target);
  bool Od2Kc_LayoutDict(KcDbDictionary* target, OdDbDictionary* source);
  bool Kc2Od_LayoutDict(KcDbDictionary* source, OdDbDictionary* target);
  //! The plot settings and limits of the program layout onto one kit layout. Always true.
  bool Kc2Od_Layout(KcDbLayout* source, OdDbLayout* target);
  //! A new kit layout `name` for `source`, open for write; never null.
  OdSmartPtr<OdDbLayout> Kc2Od_CreateLayout(OdDbDictionary* layouts, KcDbLayout* source, const CString& name);
  //! False when the names hold both a "布局…" name and a "Layout…" name (mapping could clash).
  static bool IsLayoutNameMappable(const std::vector<CString>& names);
  //! "模型" → "Model", "布局<rest>" → "Layout<rest>", every other name unchanged.
  static CString MapLayoutName(const CString& name);

  // ---- multiline styles, image definitions, spatial filters ----
  bool Od2Kc_MlineStyleDict(OdDbDictionary* source, KcDbDictionary* target);
  bool Kc2Od_MlineStyleDict(KcDbDictionary* source, OdDbDictionary* target);
  bool Od2Kc_ImageDict(KcDbDictionary* target, OdDbDictionary* source);
  bool Kc2Od_ImageDict(KcDbDictionary* source, OdDbDictionary* target);
  //! The path a drawing's image definition names, repaired for this machine: a web path or a file that
  //! exists stays; else the file name beside the drawing read (or alone).
  CString RepairImagePath(const CString& path) const;

  KvOptDatabase* owner() const { return m_pOwner; }

 private:
  //! `object` added to `dictionary` under `name`, with the kit handle when handles are kept; deleted
  //! (and false) when the dictionary refuses it. The object stays open on success.
  bool addProgramEntry(KcDbDictionary* dictionary, const XCHAR* name, KcDbObject* object, const OdDbHandle& handle);
  //! The program dictionary `name` of `parent` (reused or created under the kit handle), open for write;
  //! null when the entry is of another class or cannot be added.
  KcDbDictionary* programSubDictionary(KcDbDictionary* parent, const XCHAR* name, const OdDbHandle& handle);
  //! The kit dictionary `name` of `parent` (reused, or created under the program object's handle).
  OdDbDictionaryPtr kitSubDictionary(OdDbDictionary* parent, const OdString& name, KcDbObject* source);
  void dispatchOd2Kc(KcDbDictionary* programNod, const OdString& name, OdDbDictionary* entry);
  void dispatchKc2Od(OdDbDictionary* kitNod, const CString& name, KcDbDictionary* entry);
  void imageDictOd2Kc(KcDbDictionary* programNod, const OdString& name, OdDbDictionary* entry);
  void copyXrecordOd2Kc(KcDbDictionary* target, const OdString& name, OdDbObject* object);
  void copyFilterOd2Kc(KcDbDictionary* target, const OdString& name, OdDbSpatialFilter* filter);
  //! What a dictionary copy still has to visit, and what it has visited.
  struct DictionaryWalk {
    struct Od2KcStep {
      KcDbObjectId target;
      OdDbDictionaryPtr source;
    };
    struct Kc2OdStep {
      KcDbObjectId source;
      OdDbDictionaryPtr target;
    };
    std::vector<Od2KcStep> od2Kc;
    std::vector<Kc2OdStep> kc2Od;
    std::set<OdDbObjectId> visited;
    std::set<KcDbObjectId> written;
  };
  //! One dictionary's entries: xrecords and filters copied, sub-dictionaries made and put on the walk.
  void copyLevelOd2Kc(KcDbDictionary* target, OdDbDictionary* source, DictionaryWalk& walk);
  void copyLevelKc2Od(KcDbDictionary* source, OdDbDictionary* target, DictionaryWalk& walk);
  void copyEntryKc2Od(OdDbDictionary* target, const CString& name, KcDbObject* object, DictionaryWalk& walk);
  void readLayout(KcDbDictionary* target, const OdString& name, OdDbLayout* source);
  void writeLayout(OdDbDictionary* target, KcDbDictionary* source, const CString& key, KcDbLayout* layout,
                   bool mappable);
  void linkLayout(OdDbLayout* layout, const KcDbObjectId& programBlock, bool paper);
  static CString writtenLayoutName(const CString& key, KcDbLayout* layout, bool mappable);
  //! The kit's default paper layout renamed `name` for the drawing's layout of "*Paper_Space"; null when
  //! the drawing keeps a layout of the default's name too.
  OdDbObjectId takeDefaultPaperLayout(OdDbDictionary* target, KcDbDictionary* source, const OdString& name,
                                      bool mappable);

  KvOptDatabase* m_pOwner;
};

//! True when `name` begins "ACAD_" or "ACDB_" without regard to case (entries no application owns).
KVDWG52_API bool IsReservedDictionaryName(const CString& name);
//! Spatial filter values between the two sides.
KVDWG52_API void CopySpatialFilterOd2Kc(OdDbSpatialFilter* source, KcDbSpatialFilter* target);
KVDWG52_API void CopySpatialFilterKc2Od(KcDbSpatialFilter* source, OdDbSpatialFilter* target);
