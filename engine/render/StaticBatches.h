// The still part of the world (the town: houses, paving, trees, lamps, boats at anchor) merged into few
// draws: mesh renderers that stay put are baked, in world space with their colours, into one mesh per
// main texture and material layer. A software rasteriser then pays one draw call per batch instead of
// one per renderer, while each member is still culled and drawn at its own level of detail: a batch holds
// every level of each round member, and a frame draws, in one call, the ranges of the members in view at
// the level each needs (nearest first, so hidden faces fail the depth test early).
//
// What counts as still. The engine has no static flag (and scenes carry none), so it is read from what
// can move an object:
//   - the kind: a mesh renderer is a candidate when neither its object nor any object above it carries a
//     component other than the passive ones: MeshRenderer itself (not SkinnedMeshRenderer, an animated
//     body), colliders (without a body above them they are the static world), lights, lines, 3D text,
//     particles and post-processing. A RigidBody (dynamic or kinematic), an AnimationController, a Camera
//     or any game behaviour on the object or above it keeps the whole subtree out, since it may move it;
//     so does a see-through material 0 (drawn sorted, after the rest) and a glowing material (its own
//     light is set per draw, and a baked vertex carries only its colour);
//   - the evidence: a candidate joins a batch only once it has been drawn kSettleFrames frames in a row
//     with the same placement, mesh and materials (a mission staged at scene start has placed its props).
// And every frame, every batched renderer is checked against what was baked: one that moved, was
// scaled, changed mesh or material, or was not drawn this frame (inactive, disabled, destroyed) leaves
// its batch before anything is drawn, the batch is baked again without it, and it is drawn on its own
// where it now is. Code that moves a renderer the rule took for still is therefore always drawn right; it
// only costs a rebake. A renderer that has left kMaxLeaves times stays out for good (it keeps moving).
// Renderers are known by their handle id (Handle.h), never by address: a renderer of a new scene that
// takes an old one's memory is a stranger, and nothing tracked is ever followed across frames. Valid while
// the GL context lives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/render/CullVolumes.h"
#include "engine/render/DrawList.h"
#include "engine/render/FlatMesh.h"
#include "engine/render/MeshCache.h"

namespace sg {

class MeshRenderer;

// A baked vertex: world space, the face's normal at the provoking vertex, and the member's colour.
struct BakedVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 color;
};

class StaticBatches {
 public:
  static constexpr int kSettleFrames = 10;
  static constexpr int kMaxLeaves = 2;
  static constexpr int kForgetFrames = 120;  // an undrawn renderer's record is dropped after these

  StaticBatches() = default;
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // Takes the frame's gathered meshes (DrawList::Gathered, before culling): those drawn by a batch are
  // taken out, the others stay to be drawn alone. Once a frame, before culling.
  void Update(std::vector<MeshDraw>& meshes);
  // Lists in `list.batches` what the camera sees of each batch, at the levels of detail this view needs;
  // the lowest point of what it sees (very high for nothing).
  float CullView(const CullVolumes& volumes, DrawList& list);
  // Lists in `list.batchCasters` the bases' members casting into the view (after CullVolumes::SeeDownTo),
  // and in `list.stillCasters` those anywhere in the shadow map, in the batch's order: what that list holds
  // stays the same while the map and the batches do, however the camera moves. Both at the level of detail
  // each member's size in the map's texels needs.
  void CullCasters(const CullVolumes& volumes, DrawList& list);

  // Renderers drawn by a batch this frame, and the batches there are.
  int BatchedCount() const { return batched_; }
  int BatchCount() const { return static_cast<int>(batches_.size()); }

 private:
  // What a tracked renderer looked like when last drawn; batches are baked from this.
  struct Member {
    Mat4 model{1.0f};
    const MeshData* mesh = nullptr;  // level 0
    std::string shape;
    Vec3 size{1.0f};
    std::vector<Material> materials;
    Bounds bounds;
    float radius = 0.0f;  // MeshDraw::RoundRadius
    uint64_t lastSeen = 0;
    int stillFrames = 0;
    int leaves = 0;
    bool batched = false;
  };
  // A member as baked: where each of its levels lies in the index buffer.
  struct Part {
    Bounds bounds;
    float radius = 0.0f;
    int first[ProceduralMesh::kDetailLevels] = {};
    int count[ProceduralMesh::kDetailLevels] = {};
  };
  // One range to draw this frame.
  struct Range {
    float distance;
    int first, count;
  };
  // Main texture, layer (the material's index).
  using BatchKey = std::pair<std::string, int>;
  struct Batch {
    std::vector<uint64_t> members;  // Key()s
    std::vector<Part> parts;        // once baked
    GpuMesh mesh;
    bool baked = false;
    uint64_t bake = 0;  // which bake its mesh holds (BatchDraw::bake)
    // This frame's ranges: seen (where shadows show), casting, still in the shadow map, seen beyond the
    // shadows' reach.
    std::vector<int> counts[4];
    std::vector<const void*> offsets[4];
  };

  // Whether the frame's draw `d` is drawn by its batch (and so leaves the list).
  bool Track(const MeshDraw& d);
  static void Snap(Member& m, const MeshDraw& d);
  static bool Same(const Member& m, const MeshDraw& d);
  static std::vector<BatchKey> KeysOf(const Member& m);
  // The renderer's handle id as one number.
  static uint64_t Key(const MeshRenderer& renderer);
  void Join(uint64_t key, Member& m);
  void Leave(uint64_t key, Member& m);
  void ForgetUnseen();
  static void Reset(Batch& b);
  void Bake(Batch& b, int layer);
  // Appends a member's mesh at a level; the indices added.
  int BakeLevel(const Member& m, int layer, int level, std::vector<BakedVertex>& vertices,
                std::vector<uint32_t>& indices);
  // The range of a part at the level for its radius in pixels (of the screen or of the shadow map).
  static Range RangeAt(const Part& p, float radiusPixels, const CullVolumes& volumes);
  // The range of a part at the level this view needs.
  static Range RangeOf(const Part& p, const CullVolumes& volumes);
  // The range of a casting part at the level its size in shadow-map texels needs (whatever the view, so
  // that the depth kept aside and the depth drawn afresh are the same).
  static Range CasterRangeOf(const Part& p, const CullVolumes& volumes);
  // The batch's draw of `ranges` (pass 0 seen, 1 casting, 2 still in the shadow map, 3 seen beyond the
  // shadows), merging ranges that follow each other; nearest first but for pass 2, which goes in the
  // batch's order.
  static BatchDraw Emit(const BatchKey& key, Batch& b, int pass, std::vector<Range>& ranges);
  const FlatMesh& FlatOf(const MeshData& mesh);

  std::unordered_map<uint64_t, Member> members_;
  std::map<BatchKey, Batch> batches_;
  uint64_t bakes_ = 0;  // bakes so far, of every batch
  std::unordered_map<const MeshData*, FlatMesh> flat_;
  std::vector<Range> ranges_, farRanges_;  // scratch for culling
  uint64_t frame_ = 0;
  int batched_ = 0;
};

}  // namespace sg
