// InspectorPlugin: the plug-in's process-wide objects and what its entry point does. The module holds
// one, made while its globals are constructed (at load, before the entry point is called); its members
// are made in this order: editor reactor, line-weight and attachment-point lists, property-editor
// object (registered with the control core), palette container and filter container (with the
// document manager), picture holder, system-event reactor (with the control core).
//
// Message 1 registers again what an earlier message 2 withdrew (the library may keep the module loaded
// from one start of the control to the next), unlocks the module, loads the picture with the module's
// resources pushed and registers the commands. Message 2 withdraws the reactors, the property-editor object, the
// per-document containers with their data and the property providers, so that nothing registered refers to the module
// once it is gone; the commands and the custom function stay registered until the object is destroyed, which withdraws
// everything.
#pragma once

#include "plugins/inspector/CEditorReactor.h"
#include "plugins/inspector/CKvObjectProperty.h"
#include "plugins/inspector/CPESystemEventReactor.h"
#include "plugins/inspector/CResourceManager.h"
#include "plugins/inspector/InspectorContainers.h"
#include "plugins/inspector/KvValueTextList.h"

#include "afx/core/afxwintypes.h"

#include <cstdint>

class KvTextEditors;

class InspectorPlugin {
 public:
  //! `module`: the handle the plug-in's resources are pushed with (null: the packet's at message 1);
  //! `editors`: the text dialogs put in use at message 1 and taken off at message 2 (not owned).
  explicit InspectorPlugin(HMODULE module = nullptr, KvTextEditors* editors = nullptr);
  ~InspectorPlugin();
  InspectorPlugin(const InspectorPlugin&) = delete;
  InspectorPlugin& operator=(const InspectorPlugin&) = delete;

  //! What kcrxEntryPoint does with `message`; always 0.
  std::int32_t Entry(std::int32_t message, void* appPacket);
  //! Takes off everything registered but the commands (idempotent).
  void WithdrawAll();

  CEditorReactor& EditorReactor() { return m_editorReactor; }
  CObjectPropertyDialogContainer& Palettes() { return m_palettes; }
  CWinMsgContainer& Filters() { return m_filters; }
  CResourceManager& Resources() { return m_resources; }

 private:
  void Load(void* appPacket);

  HMODULE m_module;
  KvTextEditors* m_editors;
  // The editor reactor refers to the palette container, made after it: it reaches the container only
  // once a selection arrives.
  CEditorReactor m_editorReactor;
  CKvLineWeightString m_lineWeights;
  CMTextAttachmentPoint m_attachmentPoints;
  CKvObjectProperty m_objectProperty;
  CObjectPropertyDialogContainer m_palettes;
  CResourceManager m_resources;
  CWinMsgContainer m_filters;
  CPESystemEventReactor m_systemEvents;
};
