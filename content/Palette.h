#pragma once
// The game's colours, in one place so every screen agrees.
#include "platform/math/Math.h"

namespace content::palette {

inline const engine::Vec4 kInk{0.10f, 0.11f, 0.18f, 1.0f};        // dark text
inline const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Vec4 kShade{0.05f, 0.06f, 0.12f, 0.55f};     // dimming behind a panel
inline const engine::Vec4 kCard{1.0f, 1.0f, 1.0f, 0.92f};         // panel cards
inline const engine::Vec4 kPlay{0.20f, 0.78f, 0.35f, 1.0f};       // the main button
inline const engine::Vec4 kAccent{1.0f, 0.62f, 0.10f, 1.0f};      // coins, highlights
inline const engine::Vec4 kDanger{0.93f, 0.22f, 0.25f, 1.0f};
inline const engine::Vec4 kRedFlash{0.95f, 0.10f, 0.10f, 0.35f};
inline const engine::Vec4 kSky{0.53f, 0.81f, 0.98f, 1.0f};
inline const engine::Vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.25f};
inline const engine::Vec4 kLoadingBack{0.16f, 0.20f, 0.38f, 1.0f};
inline const engine::Vec4 kRoad{0.36f, 0.38f, 0.45f, 1.0f};
inline const engine::Vec4 kGrass{0.44f, 0.78f, 0.36f, 1.0f};

}  // namespace content::palette
