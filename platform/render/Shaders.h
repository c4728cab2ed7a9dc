#pragma once
#include <string>

// The renderer's shader bodies, without a #version line (ShaderProgram adds the profile's).
namespace engine::shaders {

// Lit meshes, strips and billboards in the world. Built with kBlobShadowsDefine before the
// fragment body and WithBlobShadows round it, for see-through meshes, it also darkens them
// under the blob shadows.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
inline constexpr const char* kBlobShadowsDefine = "#define BLOB_SHADOWS 1\n";
// A fragment body that declares BlobShadow, with its definition appended.
std::string WithBlobShadows(const char* body);
// A body that declares Lit (the mesh vertex shader always; the mesh fragment body built with
// kLitPerPixelDefine, for rope strips), with its definition appended.
std::string WithLighting(const char* body);
inline constexpr const char* kLitPerPixelDefine = "#define LIT_PER_PIXEL 1\n";
// Blob shadows, a second pass over the lit surfaces under the casters (same vertex shader);
// built through WithBlobShadows.
extern const char* const kBlobShadowFragment;
// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Text in the world: a position and a 2D coordinate passed on as vCoord.
extern const char* const kFlatVertex;
// The canvas from one vertex stream: sprites (shapes from signed distances, cropped by the fill
// amount) and glyphs from the font atlas, each item's look carried on its vertices. The
// fragment body is built once per sprite shape ("#define SHAPE n") and once for glyphs
// ("#define GLYPH 1").
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;
// Text from the distance-field atlas, with an outline, in the world.
extern const char* const kTextFragment;

constexpr int kMaxBlobShadows = 16;

}  // namespace engine::shaders
