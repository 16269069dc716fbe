// KvDimBlockBuilder: what the regeneration of a dimension asks of the block builder: fill the
// dimension's anonymous block record with the lines, arrowheads, definition points and text that
// show it. The regeneration empties (or creates) the record first and hands it over by id; the
// builder only adds entities to it. The builder of the library installs its factory at start-up;
// until one is installed, a regeneration leaves the block empty.
#pragma once

#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <memory>

class KcDbDatabase;
class KcDbDimension;

class KVARX52_API KvDimBlockBuilder {
 public:
  //! Makes the builder of one build; `mode` is 1 when the dimension regenerates itself.
  using Factory = KvDimBlockBuilderFactory;

  KvDimBlockBuilder() = default;
  virtual ~KvDimBlockBuilder();
  KvDimBlockBuilder(const KvDimBlockBuilder&) = delete;
  KvDimBlockBuilder& operator=(const KvDimBlockBuilder&) = delete;

  //! Adds the entities that show `dimension` to the block record `blockId` of `database` (the
  //! record is empty and closed when this is called).
  virtual Kcad::ErrorStatus makeDimBlock(KcDbDatabase* database, KcDbDimension* dimension,
                                         const KcDbObjectId& blockId) = 0;

  //! Installs the factory of the builder (null: none); the previous one is returned.
  static Factory setFactory(Factory factory);
  //! A builder from the installed factory, or null when none is installed.
  static std::unique_ptr<KvDimBlockBuilder> create(int mode);
};
