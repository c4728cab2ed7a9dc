/*
 * GLSL text for the world's meshes, blob shadows and sky, for the canvas and for world text. A
 * vertex body hands its results to a fragment body through out and in variables of the same name
 * and type, so the two must be changed together. Bodies that only declare Lit or BlobShadow do not
 * link until WithLighting or WithBlobShadows has appended the definition. Variants come from
 * #define lines placed before a body, which settle the choice at compile time instead of per
 * pixel.
 */
#include "platform/render/Shaders.h"

namespace engine::shaders {

// The per-instance inputs add up to 16 + 9 + 4 + 1 = 30 floats, which is SceneDraw's
// kInstanceFloats; a change to one needs the other and the attribute setup changed with it. The
// normal has its own matrix because the model matrix would tilt it under uneven scale, and it is
// normalised afterwards since that matrix may change its length.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: the model matrix by columns, the normal matrix by columns, the material
// colour, and whether blob shadows fall on it.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iReceivesShadow;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uUnlit;         // 1: colour as is (particles), still fogged
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vReceivesShadow;
// The light on the surface's front, worked out per vertex: the meshes are faceted, so on a face
// it is the same as per pixel, at a fraction of a software renderer's cost. Meshes are drawn with
// their backs culled; rope strips, seen from both sides and with normals that lean across them,
// are lit per pixel (LIT_PER_PIXEL).
out vec3 vLit;

vec3 Lit(vec3 base, vec3 n, vec3 toEye);

void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = aColor * iColor;
  vReceivesShadow = iReceivesShadow;
  vLit = uUnlit > 0.5 ? vColor.rgb : Lit(vColor.rgb, normalize(vNormal), normalize(uCameraPosition - vWorld));
  gl_Position = uViewProjection * world;
}
)";

// The sun and the sky on a surface, for WithLighting.
const char* const kLitFunction = R"(
uniform vec3 uSunDirection;   // where the light travels, normalised
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

vec3 Lit(vec3 base, vec3 n, vec3 toEye) {
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // A faint sheen on edges turned from the eye reads shapes better than flat colour; not on
  // the ground, which the eye always sees at a grazing angle.
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.12 * (1.0 - max(n.y, 0.0));
  return base * (ambient + uSunColor * sun) + vec3(rim);
}
)";

// Shadow comes before fog, so a distant shadow fades out together with its surface. Fog follows a
// smooth curve: with a range of 20 to 60, a point 30 away has fog 0.25 and takes about 0.16 of the
// fog colour, and one 40 away takes half. The test on the range also prevents a division by zero.
// Normals are flipped on back faces so that both sides are shaded as seen.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLit;
out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end; end <= start: no fog
uniform float uUnlit;         // 1: colour as is (particles), still fogged
// See-through meshes take their blob shadows here; opaque ones get them from a pass after.
#ifdef BLOB_SHADOWS
in float vReceivesShadow;
uniform float uBlobStrength;
float BlobShadow(vec3 p, vec3 n);
#endif
#ifdef LIT_PER_PIXEL
vec3 Lit(vec3 base, vec3 n, vec3 toEye);
#endif
void main() {
#ifdef LIT_PER_PIXEL
  vec3 color = vColor.rgb;
  if (uUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    color = Lit(vColor.rgb, n, normalize(uCameraPosition - vWorld));
  }
#else
  vec3 color = vLit;
#endif
#ifdef BLOB_SHADOWS
  if (uUnlit < 0.5 && vReceivesShadow > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    color *= 1.0 - uBlobStrength * BlobShadow(vWorld, n);
  }
#endif
  if (uFogRange.y > uFogRange.x) {
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  }
  fragColor = vec4(color, vColor.a);
}
)";

// With surface colour c, fog colour F and fog f, the framebuffer holds c(1-f) + Ff, and the goal
// is kc(1-f) + Ff. That equals k times what is there plus Ff(1-k), which is the value written. For
// a shade of 0.4 at fog 0.5, k is 0.6 and 0.2 of the fog colour is added back. The fog formula
// must stay the same as in kMeshFragment, or shadows would show a wrong tint in the distance.
const char* const kBlobShadowFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vReceivesShadow;
out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end; end <= start: no fog
uniform float uBlobStrength;
float BlobShadow(vec3 p, vec3 n);

// Blended over the lit surface as  result = colour + lit * alpha  (GL_ONE, GL_SRC_ALPHA): the
// surface's light is scaled by k, and the fog that was mixed in after it is given back, so the
// result is what darkening the surface before its fog would have drawn.
void main() {
  if (vReceivesShadow < 0.5) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float shade = uBlobStrength * BlobShadow(vWorld, n);
  if (shade <= 0.0) discard;
  float fog = 0.0;
  if (uFogRange.y > uFogRange.x) {
    float distance = length(vWorld - uCameraPosition);
    fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
  }
  float k = 1.0 - shade;
  fragColor = vec4(uFogColor * fog * (1.0 - k), k);
}
)";

