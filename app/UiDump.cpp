#include "app/UiDump.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/analytics/JsonQuote.h"
#include "platform/input/Input.h"
#include "platform/ui/VisibleUiElements.h"

namespace app {
namespace {

// The shortest text that reads back as the same float, whatever the locale.
std::string Number(float value) {
  if (!std::isfinite(value)) return "null";  // broken content; JSON has no NaN
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

std::string UiDumpLines(const engine::Scene& scene) {
  const float screenHeight = engine::Input::Get().ScreenSize().y;
  std::string out;
  for (const engine::VisibleUiElement& e : engine::VisibleUiElements(scene)) {
    const engine::Rect& r = e.rect;
    out += "{\"id\":" + std::to_string(e.id);
    out += ",\"parent\":" + (e.parent < 0 ? std::string("null") : std::to_string(e.parent));
    out += ",\"name\":" + engine::JsonQuote(e.name);
    // Screens count y from the bottom; the dump counts it from the top, as pictures do.
    out += ",\"rect\":[" + Number(r.min.x) + "," + Number(screenHeight - r.max.y) + "," + Number(r.Width()) + "," +
           Number(r.Height()) + "]";
    out += std::string(",\"interactable\":") + (e.interactable ? "true" : "false");
    out += std::string(",\"overlay\":") + (e.overlay ? "true" : "false") + "}\n";
  }
  return out;
}

bool WriteUiDump(const engine::Scene& scene, const std::string& path, std::string& reason) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    reason = path + ": " + std::strerror(errno);
    return false;
  }
  file << UiDumpLines(scene);
  file.close();
  if (!file) {
    reason = path + ": the write failed";
    return false;
  }
  return true;
}

}  // namespace app
