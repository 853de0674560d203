/*
 * Streams triangles to the GPU through one vertex array and one buffer, whose capacity grows but
 * never shrinks. The constructor sets the vertex layout once; each Upload then replaces the
 * contents, and Draw reads ranges of whatever was uploaded last. All of it needs the GL context to
 * be current.
 */
#include "engine/render/DynamicMesh.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace sg {

DynamicMesh::DynamicMesh() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(UnlitVertex);
  glEnableVertexAttribArray(0);
  // Each pointer call stores the currently bound buffer in the vertex array, so both are bound
  // first and Draw need bind only the vertex array.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, color)));
  glBindVertexArray(0);
}

DynamicMesh::~DynamicMesh() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void DynamicMesh::Upload(const std::vector<UnlitVertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UnlitVertex));
  // A first upload of 600 vertices makes room for 1200, so 700 next time fits without growing.
  if (vertices.size() > capacity_) capacity_ = std::max<size_t>(vertices.size() * 2, 1024);
  // Fresh storage each time (orphaning), so the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(UnlitVertex)), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
}

void DynamicMesh::Draw(int firstVertex, int vertexCount) const {
  if (vertexCount <= 0) return;
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
}

void AddQuad(std::vector<UnlitVertex>& out, const Vec3 corners[4], Vec4 color, Vec2 uvMin, Vec2 uvMax) {
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  // Both triangles share the diagonal from corner 0 to corner 2 and keep the winding of the
  // corners.
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(UnlitVertex{corners[i], uvs[i], color});
}

}  // namespace sg
