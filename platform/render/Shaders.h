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
// Blob shadows, a second pass over the lit surfaces under the casters (same vertex shader);
// built through WithBlobShadows.
extern const char* const kBlobShadowFragment;
// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Flat quads, canvas sprites and text: a position and a 2D coordinate passed on as vCoord.
extern const char* const kFlatVertex;
// Canvas sprites: shapes from signed distances, cropped by the fill amount.
extern const char* const kSpriteFragment;
// Text from the distance-field atlas, with an outline; on the canvas and in the world.
extern const char* const kTextFragment;

constexpr int kMaxBlobShadows = 16;

}  // namespace engine::shaders
