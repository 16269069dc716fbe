// TempModifyBlackWhiteColor: shows a drawing, or chosen entities, in one colour by changing the real
// layer and entity colours (and the colour codes inside multi-line texts), remembering every old
// value so that Restore puts them back. Whatever draws the database then sees one colour; whatever
// saves it goes through KeepTrueColors, so a saved drawing holds the real colours.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

#include <vector>

class KcDbDatabase;
class KcDbObject;

class TARVO52_API TempModifyBlackWhiteColor {
 public:
  TempModifyBlackWhiteColor();
  //! Restores when the flag last given was set.
  virtual ~TempModifyBlackWhiteColor();
  TempModifyBlackWhiteColor(const TempModifyBlackWhiteColor&) = delete;
  TempModifyBlackWhiteColor& operator=(const TempModifyBlackWhiteColor&) = delete;

  //! Recolours every layer not given by layer or block, the entities of block definitions (keeping
  //! those by layer or by block) and every entity of the current space; null means colour index 7.
  void Apply(const KcCmColor* color, KcDbDatabase* database, bool restoreOnDestroy);
  //! Recolours the listed entities in array order, none kept.
  void ApplyToEntities(bool restoreOnDestroy, const KcArray<KcDbObjectId>& ids, const KcCmColor* color);
  //! Writes every remembered value back, in the order remembered, and empties the lists.
  void Restore();
  //! Forgets every remembered value; no colour changes.
  void Clear();

  bool RestoresOnDestroy() const { return m_bRestoreOnDestroy; }

  //! While it lives, every recolouring of `database` that is not restored shows the remembered
  //! colours and contents again (the newest recolouring first), so that a save in between writes the
  //! real drawing; its end puts the temporary values back (the oldest first).
  class TARVO52_API KeepTrueColors {
   public:
    explicit KeepTrueColors(const KcDbDatabase* database);
    ~KeepTrueColors();
    KeepTrueColors(const KeepTrueColors&) = delete;
    KeepTrueColors& operator=(const KeepTrueColors&) = delete;

   private:
    const KcDbDatabase* m_database = nullptr;
    std::vector<TempModifyBlackWhiteColor*> m_swapped;
  };

 private:
  struct ColorRecord {
    KcDbObjectId id;
    KcCmColor color;
    const KcDbDatabase* database;
  };
  struct ContentsRecord {
    KcDbObjectId id;
    CString contents;
    const KcDbDatabase* database;
  };

  void RecolorBlock(const KcDbObjectId& blockId, bool keep, const KcCmColor& color);
  void RecolorEntity(const KcDbObjectId& id, bool keep, const KcCmColor& color);
  void RecolorLayers(KcDbDatabase* database, const KcCmColor& color);
  //! Remembers only the first value of an object: a second Apply must not hide the original.
  static void Remember(std::vector<ColorRecord>& list, const KcDbObject* object, const KcCmColor& color);
  //! Exchanges the remembered values of `database`'s objects with the values they hold now.
  void SwapValues(const KcDbDatabase* database);
  bool Remembers(const KcDbDatabase* database) const;
  //! The recolourings alive in the process, oldest first (the user-interface thread's).
  static std::vector<TempModifyBlackWhiteColor*>& Live();

  std::vector<ColorRecord> m_layers;
  std::vector<ColorRecord> m_entities;
  std::vector<ContentsRecord> m_contents;
  bool m_bRestoreOnDestroy = false;
};
