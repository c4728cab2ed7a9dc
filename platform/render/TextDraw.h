#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamBuffer.h"
#include "platform/ui/TextAlignment.h"

namespace engine {

// Draws lines of text from the font atlas, for the canvas and for labels in the world. A line
// is laid out in its own plane, in units of `lineHeight` (pixels on the canvas, world units on
// a label); the matrix takes that plane to clip space.
class TextDraw {
 public:
  TextDraw() = default;
  ~TextDraw();
  TextDraw(const TextDraw&) = delete;
  TextDraw& operator=(const TextDraw&) = delete;

  bool Init(GlProfile profile, std::shared_ptr<const FontAtlas> atlas, std::string* error);
  const FontAtlas& Atlas() const { return *atlas_; }

  // One line centred vertically on `anchor.y`; horizontally it starts at anchor.x (Left), is
  // centred on it (Center) or ends at it (Right). outlineWidth is in the same units as
  // lineHeight; 0 draws no outline.
  void DrawLine(const Mat4& matrix, std::string_view text, float lineHeight, Vec2 anchor, TextAlignment alignment,
                Vec4 color, Vec4 outlineColor, float outlineWidth);

  // The same line's glyphs placed in its plane (x0..x1, y0..y1 in lineHeight's units), for a
  // caller that draws them itself; the outline in the atlas's distance-field units.
  void PlaceLine(std::string_view text, float lineHeight, Vec2 anchor, TextAlignment alignment, std::vector<GlyphQuad>* placed);
  static float OutlineFieldUnits(float lineHeight, float outlineWidth);
  // Binds the atlas's texture to unit 0.
  void BindAtlas() const;

  // The outline a text of this colour gets for readability: dark under light text, light under
  // dark text.
  static Vec4 OutlineColorFor(Vec4 textColor);

 private:
  ShaderProgram program_;
  StreamBuffer buffer_;
  std::shared_ptr<const FontAtlas> atlas_;
  unsigned int texture_ = 0;
  std::vector<GlyphQuad> quads_;
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
