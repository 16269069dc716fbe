// CObjectPropertyKcDbEntity: the property provider of every entity and the base of the per-type
// providers. A provider knows the properties of one entity class (its property map) and reads and
// writes them by key; the providers are singletons attached to the class descriptors as protocol
// extensions of the class "CObjectPropertyKcDbEntity", so that queryX on an entity's class finds the
// nearest provider. This one answers the common rows (group "基本"): name, colour, layer, linetype,
// linetype scale, normal, other information and lineweight.
//
// Reads reach the entity without opening it (KcDbDirectRead) and give a new one-node chain the caller
// frees; writes open the entity for write, set the value and close it. A value of the wrong type, a
// class that is not the provider's own or an entity that does not open changes nothing.
#pragma once

#include "plugins/inspector/ObjectPropertyMap.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdint>

class CObjectPropertyKcDbEntity : public KcRxObject {
 public:
  CObjectPropertyKcDbEntity() = default;
  ~CObjectPropertyKcDbEntity() override = default;

  //! The protocol class, looked up (and cached) by name; null while it is not registered.
  static KcRxClass* protocolClass();
  //! Forgets the cached protocol class (the providers are withdrawn).
  static void forgetProtocolClass();
  //! The common map (no base link).
  static ObjectPropertyMap* commonMap();

  KcRxClass* isA() const override;
  virtual ObjectPropertyMap* propertyDefinitions();
  //! Key 1: the entity's colour; otherwise a default colour. Any class is accepted.
  virtual KcCmColor getColor(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id);
  //! Key 1: sets the colour (with the sub-entities). True.
  virtual bool setColor(std::int32_t key, const KcCmColor& color, KcRxClass* propertyClass, KcDbObjectId id);
  //! A new chain with the value, or null (foreign class, key without value, entity not reached).
  virtual resbuf* readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id, std::int32_t subIndex);
  //! False for a foreign class; true otherwise, also when nothing was written.
  virtual bool writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass, KcDbObjectId id,
                          std::int32_t subIndex);
  virtual bool isEditable(std::int32_t key, KcRxClass* propertyClass);
};

//! Attaches the providers to their classes, once, while the property window is enabled.
void registerPropertyProviders();
//! Detaches and deletes every provider attached here and forgets the protocol class (unload); the
//! next registerPropertyProviders attaches anew.
void withdrawPropertyProviders();
//! True once the providers are attached.
bool arePropertyProvidersRegistered();
