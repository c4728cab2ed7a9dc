#pragma once
// In a web page the browser owns the loop: a frame runs on each of its animation frames, and
// the page stays responsive between them. The desktop loop is WindowApp::Run's own.

namespace engine {

class WindowApp;

// Hands `app` to the browser's animation frames and never returns to the caller (the page keeps
// the program alive; what the caller holds stays valid). Web builds only.
void RunOnAnimationFrames(WindowApp& app);

}  // namespace engine
