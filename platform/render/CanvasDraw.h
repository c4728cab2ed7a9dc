#pragma once
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamBuffer.h"
#include "platform/render/TextDraw.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {

struct SpriteStyle;

// Draws a canvas draw list over the frame: each image as its sprite's shape (see SpriteStyles)
// cropped to its fill amount, each text as an outlined line, in list order, from one vertex stream.
class CanvasDraw {
 public:
  bool Init(GlProfile profile, TextDraw* text, std::string* error);
  void Draw(const std::vector<UiDrawItem>& items, Vec2 size);
  int LastItemCount() const { return drawn_; }

 private:
  // What a quad's pixels need, carried on its four vertices (see the canvas shader).
  struct Look {
    Vec2 size{0.0f};
    Vec4 fill{1.0f};
    Vec4 outline{0.0f};
    Vec4 style{0.0f};  // shape, corner radius, outline width, shine
    Vec4 more{0.0f};   // shadow, fill amount, text outline, right crop
  };
  static constexpr int kFloatsPerVertex = 22;
  static constexpr int kGlyphProgram = 6;
  static constexpr float kGlyphShape = 6.0f;
  static constexpr float kNoCrop = 1e9f;

  void AddImage(const UiDrawItem& item);
  void AddText(const UiDrawItem& item);
  void AddLine(std::string_view text, float lineHeight, Vec2 anchor, TextAlignment alignment, Vec4 color,
               Vec4 outlineColor, float outlineWidth, float cropRight);
  void AddQuad(Vec2 lo, Vec2 hi, Vec2 coordLo, Vec2 coordHi, const Look& look);

  // One build of the canvas shader per sprite shape, and the last for glyphs.
  static constexpr int kPrograms = 7;
  ShaderProgram programs_[kPrograms];
  // Consecutive quads drawn by one program: the program and where its indices end.
  std::vector<std::pair<int, size_t>> runs_;
  StreamBuffer stream_;
  TextDraw* text_ = nullptr;
  int drawn_ = 0;
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
