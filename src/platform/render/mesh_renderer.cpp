/*
 * Resolves which mesh, material and matrix a renderer is drawn with. Filters and renderers on one
 * object find each other when either is enabled, so drawing needs no component search.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"

namespace engine {

Mesh* MeshRenderer::activeMesh() const {
  // An enabled filter whose mesh is null does not hide the renderer's own mesh.
  if (_filter && _filter->mesh) return _filter->mesh.get();
  return mesh.get();
}

void MeshFilter::OnEnable() {
  for (int i = 0; i < gameObject().componentCount(); ++i)
    if (auto* r = dynamic_cast<MeshRenderer*>(gameObject().GetComponentAt(i))) r->_filter = this;
}

void MeshFilter::OnDisable() {
  for (int i = 0; i < gameObject().componentCount(); ++i)
    if (auto* r = dynamic_cast<MeshRenderer*>(gameObject().GetComponentAt(i)); r && r->_filter == this)
      r->_filter = nullptr;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _shared = std::move(material);
  // Clearing the flag makes the next material() call copy the newly set material.
  _instanced = false;
}

Material& MeshRenderer::material() {
  if (!_instanced) {
    // The default is cloned too, so editing through the result cannot alter it for other
    // renderers.
    _shared = (_shared ? _shared : Material::Default())->Clone();
    _instanced = true;
  }
  return *_shared;
}

Material& MeshRenderer::drawnMaterial() const {
  return _shared ? *_shared : *Material::Default();
}

glm::mat4 MeshRenderer::localToWorld() const {
  glm::mat4 m = transform().localToWorldMatrix();
  // Size multiplies on the right and so acts before the object's rotation: (2,1,1) stretches along
  // the mesh's own x axis.
  if (size != glm::vec3(1.0f)) m = glm::scale(m, size);
  return m;
}

Bounds MeshRenderer::worldBounds() const {
  Mesh* m = activeMesh();
  return m ? m->bounds().Transformed(localToWorld()) : Bounds{transform().position(), glm::vec3(0.0f)};
}

void MeshRenderer::OnEnable() {
  RenderSystem::Get().renderers.push_back(this);
  // Looks for a filter that was enabled before this renderer and so could not have set the pointer
  // on it.
  _filter = nullptr;
  for (int i = 0; i < gameObject().componentCount() && !_filter; ++i)
    if (auto* f = dynamic_cast<MeshFilter*>(gameObject().GetComponentAt(i)); f && f->isActiveAndEnabled())
      _filter = f;
}

void MeshRenderer::OnDisable() {
  if (RenderSystem* r = RenderSystem::TryGet()) std::erase(r->renderers, this);
}

}  // namespace engine
