// The registration slot of the editor's services.
#include "drawing/document/IKvEditorServices.h"

namespace {

IKvEditorServices* g_editorServices = nullptr;

}  // namespace

IKvEditorServices::~IKvEditorServices() = default;

IKvJigKeywords::~IKvJigKeywords() = default;

void Kv::SetEditorServices(IKvEditorServices* services) { g_editorServices = services; }

IKvEditorServices* Kv::GetEditorServices() { return g_editorServices; }
