#pragma once
#include <cstdint>

namespace game {

// The five full-screen panels the panel switcher shows and hides.
enum class Panels : int32_t {
  HomePanel = 0,
  HUDPanel = 1,
  LevelCompletePanel = 2,
  GameOverPanel = 3,
  ChestPanel = 4,
};

}  // namespace game
