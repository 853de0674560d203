// Uploading a 2D texture: the one place that sets up texture storage and sampling for the renderer.
#pragma once

namespace sg {

enum class TextureFormat { Rgba8, R8 };  // RGBA bytes, or one coverage byte a pixel (the font atlas)

struct TextureUpload {
  int width = 1;
  int height = 1;
  const void* pixels = nullptr;  // rows bottom first, tightly packed
  TextureFormat format = TextureFormat::Rgba8;
  bool repeat = true;  // wrap outside 0..1; false clamps to the edge
  bool mipmaps = false;
  // With mipmaps: sample only the nearest level (GL_LINEAR_MIPMAP_NEAREST), half the reads of blending
  // two. NOTE: set here, at creation: a filter changed after a texture's first draw is ignored by some
  // drivers (Mesa's llvmpipe among them).
  bool nearestMip = false;
};

// Returns the GL texture name; needs a current GL context.
unsigned UploadTexture(const TextureUpload& upload);

}  // namespace sg
