/*
 * Merges draws that have stopped changing into shared vertex and index buffers, then lists the
 * index ranges a view or shadow map needs from them. Update has to run first each frame: Track
 * decides which draws a batch takes over, while Join and Leave only mark the batches they touch as
 * unbaked. CullView bakes those, so it has to come before CullCasters, which finds no parts in an
 * unbaked batch. Both hand their ranges to Emit, whose draws point into the batch itself.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Gl.h"

#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"

namespace sg {

namespace {

GpuMesh Upload(const std::vector<BakedVertex>& vertices, const std::vector<uint32_t>& indices) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vertexArray);
  glBindVertexArray(g.vertexArray);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(BakedVertex);
  const std::pair<int, size_t> attributes[4] = {{3, offsetof(BakedVertex, position)},
                                                {3, offsetof(BakedVertex, normal)},
                                                {2, offsetof(BakedVertex, uv)},
                                                {4, offsetof(BakedVertex, color)}};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].first, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(attributes[i].second));
  }
  glGenBuffers(1, &g.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(indices.size());
  return g;
}

}  // namespace

StaticBatches::~StaticBatches() {
  for (auto& [key, b] : batches_) Reset(b);
}

// Compacts the list in place: kept never passes the entry being read, so nothing unread is
// overwritten. With draws 1 and 3 of five batched, draws 0, 2 and 4 move to slots 0, 1 and 2.
// ForgetUnseen has to follow the loop, since it takes a stale lastSeen to mean the renderer was
// not drawn.
void StaticBatches::Update(std::vector<MeshDraw>& meshes) {
  ++frame_;
  batched_ = 0;
  size_t kept = 0;
  for (const MeshDraw& d : meshes) {
    if (Track(d))
      ++batched_;
    else
      meshes[kept++] = d;
  }
  meshes.resize(kept);
  ForgetUnseen();
}

// Index 5 with generation 2 becomes 0x0000000500000002, so a slot reused under a new generation is
// a different member.
uint64_t StaticBatches::Key(const MeshRenderer& renderer) {
  const HandleId id = renderer.Id();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

bool StaticBatches::Track(const MeshDraw& d) {
  const uint64_t key = Key(*d.renderer);
  auto it = members_.find(key);
  if (!d.stillKind || d.SeeThrough() || d.Glows()) {
    // Something that may move it has come onto it or above it: out for good.
    if (it != members_.end()) {
      if (it->second.batched) Leave(key, it->second);
      it->second.leaves = kMaxLeaves;
      it->second.lastSeen = frame_;
    }
    return false;
  }
  if (it == members_.end()) it = members_.emplace(key, Member{}).first;
  Member& m = it->second;
  m.lastSeen = frame_;
  if (!Same(m, d)) {
    // Leave finds the batches through the old materials, so it has to run before Snap overwrites
    // them; otherwise the old batches would keep the member.
    if (m.batched) Leave(key, m);
    Snap(m, d);
    m.stillFrames = 1;
    return false;
  }
  if (m.batched) return true;
  // The count is 1 at the snapshot and grows by one per matching draw, so with kSettleFrames at 10
  // the tenth draw joins.
  if (++m.stillFrames < kSettleFrames || m.leaves >= kMaxLeaves) return false;
  Join(key, m);
  return true;
}

void StaticBatches::Snap(Member& m, const MeshDraw& d) {
  m.model = d.model;
  m.mesh = d.mesh;
  m.shape = d.renderer->mesh;
  m.size = d.renderer->meshSize;
  m.materials = d.Materials();
  m.bounds = d.bounds;
  m.radius = d.RoundRadius();
}

bool StaticBatches::Same(const Member& m, const MeshDraw& d) {
  return m.mesh == d.mesh && m.model == d.model && m.materials == d.Materials();
}

// One key per material: textures "brick" and "moss" give {brick, 0} and {moss, 1}, so the member
// sits in two batches.
std::vector<StaticBatches::BatchKey> StaticBatches::KeysOf(const Member& m) {
  std::vector<BatchKey> keys;
  for (size_t layer = 0; layer < m.materials.size(); ++layer)
    keys.emplace_back(m.materials[layer].mainTexture, static_cast<int>(layer));
  return keys;
}

void StaticBatches::Join(uint64_t member, Member& m) {
  for (const BatchKey& key : KeysOf(m)) {
    Batch& b = batches_[key];
    Reset(b);
    b.members.push_back(member);
  }
  m.batched = true;
}

void StaticBatches::Leave(uint64_t member, Member& m) {
  for (const BatchKey& key : KeysOf(m)) {
    auto it = batches_.find(key);
    if (it == batches_.end()) continue;
    Batch& b = it->second;
    Reset(b);
    b.members.erase(std::remove(b.members.begin(), b.members.end(), member), b.members.end());
    if (b.members.empty()) batches_.erase(it);
  }
  m.batched = false;
  ++m.leaves;
}

// A renderer leaves its batch in the first frame it goes undrawn, but its record and count of
// leaves last longer: last seen in frame 100, it is dropped in frame 221. Leaving has to precede
// the erase, because Bake looks members up with at(), which throws for a missing one.
void StaticBatches::ForgetUnseen() {
  for (auto it = members_.begin(); it != members_.end();) {
    Member& m = it->second;
    if (m.lastSeen != frame_ && m.batched) Leave(it->first, m);
    if (frame_ - m.lastSeen > static_cast<uint64_t>(kForgetFrames))
      it = members_.erase(it);
    else
      ++it;
  }
}

void StaticBatches::Reset(Batch& b) {
  b.mesh.Release();
  b.parts.clear();
  b.baked = false;
}

StaticBatches::Range StaticBatches::RangeAt(const Part& p, float radiusPixels, const CullVolumes& volumes) {
  const int level = p.radius > 0.0f ? ProceduralMesh::LevelFor(radiusPixels, DrawList::kDetailTolerance) : 0;
  // Ordered as renderers drawn alone are, by their middle: a wide floor goes after what stands on it.
  return {glm::length(p.bounds.Centre() - volumes.CameraPosition()), p.first[level], p.count[level]};
}

StaticBatches::Range StaticBatches::RangeOf(const Part& p, const CullVolumes& volumes) {
  return RangeAt(p, p.radius * volumes.PixelsPerMetre(p.bounds), volumes);
}

// Radius over the world size of a texel gives texels: 0.5 over 0.02 is 25. The lower bound keeps a
// zero texel size from dividing by zero.
StaticBatches::Range StaticBatches::CasterRangeOf(const Part& p, const CullVolumes& volumes) {
  return RangeAt(p, p.radius / std::max(volumes.TexelWorldSize(), 1e-4f), volumes);
}

float StaticBatches::CullView(const CullVolumes& volumes, DrawList& list) {
  float lowest = 1e30f;
  for (auto& [key, b] : batches_) {
    if (!b.baked) Bake(b, key.second);
    ranges_.clear();
    farRanges_.clear();
    for (const Part& p : b.parts) {
      if (!volumes.Seen(p.bounds)) continue;
      (volumes.Shaded(p.bounds) ? ranges_ : farRanges_).push_back(RangeOf(p, volumes));
      lowest = std::min(lowest, p.bounds.min.y);
    }
    if (!ranges_.empty()) list.batches.push_back(Emit(key, b, 0, ranges_));
    if (!farRanges_.empty()) {
      list.batches.push_back(Emit(key, b, 3, farRanges_));
      list.batches.back().shaded = false;
    }
  }
  return lowest;
}

void StaticBatches::CullCasters(const CullVolumes& volumes, DrawList& list) {
  for (auto& [key, b] : batches_) {
    // Overlays add colour to their base, which alone casts (as a renderer's material 0 does).
    if (key.second != 0) continue;
    ranges_.clear();
    for (const Part& p : b.parts)
      if (volumes.CastsIntoView(p.bounds)) ranges_.push_back(CasterRangeOf(p, volumes));
    if (!ranges_.empty()) list.batchCasters.push_back(Emit(key, b, 1, ranges_));
    ranges_.clear();
    for (const Part& p : b.parts)
      if (volumes.InShadowMap(p.bounds)) ranges_.push_back(CasterRangeOf(p, volumes));
    if (!ranges_.empty()) list.stillCasters.push_back(Emit(key, b, 2, ranges_));
  }
}

// Ranges (first 0, count 36), (36, 24) and (96, 12) become counts 60 and 12 at byte offsets 0 and
// 384, 24 triangles in all. The list must not be empty, since its front is read at the end; both
// cullers check.
BatchDraw StaticBatches::Emit(const BatchKey& key, Batch& b, int pass, std::vector<Range>& ranges) {
  // Nearest first, so that what is hidden fails the depth test before it is shaded.
  if (pass != 2)
    std::sort(ranges.begin(), ranges.end(), [](const Range& x, const Range& y) { return x.distance < y.distance; });
  // The draw keeps pointers to these vectors, so each pass has its own pair; with a shared pair,
  // the second draw of a batch would overwrite the first.
  std::vector<int>& counts = b.counts[pass];
  std::vector<const void*>& offsets = b.offsets[pass];
  counts.clear();
  offsets.clear();
  BatchDraw d;
  int end = -1;
  for (const Range& r : ranges) {
    if (r.first == end) {
      counts.back() += r.count;
    } else {
      counts.push_back(r.count);
      offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
    }
    end = r.first + r.count;
    d.triangles += r.count / 3;
  }
  d.mesh = &b.mesh;
  d.bake = b.bake;
  d.counts = &counts;
  d.offsets = &offsets;
  d.texture = &key.first;
  d.layer = key.second;
  d.cameraDistance = ranges.front().distance;
  return d;
}

void StaticBatches::Bake(Batch& b, int layer) {
  std::vector<BakedVertex> vertices;
  std::vector<uint32_t> indices;
  for (uint64_t key : b.members) {
    const Member& m = members_.at(key);
    Part part;
    part.bounds = m.bounds;
    part.radius = m.radius;
    for (int level = 0; level < ProceduralMesh::kDetailLevels; ++level) {
      // A member that is not round has one level, so its other slots point at the same indices
      // instead of baking copies.
      if (level > 0 && m.radius <= 0.0f) {
        part.first[level] = part.first[0];
        part.count[level] = part.count[0];
        continue;
      }
      part.first[level] = static_cast<int>(indices.size());
      part.count[level] = BakeLevel(m, layer, level, vertices, indices);
    }
    b.parts.push_back(part);
  }
  b.mesh = Upload(vertices, indices);
  b.baked = true;
  // The counter is shared by all batches, so no two bakes carry the same number, and 0 stays for a
  // batch never baked.
  b.bake = ++bakes_;
}

int StaticBatches::BakeLevel(const Member& m, int layer, int level, std::vector<BakedVertex>& vertices,
                             std::vector<uint32_t>& indices) {
  const FlatMesh& flat = FlatOf(*(level == 0 ? m.mesh : MeshLibrary::Get(m.shape, m.size, level)));
  // The inverse transpose keeps normals perpendicular to their faces under uneven scale:
  // stretching x by 2 takes a normal along (1, 1, 0) to (0.5, 1, 0) before normalising.
  const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(m.model)));
  const Color c = m.materials[static_cast<size_t>(layer)].color;
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (const FlatVertex& v : flat.vertices) {
    vertices.push_back({Vec3(m.model * Vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.uv,
                        Vec4(c.r, c.g, c.b, c.a)});
  }
  // A mirrored member is turned back to the usual winding, its provoking vertex kept last.
  const bool mirrored = glm::determinant(Mat3(m.model)) < 0.0f;
  for (size_t t = 0; t + 2 < flat.indices.size(); t += 3) {
    const uint32_t i0 = flat.indices[t], i1 = flat.indices[t + 1], last = flat.indices[t + 2];
    // Adding base shifts the mesh's own indices past the vertices already there: with base 100,
    // triangle 0, 1, 2 becomes 100, 101, 102, or 101, 100, 102 when mirrored.
    indices.insert(indices.end(), {base + (mirrored ? i1 : i0), base + (mirrored ? i0 : i1), base + last});
  }
  return static_cast<int>(flat.indices.size());
}

// Keyed by address, so a mesh must keep its address and contents while batches use it.
const FlatMesh& StaticBatches::FlatOf(const MeshData& mesh) {
  auto it = flat_.find(&mesh);
  if (it == flat_.end()) it = flat_.emplace(&mesh, FlatMesh::From(mesh)).first;
  return it->second;
}

}  // namespace sg