// The blob shadow falloff, appended to the shaders that declare BlobShadow; BlobReach
// (BlobShadows.cpp) bounds it on the CPU.
const char* const kBlobShadowFunction = R"(
uniform vec4 uBlobs[16];      // caster centre x, lowest y, centre z, radius
uniform int uBlobCount;

float BlobShadow(vec3 p, vec3 n) {
  float shade = 0.0;
  for (int i = 0; i < uBlobCount; ++i) {
    vec4 b = uBlobs[i];
    float height = b.y - p.y;
    if (height < -0.25 * b.w) continue;
    float d = length(p.xz - b.xz);
    float spread = b.w * (1.0 + 0.15 * max(height, 0.0));
    float blob = 1.0 - smoothstep(0.25 * spread, spread, d);
    float fade = 1.0 - smoothstep(0.0, 4.0 + 2.0 * b.w, height);
    shade = max(shade, blob * fade);
  }
  // Only on surfaces that face up: walls and the undersides of things stay clean.
  return shade * smoothstep(0.3, 0.7, n.y);
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a triangle whose inside contains the
// whole screen square. No attributes are read, so a draw of three vertices is enough. Depth comes
// out as exactly 1, so against a buffer cleared to 1 the depth test has to accept equal values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, from the vertex id alone, on the far plane: drawn
  // after the world, it only fills what nothing else covered.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Undoes the projection for a point on the far plane; the line from the camera to it is the view
// direction. Both halves start from uSkyHorizon at up = 0, so no seam shows, and the split keeps
// the base of pow from going negative, where its result is undefined. Exponents below 1 make the
// colour leave the horizon fast: at up = 0.1 a quarter of uSkyTop is already mixed in.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float up = dir.y;
  vec3 color = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(up, 0.6)) : mix(uSkyHorizon, uGround, pow(-up, 0.5));
  fragColor = vec4(color, 1.0);
}
)";

