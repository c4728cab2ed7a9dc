#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace app {

// --ui-dump: the visible elements of the scene's canvases, one JSON line each, in draw order:
//   {"id":N,"parent":N or null,"name":"…","rect":[x,y,w,h],"interactable":bool,"overlay":bool}
// with the rectangle in screen pixels from the top left. Layout tests read it.
std::string UiDumpLines(const engine::Scene& scene);

// Writes the lines to a file; false, with the reason, when it cannot.
bool WriteUiDump(const engine::Scene& scene, const std::string& path, std::string& reason);

}  // namespace app
