/*
 * Creates a GL texture from pixels in memory, and leaves it bound to the active texture unit.
 */
#include "engine/render/GlTexture.h"

#include "engine/render/Gl.h"

namespace sg {

unsigned UploadTexture(const TextureUpload& u) {
  const bool rgba = u.format == TextureFormat::Rgba8;
  const GLint wrap = u.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed: a 5-pixel R8 row is 5 bytes, where GL's default alignment of 4 would
  // step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, u.width, u.height, 0, rgba ? GL_RGBA : GL_RED,
               GL_UNSIGNED_BYTE, u.pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint mipFilter = u.nearestMip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, u.mipmaps ? mipFilter : GL_LINEAR);
  // Levels are built from level 0, so this must follow its upload.
  if (u.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace sg