// uMatrix must take aPosition all the way to clip space, as no other transform is applied.
// kTextFragment reads vCoord as its place in the atlas.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCoord;
uniform mat4 uMatrix;
out vec2 vCoord;
void main() {
  vCoord = aCoord;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A vertex is 2 + 2 + 2 + 4 + 4 + 4 + 4 = 22 floats. The flat outputs are taken from a single
// vertex of each triangle, so an item has to repeat the same values on all its vertices; only
// vCoord varies across it.
const char* const kCanvasVertex = R"(
// Everything an item needs rides on its vertices, so a whole canvas is one draw.
layout(location = 0) in vec2 aPosition;  // screen pixels
layout(location = 1) in vec2 aCoord;     // sprite: 0..1 across its rectangle; glyph: the atlas
layout(location = 2) in vec2 aSize;      // sprite: its rectangle in pixels
layout(location = 3) in vec4 aFill;      // sprite fill or text colour
layout(location = 4) in vec4 aOutline;   // outline colour
layout(location = 5) in vec4 aStyle;     // shape (6: a glyph), corner radius, outline width, shine
layout(location = 6) in vec4 aMore;      // shadow, fill amount, text outline, right crop (pixels)
uniform mat4 uMatrix;
out vec2 vCoord;
flat out vec2 vSize;
flat out vec4 vFill;
flat out vec4 vOutline;
flat out vec4 vStyle;
flat out vec4 vMore;
void main() {
  vCoord = aCoord;
  vSize = aSize;
  vFill = aFill;
  vOutline = aOutline;
  vStyle = aStyle;
  vMore = aMore;
  gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// Sprites are measured in pixels from their centre, with distance d negative inside. Coverage is
// 0.5 - d clamped, so the edge blends over one pixel. The outline lies within the shape: at width
// 3 it fades in from d = -3.5 to -2.5. A corner radius is capped at half the shorter side. With a
// shadow, the sprite is composited over black and the colour left unmultiplied: alpha 0.5 over
// shadow 0.2 gives alpha 0.6 and colour weight 0.83. The shape number in vStyle.x is not read;
// SHAPE or GLYPH decides.
const char* const kCanvasFragment = R"(
in vec2 vCoord;
flat in vec2 vSize;
flat in vec4 vFill;
flat in vec4 vOutline;
flat in vec4 vStyle;
flat in vec4 vMore;
out vec4 fragColor;
uniform sampler2D uAtlas;

float RoundBox(vec2 p, vec2 half_, float r) {
  vec2 q = abs(p) - half_ + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Ellipse(vec2 p, vec2 half_) {
  // Good enough near the edge, which is all antialiasing needs.
  float k = length(p / half_);
  return (k - 1.0) * min(half_.x, half_.y);
}

float Star(vec2 p, float r) {
  // Five points, the inner corners at 0.45 of the outer radius, one point straight up.
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-0.809016994, -0.587785252);
  const float inner = 0.45;
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Each shape is its own build of this shader (SHAPE defined before the body): a software
// renderer runs every branch of a per-pixel choice, so the choice is made when it compiles.
#ifndef SHAPE
#define SHAPE 0
#endif
float Shape(vec2 p, vec2 half_, float radius, float outlineWidth) {
  const int shape = SHAPE;
  float m = min(half_.x, half_.y);
  if (shape == 1) return RoundBox(p, half_, m);
  if (shape == 2) return Ellipse(p, half_);
  if (shape == 3) return abs(Ellipse(p, half_) + outlineWidth * 0.5) - outlineWidth * 0.5;
  if (shape == 4) return (abs(p.x) / half_.x + abs(p.y) / half_.y - 1.0) * m * 0.7;
  if (shape == 5) return Star(p, m);
  return RoundBox(p, half_, min(radius, m));
}

vec4 Glyph() {
  float d = texture(uAtlas, vCoord).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  float body = smoothstep(0.5 - w, 0.5 + w, d);
  float outline = vMore.z;
  float edge = outline > 0.0 ? smoothstep(0.5 - outline - w, 0.5 - outline + w, d) : body;
  vec3 color = mix(vOutline.rgb, vFill.rgb, body);
  float alpha = mix(vOutline.a * edge, vFill.a, body);
  return vec4(color, alpha);
}

vec4 Sprite() {
  const int shape = SHAPE;
  float radius = vStyle.y, outlineWidth = vStyle.z, shine = vStyle.w, shadowAmount = vMore.x;
  vec2 half_ = vSize * 0.5;
  vec2 p = (vCoord - 0.5) * vSize;
  float d = Shape(p, half_, radius, outlineWidth);
  float inside = clamp(0.5 - d, 0.0, 1.0);
  vec3 color = vFill.rgb;
  if (shine > 0.0) color = mix(color, vec3(1.0), shine * 0.22 * smoothstep(0.48, 0.62, vCoord.y));
  if (outlineWidth > 0.0 && shape != 3) color = mix(color, vOutline.rgb, vOutline.a * clamp(d + outlineWidth + 0.5, 0.0, 1.0));
  float alpha = vFill.a * inside;
  if (shadowAmount > 0.0) {
    // The same shape, lower and blurred, under the sprite.
    float offset = min(half_.x, half_.y) * 0.12 + 1.0;
    float ds = Shape(p + vec2(0.0, offset), half_, radius, outlineWidth);
    float shadow = shadowAmount * 0.35 * (1.0 - smoothstep(-offset, offset, ds)) * vFill.a;
    return vec4(mix(vec3(0.0), color, alpha / max(alpha + shadow * (1.0 - alpha), 1e-4)), alpha + shadow * (1.0 - alpha));
  }
  return vec4(color, alpha);
}

void main() {
  // A filled image is cropped at its fill amount, its glyph at the same place on screen.
  if (gl_FragCoord.x > vMore.w) discard;
#ifdef GLYPH
  vec4 c = Glyph();
#else
  if (vCoord.x > vMore.y) discard;
  vec4 c = Sprite();
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// The glyph's edge is where the atlas value is 0.5, with higher values inside. The blend width w
// follows how fast that value changes per screen pixel, so edges stay sharp at different sizes;
// its floor keeps the two smoothstep limits apart. With uOutline at 0.2 the outline ends at 0.3,
// so a value of 0.4 with a small w shows pure outline colour.
const char* const kTextFragment = R"(
in vec2 vCoord;  // the glyph's place in the atlas
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutline;  // how far out the outline reaches, in distance-field units (0..0.5)
void main() {
  float d = texture(uAtlas, vCoord).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  float body = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = uOutline > 0.0 ? smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d) : body;
  vec3 color = mix(uOutlineColor.rgb, uColor.rgb, body);
  float alpha = mix(uOutlineColor.a * edge, uColor.a, body);
  if (alpha <= 0.002) discard;
  fragColor = vec4(color, alpha);
}
)";

}  // namespace engine::shaders

namespace engine::shaders {

// The function adds a 16-entry array, equal to kMaxBlobShadows, and uBlobCount must not exceed it.
// Overlapping blobs take the darkest, not the sum. For radius 1 and a caster 2 above the surface,
// the blob spreads to 1.3, is full within 0.325 of the centre and fades to about 0.74. Surfaces
// more than a quarter radius above the caster's lowest point are skipped.
std::string WithBlobShadows(const char* body) { return std::string(body) + kBlobShadowFunction; }
// Lit negates uSunDirection because it points the way light travels. Ambient weight is n.y * 0.5 +
// 0.5: a wall gets half sky and half ground, a floor all sky. The rim adds at most 0.12, whatever
// the base colour, and nothing on a level floor. Both `n` and `toEye` must arrive normalised.
std::string WithLighting(const char* body) { return std::string(body) + kLitFunction; }

}  // namespace engine::shaders
