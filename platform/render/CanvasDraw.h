#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamBuffer.h"
#include "platform/render/TextDraw.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {

struct SpriteStyle;

// Draws a canvas draw list over the frame: each image as its sprite's shape (see SpriteStyles)
// cropped to its fill amount, each text as an outlined line, in list order.
class CanvasDraw {
 public:
  bool Init(GlProfile profile, TextDraw* text, std::string* error);
  void Draw(const std::vector<UiDrawItem>& items, Vec2 size);
  int LastItemCount() const { return drawn_; }

 private:
  void DrawImage(const UiDrawItem& item, const Mat4& screen, Vec2 size);
  void DrawText(const UiDrawItem& item, const Mat4& screen);

  ShaderProgram sprite_;
  StreamBuffer quad_;
  TextDraw* text_ = nullptr;
  int drawn_ = 0;
};

}  // namespace engine
